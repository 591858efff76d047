// SPDX-License-Identifier: GPL-2.0-or-later
// The trade panel xhandel ("Handeln"): the current player gives part of his
// stock of either resource to another player of the game. There is no price
// and the recipient is not asked; each resource has its own amount slider and
// its own button, so one visit can send several gifts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vallorn::forms {
class Control;
}

namespace vallorn::game {

class Tfmain;

class TradePanel {
  public:
    explicit TradePanel(Tfmain& form);

    void ehandelClick();
    void sgoldChange();
    void smanaChange();
    void ehandelokgoldClick();
    void ehandelokmanaClick();
    void ok4Click();

  private:
    // What differs between the two resources.
    struct Resource {
        const char* slider;   // sgold, smana
        const char* amount;   // lgold3, lmana3
        const char* barLabel; // lgold2, lmana2 on the resource bar
        int playerLine;       // the stock's line in a player section
        int nameLine;         // the resource's name in uniconf.dat
        std::size_t column;   // its place in columns_
    };
    // A resource's controls, kept as they are built.
    struct Column {
        forms::Control* slider = nullptr;
        forms::Control* amount = nullptr;
        forms::Control* barLabel = nullptr;
    };
    static const Resource kGold;
    static const Resource kMana;

    void addControls();
    void showAmount(const Resource& resource);
    void give(const Resource& resource);
    // The slider's range is the stock, clamped to what a slider holds; the
    // thumb goes to the top, which gives nothing.
    void resetSlider(const Resource& resource, std::int64_t stock);

    Tfmain& form_;
    forms::Control& panel_;   // xhandel
    forms::Control& message_; // lmess
    std::array<Column, 2> columns_{};
    // The recipient buttons chan1..chan9.
    std::array<forms::Control*, 9> recipients_{};
};

} // namespace vallorn::game

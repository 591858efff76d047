// SPDX-License-Identifier: GPL-2.0-or-later
// Filling the statistics grid.
#include "game/fmain/statistics_panel.h"

#include "data/economy_tables.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/game_menu_panel.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/round_end.h"
#include "text/delphi.h"

#include <numeric>
#include <vector>

namespace vallorn::game {

namespace {
// Sizes the statistics panel around a fixed grid, fills that grid on request and leads the player
// on when it is closed. The constructor adds the grid to a panel that already exists and registers
// the two click operations with the form. Opening takes the figures from the rules, writes them as
// text and then shows the panel; closing depends on whether the game is over, the same flag that
// lifts the hiding of other players' figures.
constexpr int kColumns = 11;
// One heading row and nine player rows; the fill loop writes up to row rules::kPlayers, so both
// must change together.
constexpr int kRows = 10;
constexpr int kRowHeight = 24;
// One width per column, in caption order, so there must be kColumns entries. They add up to 757,
// which makes the grid 761 wide with its frame and the panel 793 with both margins.
const std::vector<int> kColumnWidths{100, 40, 42, 82, 84, 123, 56, 68, 53, 43, 66};
// The grid's frame around its cells.
constexpr int kGridFrame = 4;
constexpr int kMargin = 16;
constexpr int kTitleHeight = 30;
constexpr int kButtonRow = 68;
} // namespace

StatisticsPanel::StatisticsPanel(Tfmain& form, GameMenuPanel& gameMenu)
    : form_(form), gameMenu_(gameMenu), panel_(form.control("xgamestat")), sideBar_(form.control("xgmenu")) {
    forms::Control& panel = panel_;
    const int gridWidth = std::accumulate(kColumnWidths.begin(), kColumnWidths.end(), 0) + kGridFrame;
    const int gridHeight = kRows * kRowHeight + kGridFrame;
    // Wide enough for every column: the grid has no scroll bars.
    panel.setWidth(gridWidth + 2 * kMargin).setHeight(kTitleHeight + gridHeight + kButtonRow);
    grid_ = &form.add(forms::ControlKind::StringGrid, "sstat", &panel)
        .setBounds(kMargin, kTitleHeight, gridWidth, gridHeight)
        .setGridSize(kColumns, kRows, 1, 1)
        .setColWidths(kColumnWidths)
        .setDefaultRowHeight(kRowHeight)
        .setScrollBars(forms::ScrollBars::None)
        .setEnabled(false);
    // Placed only now because the position is taken from the new panel size: the height is 30 +
    // 244 + 68 = 342, so the button's top is 290, 16 below the grid's end at 274.
    forms::Control& ok = form.control("ok11");
    ok.setLeft(panel.width() / 2 - ok.width() / 2).setTop(panel.height() - 52);

    form.addOperation("epointsClick",
                      "objectives panel: shows the statistics of all nine players with their scores; another "
                      "living player's resources and battles show as -",
                      [this] { epointsClick(); });
    form.addOperation(
        "ok11Click",
        "closes the statistics: back to the objectives, or after the end of the game to the main "
        "menu",
        [this] { ok11Click(); });
}

void StatisticsPanel::epointsClick() {
    const GameContext& context = form_.context();
    const std::array<rules::PlayerStatistics, rules::kPlayers> rows =
        rules::gameStatistics(rulesContext(form_));
    forms::Control& grid = *grid_;
    const LineStore& uniconf = context.tables.uniconf;
    // The order must match the cell numbers written in the player loop. Umlauts are single CP1252
    // bytes; a hex escape swallows any hex digits after it, so a letter from a to f directly
    // behind one would need a split literal.
    const std::string captions[kColumns] = {"Spieler",
                                            uniconf.Get(uniconf::kResource1Name),
                                            uniconf.Get(uniconf::kResource2Name),
                                            "Forschungen",
                                            "Bef\xF6lkerung",
                                            "Gewinnbedingungen",
                                            "K\xE4mpfe",
                                            "gewonnen",
                                            "verloren",
                                            "lebt",
                                            "Punkte"};
    for (int col = 0; col < kColumns; ++col)
        grid.setCell(col, 0, captions[col]);
    for (int p = 1; p <= rules::kPlayers; ++p) {
        // Grid row 0 holds the captions, so player 1 is in grid row 1 but in rows[0].
        const rules::PlayerStatistics& row = rows[static_cast<std::size_t>(p - 1)];
        // Another living player's holdings stay hidden while the game runs.
        const bool open = context.game.gameOver || !row.alive || p == context.game.currentPlayer;
        // Applies to resources, technologies, population and battles; name, goals, state and score
        // are written openly for all players.
        const auto hidden = [open](std::int64_t value) {
            return open ? text::intToStr(value) : std::string("-");
        };
        grid.setCell(0, p, row.name);
        grid.setCell(1, p, hidden(row.gold));
        grid.setCell(2, p, hidden(row.mana));
        grid.setCell(3, p, hidden(row.technologies));
        grid.setCell(4, p, hidden(row.population));
        // A goal counts 25 percent, so three goals show as 75 %.
        grid.setCell(5, p, text::intToStr(row.goals * 25) + " % erf\xFCllt");
        grid.setCell(6, p, hidden(row.battles));
        grid.setCell(7, p, hidden(row.won));
        grid.setCell(8, p, hidden(row.lost));
        grid.setCell(9, p, row.alive ? "Ja" : "Nein");
        grid.setCell(10, p, text::intToStr(row.score));
    }
    DialogFrame::openSub(form_, panel_);
}

void StatisticsPanel::ok11Click() {
    GameContext& context = form_.context();
    if (!context.game.gameOver) {
        DialogFrame::closeSub(form_, panel_);
        return;
    }
    // After the end there is no round to return to: the side bar and map input are switched off
    // before the main menu takes over.
    panel_.hide();
    sideBar_.setEnabled(false);
    context.view.mapInputEnabled = false;
    gameMenu_.bhmenuClick();
}

} // namespace vallorn::game

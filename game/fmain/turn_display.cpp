// SPDX-License-Identifier: GPL-2.0-or-later
// The display of the current player on the side bar and the resource bar.
#include "game/fmain/turn_display.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "document/sections.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/map_view.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "text/delphi.h"
#include "text/errors.h"

namespace vallorn::game {

// Brings the side bar and the resource bar in line with the level document: round, player name,
// colour, gold, mana and research points. It also sets the current player in the game context,
// which other panels compare owners with. elspielerClick takes the redraw choice from the options,
// the shorter showTurn finds the sections, and the longer one does the work, so a caller that
// already has the sections can pass them in. The controls are bound as references, so they must be
// on the form before this object is built.
TurnDisplay::TurnDisplay(Tfmain& form, MapView& mapView)
    : form_(form), mapView_(mapView), round_(form.control("pancol2")), playerName_(form.control("Pancol")),
      gold_(form.control("lgold2")), mana_(form.control("lmana2")), research_(form.control("lforschung2")),
      message_(form.control("lmess")) {
    form.addOperation("elspielerClick",
                      "shows whose turn it is: the current player's name, colour and resources, the round, "
                      "an empty troop panel",
                      [this] { elspielerClick(); });
}

void TurnDisplay::elspielerClick() {
    showTurn(currentOptions(form_).redrawAfterRound);
}

void TurnDisplay::showTurn(bool redrawFigures) {
    showTurn(redrawFigures, rules::GameSections::find(form_.context().level));
}

// The sections must have been found in the level as it stands now. Apart from the figures, which
// are redrawn first, nothing is changed until the player number has passed its check.
void TurnDisplay::showTurn(bool redrawFigures, const rules::GameSections& found) {
    if (redrawFigures) form_.figureLayer().efigurrendClick();
    GameContext& context = form_.context();
    const LevelDocument& level = context.level;
    const auto optionLine = [&](int k) -> const std::string& {
        return rules::lineBelow(level, found.gameOptions, k);
    };
    const std::string& playerText = optionLine(sections::gameoptions::kCurrentPlayer);
    const std::int64_t player =
        rules::numberBelow(level, found.gameOptions, sections::gameoptions::kCurrentPlayer);
    // The current player indexes the player sections, the colours and the
    // computer marks; a save naming a player outside 1..9 is damaged.
    if (player < 1 || player > 9)
        throw DataError("Der aktuelle Spieler '" + playerText + "' ist keine Spielernummer (1-9)");
    context.game.currentPlayer = static_cast<int>(player);
    // The level counts completed rounds, so a stored 0 is shown as round 1.
    const std::string round = text::intToStr(checked::add(
        rules::numberBelow(level, found.gameOptions, sections::gameoptions::kRoundsCompleted), 1));
    round_.setCaption("Aktuelle Runde " + round);

    // Players count from 1 and the array from 0: player 3 is found at index 2.
    const int playerSection = found.players[static_cast<std::size_t>(player - 1)];
    const auto playerLine = [&](int k) -> const std::string& {
        return rules::lineBelow(level, playerSection, k);
    };
    const auto playerNumber = [&](int k) { return rules::numberBelow(level, playerSection, k); };
    const LineStore& uniconf = context.tables.uniconf;
    gold_.setCaption(text::intToStr(playerNumber(sections::player::kGold)) + " " +
                     uniconf.Get(uniconf::kResource1Name));
    mana_.setCaption(text::intToStr(playerNumber(sections::player::kMana)) + " " +
                     uniconf.Get(uniconf::kResource2Name));
    research_.setCaption(text::intToStr(playerNumber(sections::player::kResearchPoints)) +
                         " Forschungspunkte");
    const std::string& name = playerLine(sections::player::kName);
    message_.setCaption("Spieler " + text::intToStr(player) + " (" + name + ") ist am Zug,...");
    playerName_.setCaption(name);
    // The colour value is 0x00BBGGRR like the controls' colours.
    const std::int64_t colour = rules::numberBelow(level, found.playerColors, player);
    // Keeps the low 24 bits: a stored 0x02FF8000 becomes 0x00FF8000, and a negative value also
    // ends up in range.
    const auto controlColour = static_cast<std::uint32_t>(colour & 0xFFFFFF);
    playerName_.setColor(controlColour);
    round_.setColor(controlColour);

    mapView_.resetTroopInfo();
}

} // namespace vallorn::game

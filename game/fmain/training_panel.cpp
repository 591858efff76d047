// SPDX-License-Identifier: GPL-2.0-or-later
// The training sub-panel: the unit types on offer, the chosen troop and training it.
#include "game/fmain/training_panel.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/settlement_panel.h"
#include "game/fmain/tfmain.h"
#include "game/rules/army_entries.h"
#include "game/rules/document_lookups.h"
#include "game/rules/settlement_rules.h"
#include "text/delphi.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;
namespace object = sections::object;
namespace player = sections::player;

namespace {
constexpr int kWidth = 560;
// The order is fixed by the indexes in showTotals: 0 hit points, 1 attack, 2 defence, 3 speed, 4
// gold, 5 mana. Reordering the names without changing those indexes would put values beside the
// wrong captions.
constexpr const char* kValueLabels[] = {"llpb", "langriffb", "lverteib", "lmovepb", "lgoldb", "lmanab"};
} // namespace

TrainingPanel::TrainingPanel(Tfmain& form) : form_(form) {
    addControls();
    form.addOperation("exeinhbauClick", "settlement panel: opens the training of troops",
                      [this] { exeinhbauClick(); });
    form.addOperation("einhansichtClick",
                      "training: lists the unit types the town on the selected hex may train",
                      [this] { einhansichtClick(); });
    form.addOperation("leinhbauClick",
                      "training: shows the chosen unit type and its troop of the chosen size",
                      [this] { leinhbauClick(); });
    form.addOperation("sazahlChange", "training: shows the number of units and the troop's values and cost",
                      [this] { sazahlChange(); });
    form.addOperation("eerzeugearmyClick",
                      "training: pays for the chosen troop and places it on a free, suitable hex of the town",
                      [this] { eerzeugearmyClick(); });
    form.addOperation("ok9Click", "closes the training; the settlement panel stays open",
                      [this] { ok9Click(); });
}

void TrainingPanel::addControls() {
    coverSettlementPanel(form_, "xeinhbau", {"eerzeugearmy", "ok9"});
    Control& panel = form_.control("xeinhbau");
    panel_ = &panel;
    form_.add(ControlKind::ListBox, "leinhbau", &panel)
        .setBounds(24, 32, 200, 250)
        .setColor(forms::kBlack)
        .setFont(9, false, kPanelText);
    form_.add(ControlKind::Image, "ieinh", &panel).setBounds(240, 32, 96, 96).hide();
    form_.add(ControlKind::Memo, "Marmydesc", &panel)
        .setBounds(350, 32, kWidth - 374, 96)
        .setReadOnly(true)
        .setWordWrap(true)
        .setColor(forms::kBlack)
        .setFont(9, false, kPanelText);
    struct Row {
        const char* caption;
        const char* captionName;
        const char* value;
    };
    // The two cost rows start with empty captions because the resources' names come from the game
    // data. The last row, the number of units, is not part of kValueLabels and is kept apart as
    // units_.
    const Row rows[] = {{"Lebenspunkte", "ltlpb", "llpb"},
                        {"Angriff", "ltangriffb", "langriffb"},
                        {"Verteidigung", "ltverteib", "lverteib"},
                        {"Bewegungspunkte", "ltmovepb", "lmovepb"},
                        {"", "lgoldk1", "lgoldb"},
                        {"", "lmanak1", "lmanab"},
                        {"Anzahl", "ltazahlb", "lazahlb"}};
    // Rows are 20 apart, so the seven of them run from top 142 to 262 and stay above the slider at
    // 300.
    int top = 142;
    for (const Row& row : rows) {
        addLabel(form_, row.captionName, panel, 240, top, 150, row.caption);
        addLabel(form_, row.value, panel, 400, top, kWidth - 424, "--");
        top += 20;
    }
    // Replaces the "--" from the loop, since a count exists even while no type is chosen.
    form_.control("lazahlb").setCaption("1");
    form_.add(ControlKind::ScrollBar, "sazahl", &panel).setBounds(24, 300, kWidth - 48, 18).setRange(1, 1);
    addHiddenButton(form_, "einhansicht");

    // Looked up once and kept. The first five were created above; the extension panel and the two
    // labels of the resource bar are not built here and must exist before this constructor runs.
    types_ = &form_.control("leinhbau");
    picture_ = &form_.control("ieinh");
    description_ = &form_.control("Marmydesc");
    count_ = &form_.control("sazahl");
    units_ = &form_.control("lazahlb");
    extensions_ = &form_.control("xstadtupgr");
    gold_ = &form_.control("lgold2");
    mana_ = &form_.control("lmana2");
    for (std::size_t k = 0; k < values_.size(); ++k)
        values_[k] = &form_.control(kValueLabels[k]);
}

void TrainingPanel::exeinhbauClick() {
    // The list is filled before anything is shown or hidden, so if that throws, the extension
    // panel stays as it was.
    einhansichtClick();
    extensions_->hide();
    DialogFrame::openSub(form_, *panel_);
    DialogFrame::paintMapPicture(form_);
}

void TrainingPanel::einhansichtClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    // Everything from the last visit is cleared before the lookups, so an error in them leaves an
    // empty list and not the types of another town.
    types_->clearItems();
    records_.clear();
    description_->clearLines();
    for (forms::Control* value : values_)
        value->setCaption("--");
    // By now records_ is empty, so if this runs sazahlChange, chosenRecord returns -1 and no
    // totals are worked out for an old type.
    count_->setPosition(1);
    units_->setCaption("1");
    picture_->hide();

    const LevelDocument& level = context.level;
    // Negative when no object is found on the selected hex. Type and extensions are then passed on
    // as empty texts, because reading at an offset from a negative line would be wrong.
    const int town = rules::findobject(rules, context.game.selected);
    const std::string_view type = town < 0 ? std::string_view() : level.Get(town + object::kType);
    const std::string_view extensions = town < 0 ? std::string_view() : level.Get(town + object::kExtensions);
    const std::string& researched =
        sections::playerLine(level, context.game.currentPlayer, player::kTechnologies);
    std::vector<int> units = rules::trainableUnits(rules, context.game.selected,
                                                   rules::townHexCount(rules, type), extensions, researched);
    std::vector<std::string> names;
    names.reserve(units.size());
    // Names are collected in the order of the records, so that item k of the list belongs to
    // records_[k]; chosenRecord relies on this. Sorting the list on its own would train the wrong
    // type.
    for (const int record : units)
        names.push_back(lineAt(context.tables.figuresconfig, std::int64_t{record} + unit::kName));
    types_->setItems(std::move(names));
    // Stored after the items are set; until then a selection change finds no record and is
    // ignored.
    records_ = std::move(units);
}

int TrainingPanel::chosenRecord() const {
    // Turns the list index into the line where the unit's record starts in figuresconfig. -1 means
    // no choice, or an index beyond the records, and callers test for it before adding an offset.
    const int index = types_->itemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) return -1;
    return records_[static_cast<std::size_t>(index)];
}

void TrainingPanel::showTotals(int record) {
    // A value that cannot be worked out shows "--", never the last type's,
    // and so do the values worked out after it. They are worked out first
    // and each label is written once, so choosing a type with the values of
    // the one before leaves the labels as they are.
    std::array<std::optional<std::int64_t>, std::tuple_size_v<decltype(values_)>> worked;
    // Writes all six labels in one pass; an entry of worked that is still empty becomes "--".
    const auto show = [&] {
        for (std::size_t k = 0; k < values_.size(); ++k)
            if (worked[k])
                values_[k]->setCaption(text::IntText(*worked[k]).view());
            else
                values_[k]->setCaption("--");
    };
    const std::int64_t count = count_->position();
    try {
        const LineStore& units = form_.context().tables.figuresconfig;
        const UnitStats stats = parseUnitStats(lineAt(units, std::int64_t{record} + unit::kStats));
        // Both costs are computed before anything is stored in worked, so a cost that cannot be
        // read leaves all six labels at "--".
        const std::int64_t gold =
            checked::mul(rules::costAt(units, std::int64_t{record} + unit::kGoldCost, "config.dat"), count);
        const std::int64_t mana =
            checked::mul(rules::costAt(units, std::int64_t{record} + unit::kManaCost, "config.dat"), count);
        // Speed is stored first and not multiplied, as a larger troop moves no faster. The other
        // values grow with the count: 5 units with attack 12 show 60. Should the attack product
        // throw, speed is the only value left standing.
        worked[3] = stats.speed;
        worked[1] = checked::mul(stats.attack, count);
        worked[0] = checked::mul(stats.hitPoints, count);
        worked[2] = checked::mul(stats.defence, count);
        worked[4] = gold;
        worked[5] = mana;
    } catch (...) {
        // Shows what was worked out so far, then passes the error on, so the caller does not go on
        // to the description and the picture.
        show();
        throw;
    }
    show();
    units_->setCaption(text::IntText(count).view());
}

void TrainingPanel::leinhbauClick() {
    const int record = chosenRecord();
    // Without a valid choice the panel stays as it is.
    if (record < 0) return;
    const GameContext& context = form_.context();
    const LineStore& units = context.tables.figuresconfig;
    // The values come first, so a picture that cannot be read leaves no
    // price of another type behind.
    showTotals(record);
    description_->setSingleLine(lineAt(units, std::int64_t{record} + unit::kDescription));
    pictures_.showBig(*picture_, context, lineAt(units, std::int64_t{record} + unit::kFigure));
    // Hidden since the list was filled, the picture appears only after showBig has loaded it.
    picture_->show();
}

void TrainingPanel::sazahlChange() {
    // Set before the choice is looked at, so the number follows the slider even when no type is
    // chosen; only the totals need a record.
    units_->setCaption(text::IntText(count_->position()).view());
    const int record = chosenRecord();
    if (record >= 0) showTotals(record);
}

// Runs in a fixed order: choice, town, conversions, payment check, place, and only then the
// writes. A return or throw in the earlier steps leaves purse and armies untouched.
void TrainingPanel::eerzeugearmyClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const int record = chosenRecord();
    if (record < 0) {
        // The text is split after \xF6 because the following c is a hex digit and would otherwise
        // be read as part of the escape.
        rules.say("Bitte w\xE4hlen sie zuerst eine Einheit, die Sie bauen m\xF6"
                  "chten aus");
        return;
    }
    // Looked up again for the current player, since the operation can be called without the panel
    // having been opened on an own town.
    const int town = rules::ownTownAt(rules, context.game.selected, context.game.currentPlayer);
    if (town < 0) return;
    LevelDocument& level = context.level;
    const int current = context.game.currentPlayer;
    const LineStore& units = context.tables.figuresconfig;
    const LineStore& uniconf = context.tables.uniconf;

    // Every number is converted before anything is written.
    const std::int64_t count = count_->position();
    const rules::Purse have = rules::playerPurse(level, current);
    // The price is for the whole troop: 4 units at 30 gold and 5 mana cost 120 and 20.
    // checkPayment gets both sums together and returns what is left in payment.left.
    const rules::Purse cost{
        checked::mul(rules::costAt(units, std::int64_t{record} + unit::kGoldCost, "config.dat"), count),
        checked::mul(rules::costAt(units, std::int64_t{record} + unit::kManaCost, "config.dat"), count)};
    // Takes three characters from the second on, counted from 1 as in Delphi: "[012]" gives "012".
    // It stays text because insertarmy takes the type that way.
    const std::string type =
        rules::listNumber(text::copy(units.Get(record), 2, 3), "Nummer des Einheitentyps");
    // Decides which hexes of the town suit the troop; trainingPlace compares it with the terrain.
    const std::int64_t movementClass =
        text::strToInt(lineAt(units, std::int64_t{record} + unit::kMovementClass));
    const rules::PayCheck payment = rules::checkPayment(have, cost);
    // Only one lack is reported at a time; checkPayment decides which.
    if (payment.reason == rules::PayRefusal::Resource1) {
        rules.say("Zum Bau ben\xF6tigen sie mehr " + uniconf.Get(uniconf::kResource1Name));
        return;
    }
    if (payment.reason == rules::PayRefusal::Resource2) {
        rules.say("Zum Bau ben\xF6tigen sie mehr " + uniconf.Get(uniconf::kResource2Name));
        return;
    }
    // The place is chosen (and "[army]" known to exist) before anything is paid.
    const std::optional<sections::MapPosition> place =
        rules::trainingPlace(rules, context.game.selected,
                             rules::townHexCount(rules, level.Get(town + object::kType)), movementClass);
    if (!place) {
        // Nothing has been paid yet, so the player can free a hex and try again.
        rules.say("Es ist in dem Geb\xE4ude kein freier Platz vorhanden bz. kein passendes Terrain");
        return;
    }

    // The first write. The remaining purse was worked out by checkPayment, and the bar labels
    // below show the same numbers without reading the document again.
    rules::setPlayerPurse(level, current, payment.left);
    gold_->setCaption(text::intToStr(payment.left.gold) + " " + uniconf.Get(uniconf::kResource1Name));
    mana_->setCaption(text::intToStr(payment.left.mana) + " " + uniconf.Get(uniconf::kResource2Name));
    form_.repaint();
    rules::insertarmy(rules, *place, type, current, count, "0", sections::army::kFacingLeft, "0");
    // Counted after insertarmy, so a troop that could not be inserted because of an error is not
    // in the tally.
    ++context.game.tally.troopsTrained;
    rules.say("Truppe wurde aufgestellt, ab der n\xE4"
              "chsten Runde Einsatzbereit");
    // The figures are drawn anew before the map picture is painted, so that the new troop is on
    // it. With the flag off the document is changed all the same, and the troop shows at the next
    // drawing.
    if (context.view.drawAfterTroopAction) {
        form_.figureLayer().efullfigrendClick();
        DialogFrame::paintMapPicture(form_);
    }
}

void TrainingPanel::ok9Click() {
    // The choice need not be reset here, because exeinhbauClick fills the list anew and sets the
    // count to 1 at the next opening.
    DialogFrame::closeSub(form_, *panel_);
}

} // namespace vallorn::game

// SPDX-License-Identifier: GPL-2.0-or-later
// The extension sub-panel: its lists, the chosen extension and building it.
#include "game/fmain/extension_panel.h"

#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/settlement_panel.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "game/rules/settlement_rules.h"
#include "text/delphi.h"

#include <string>
#include <utility>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;
namespace object = sections::object;
namespace player = sections::player;

namespace {
// Shows which extensions a town may build and which it has, and builds the chosen one.
// showExtensions fills two list boxes and, in the same order, offered_ and built_ with the citytec
// records behind the rows; the click handlers use chosenRecord to turn a selected row back into
// its record. estdupgrClick runs its checks first, then writes the extension list, the purse and
// the inhabitants, and finally refills the lists and the settlement panel. Until the lists have
// been filled, no click finds a record.
constexpr int kWidth = 560;
constexpr const char* kNoDescription = "--";
} // namespace

// addControls must run first, because the lookups below fetch controls it creates, such as
// lstadtkann and Maufr.
ExtensionPanel::ExtensionPanel(Tfmain& form) : form_(form) {
    addControls();
    offeredList_ = &form.control("lstadtkann");
    builtList_ = &form.control("lstadthat");
    description_ = &form.control("Maufr");
    goldCost_ = &form.control("lgoldkauf");
    manaCost_ = &form.control("lmanakauf");
    minimum_ = &form.control("lbef");
    training_ = &form.control("xeinhbau");
    gold_ = &form.control("lgold2");
    mana_ = &form.control("lmana2");
    form.addOperation("exstadtbauClick",
                      "settlement panel: opens the extensions: those the town may build and those it has",
                      [this] { exstadtbauClick(); });
    form.addOperation("lstadtkannClick",
                      "extensions: shows description, cost and minimum population of the chosen one",
                      [this] { lstadtkannClick(); });
    form.addOperation("lstadthatClick", "extensions: shows the description of the chosen built extension",
                      [this] { lstadthatClick(); });
    form.addOperation(
        "estdupgrClick",
        "extensions: builds the chosen one: pays both resources, adds it to the town and grows its "
        "population once",
        [this] { estdupgrClick(); });
    form.addOperation("ok10Click", "closes the extensions; the settlement panel stays open",
                      [this] { ok10Click(); });
}

// Two columns of width 246 start at 24 and 290: the first ends at 270, which leaves a gap of 20,
// and the second at 536, which is kWidth less the margin of 24. Changing kWidth alone resizes only
// the full-width controls, not the columns.
void ExtensionPanel::addControls() {
    coverSettlementPanel(form_, "xstadtupgr", {"estdupgr", "ok10"});
    Control& panel = form_.control("xstadtupgr");
    panel_ = &panel;
    addLabel(form_, "laufr", panel, 24, 30, kWidth - 48, "").setFont(11, true, kTitleText).setHeight(22);
    addLabel(form_, "ltkann", panel, 24, 62, 246, "Aufr\xFCstm\xF6glichkeiten");
    addLabel(form_, "lthat", panel, 290, 62, 246, "Bereits aufger\xFCstet durch");
    for (const auto& [name, left] : {std::pair{"lstadtkann", 24}, std::pair{"lstadthat", 290}})
        form_.add(ControlKind::ListBox, name, &panel)
            .setBounds(left, 84, 246, 130)
            .setColor(forms::kBlack)
            .setFont(9, false, kPanelText);
    form_.add(ControlKind::Memo, "Maufr", &panel)
        .setBounds(24, 224, kWidth - 48, 64)
        .setReadOnly(true)
        .setWordWrap(true)
        .setColor(forms::kBlack)
        .setFont(9, false, kPanelText)
        .setLines({kNoDescription});
    addLabel(form_, "lgoldkauf", panel, 24, 298, 246, "");
    addLabel(form_, "lmanakauf", panel, 290, 298, 246, "");
    addLabel(form_, "lbef", panel, 24, 322, kWidth - 48, "");
}

// Returns -1 both when no row is selected and when the row lies beyond the records, so callers
// need only test for a negative result. Row and vector position must agree, which showExtensions
// ensures by building both from the same vector.
int ExtensionPanel::chosenRecord(const forms::Control& list, const std::vector<int>& records) const {
    const int index = list.itemIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return -1;
    return records[static_cast<std::size_t>(index)];
}

void ExtensionPanel::exstadtbauClick() {
    const rules::RulesContext rules = rulesContext(form_);
    showExtensions(rules, rules::findobject(rules, form_.context().game.selected));
}

// A negative town means that no object was found on the hex. It is then treated as a place without
// extensions that is not a city, so the panel still opens.
void ExtensionPanel::showExtensions(const rules::RulesContext& rules, int town) {
    GameContext& context = form_.context();
    // Rows and records are cleared together before the new ones are worked out, so a failure
    // further down leaves no row that points at an old record.
    offeredList_->clearItems();
    builtList_->clearItems();
    offered_.clear();
    built_.clear();
    description_->setSingleLine(kNoDescription);
    for (forms::Control* label : {goldCost_, manaCost_, minimum_})
        label->setCaption("");

    const LevelDocument& level = context.level;
    // The view holds no copy of the text, so the level must not be written before extensionChoice
    // has read it.
    const std::string_view extensions =
        town < 0 ? std::string_view() : std::string_view(level.Get(town + object::kExtensions));
    // The type is compared as text: only a line that is exactly "4" counts as a city.
    const bool city = town >= 0 && level.Get(town + object::kType) == "4";
    const std::string& researched =
        sections::playerLine(level, context.game.currentPlayer, player::kTechnologies);
    rules::ExtensionChoice choice = rules::extensionChoice(rules, extensions, researched, city);
    const LineStore& citytec = context.tables.citytec;
    // Keeps the order of the records, so that row n of a list box belongs to element n of the
    // vector.
    const auto names = [&](const std::vector<int>& records) {
        std::vector<std::string> items;
        items.reserve(records.size());
        for (const int record : records)
            items.push_back(lineAt(citytec, std::int64_t{record} + citytec::kName));
        return items;
    };
    offeredList_->setItems(names(choice.offered));
    builtList_->setItems(names(choice.built));
    // Moved only after the names have been taken, since choice must not be relied on afterwards.
    offered_ = std::move(choice.offered);
    built_ = std::move(choice.built);

    // The training panel is hidden directly and not through closeSub, because the map picture is
    // painted at the end of this method anyway.
    training_->hide();
    DialogFrame::openSub(form_, *panel_);
    DialogFrame::paintMapPicture(form_);
}

void ExtensionPanel::lstadtkannClick() {
    const int record = chosenRecord(*offeredList_, offered_);
    if (record < 0) return;
    const GameContext& context = form_.context();
    const LineStore& citytec = context.tables.citytec;
    const LineStore& uniconf = context.tables.uniconf;
    const auto line = [&](int k) -> const std::string& { return lineAt(citytec, std::int64_t{record} + k); };
    description_->setSingleLine(line(citytec::kDescription));
    // The table holds only the amount and uniconf the resource's name: a cost of 50 and the name
    // Gold give "50 Gold".
    goldCost_->setCaption(line(citytec::kGoldCost) + " " + uniconf.Get(uniconf::kResource1Name));
    manaCost_->setCaption(line(citytec::kManaCost) + " " + uniconf.Get(uniconf::kResource2Name));
    minimum_->setCaption("Mindestbef\xF6lkerung: " + line(citytec::kMinimumPopulation) + " Personen");
}

void ExtensionPanel::lstadthatClick() {
    const int record = chosenRecord(*builtList_, built_);
    if (record < 0) return;
    const LineStore& citytec = form_.context().tables.citytec;
    description_->setSingleLine(lineAt(citytec, std::int64_t{record} + citytec::kDescription));
    // Replaces the figures of an offered extension chosen before, which would otherwise stay
    // beside the description of a built one.
    for (forms::Control* label : {goldCost_, manaCost_, minimum_})
        label->setCaption("--");
}

// The first refusal that applies ends the click, in this order: no choice, no town of the player,
// extension not on offer, too few inhabitants, too little of the first resource, too little of the
// second. The second and third end it without a message.
void ExtensionPanel::estdupgrClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const int record = chosenRecord(*offeredList_, offered_);
    if (record < 0) {
        rules.say("Sie m\xFCssen zuerst eine Erweiterung ausw\xE4hlen");
        return;
    }
    // The lists open without a test of the owner, so ownership has to be established here, before
    // anything is paid.
    const int town = rules::ownTownAt(rules, context.game.selected, context.game.currentPlayer);
    if (town < 0) return;
    LevelDocument& level = context.level;
    const int current = context.game.currentPlayer;
    const LineStore& citytec = context.tables.citytec;
    const LineStore& uniconf = context.tables.uniconf;
    const std::string& extensions = level.Get(town + object::kExtensions);
    // Built already (or no longer allowed here, after the list was filled):
    // there is nothing to build.
    if (!rules::extensionOffered(citytec, record, extensions,
                                 sections::playerLine(level, current, player::kTechnologies),
                                 level.Get(town + object::kType) == "4"))
        return;

    // Every number is converted before anything is written.
    const std::int64_t population = text::strToInt(level.Get(town + object::kInhabitants));
    // The minimum itself is enough: with a minimum of 500, a town of 499 is refused and one of 500
    // may build.
    if (population < numberAt(citytec, std::int64_t{record} + citytec::kMinimumPopulation)) {
        rules.say("F\xFCr den Bau der Erweiterung werden mehr Einwohner ben\xF6tigt");
        return;
    }
    const rules::Purse have = rules::playerPurse(level, current);
    const rules::Purse cost{rules::costAt(citytec, std::int64_t{record} + citytec::kGoldCost, "citytec.dat"),
                            rules::costAt(citytec, std::int64_t{record} + citytec::kManaCost, "citytec.dat")};
    // One result serves two purposes: reason tells whether and why payment is refused, and left is
    // the balance that is stored and shown further down.
    const rules::PayCheck payment = rules::checkPayment(have, cost);
    if (payment.reason == rules::PayRefusal::Resource1) {
        rules.say("Sie haben nicht gen\xFCgend " + uniconf.Get(uniconf::kResource1Name));
        return;
    }
    if (payment.reason == rules::PayRefusal::Resource2) {
        rules.say("Sie habem nicht gen\xFCgend " + uniconf.Get(uniconf::kResource2Name));
        return;
    }
    // The town's list stores the extension's number, taken from the first line of its record, and
    // not the record's line in the table.
    const std::string number =
        rules::listNumber(extensionNumber(citytec.Get(record)), "Nummer der Erweiterung");
    const std::int64_t growth = numberAt(citytec, std::int64_t{record} + citytec::kPopulationPercent);
    const std::int64_t grown = rules::grownPopulation(population, growth);

    // The entry is appended to a separate string, and only the finished list goes back to the
    // document. This is the last use of extensions; the Put below replaces the line it was read
    // from, so do not read it afterwards.
    std::string list = rules::markedExtensionList(extensions);
    sections::appendListEntry(list, number);
    level.Put(town + object::kExtensions, list);
    rules::setPlayerPurse(level, current, payment.left);
    level.Put(town + object::kInhabitants, text::intToStr(grown));
    rules.debug("Neue Einwohner: " + text::intToStr(grown));

    form_.settlementPanel().showPopulation(grown);
    // These captions come from the balance just stored, so they must use the same payment.left as
    // setPlayerPurse or the panel and the document would disagree.
    gold_->setCaption(text::intToStr(payment.left.gold) + " " + uniconf.Get(uniconf::kResource1Name));
    mana_->setCaption(text::intToStr(payment.left.mana) + " " + uniconf.Get(uniconf::kResource2Name));
    form_.repaint();
    // The lists and the settlement panel show the town anew; the lines
    // written above moved no entry, so the town is still at `town`.
    showExtensions(rules, town);
    // Called after the writes so that the settlement panel reads the new list and inhabitants from
    // the document.
    form_.settlementPanel().showEntry(town);
    rules.say("Erweiterung wurde gebaut");
}

// Uses closeSub because the settlement dialog underneath is still open: the side bar and the map
// must stay locked until that one closes.
void ExtensionPanel::ok10Click() {
    DialogFrame::closeSub(form_, *panel_);
}

} // namespace vallorn::game

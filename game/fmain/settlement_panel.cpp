// SPDX-License-Identifier: GPL-2.0-or-later
// The settlement and resource panels and how they open.
#include "game/fmain/settlement_panel.h"

#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/fmain/troop_dialog_panel.h"
#include "game/rules/document_lookups.h"
#include "game/rules/settlement_rules.h"
#include "text/delphi.h"

#include <algorithm>
#include <limits>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;
namespace object = sections::object;

namespace {
// Builds the contents of the settlement panel and the resource panel and fills them from the level
// document and the tables. estadtClick looks for the object on the selected hex, showEntry starts
// from an entry already found, and both go on to openBuilding, which picks the panel by the
// object's type. The show methods write the captions and then open their box through DialogFrame,
// and ok6Click and ok8Click close it the same way. The constructor looks up controls it does not
// add itself, so the panels that own those have to be built earlier.
constexpr int kTownWidth = 560;
constexpr int kTownHeight = 420;
constexpr int kResourceWidth = 420;
constexpr int kValueLeft = 330;

Control& addTitle(Tfmain& form, const char* name, Control& panel, int width) {
    return addLabel(form, name, panel, 24, 30, width, "").setFont(11, true, kTitleText).setHeight(22);
}
} // namespace

// The numbers choose the wording and the texts are what gets printed, so a part whose value is
// below 1 is dropped. Gold 0 and mana 3 fail the first test and pass the second, giving the mana
// part alone; 0 and 0 pass none and give an empty text.
std::string productionText(const std::string& goldText, std::int64_t gold, const std::string& manaText,
                           std::int64_t mana, const std::string& goldName, const std::string& manaName) {
    if (gold > 0 && mana > 0) return goldText + " " + goldName + " und " + manaText + " " + manaName;
    if (gold < 1 && mana > 0) return manaText + " " + manaName;
    if (gold >= 1) return goldText + " " + goldName;
    return {};
}

void coverSettlementPanel(Tfmain& form, std::string_view box, std::initializer_list<const char*> buttons) {
    Control& panel = form.control(box);
    // Measured before the width changes. A panel 400 wide grows by 160, so its buttons move 80 to
    // the right; a second call finds a growth of 0 and moves nothing.
    const int grow = kTownWidth - panel.width();
    panel.setWidth(kTownWidth).setHeight(kTownHeight);
    for (const char* button : buttons) {
        Control& b = form.control(button);
        b.setLeft(b.left() + grow / 2);
    }
}

SettlementPanel::SettlementPanel(Tfmain& form) : form_(form) {
    // Has to come before the look-ups below, which fetch the labels and pictures it adds by their
    // names.
    addControls();
    town_ = &control("lstadt");
    picture_ = &control("istadt");
    population_ = &control("leinw");
    gold_ = &control("lgoldser");
    mana_ = &control("lmanaser");
    research_ = &control("lfpser");
    count_ = &control("sazahl");
    extensionTitle_ = &control("laufr");
    resourceName_ = &control("lresname");
    resourcePicture_ = &control("iresbild");
    production_ = &control("lprodres");
    owner_ = &control("lbesitz");
    training_ = &control("xeinhbau");
    extensions_ = &control("xstadtupgr");
    form.addOperation(
        "estadtClick",
        "opens the building on the selected hex: the settlement panel for a village or city of the "
        "current player, the resource panel for a gold mine or mana source",
        [this] { estadtClick(); });
    form.addOperation("ok6Click",
                      "closes the settlement panel with its sub-panels and unlocks the side bar and map",
                      [this] { ok6Click(); });
    form.addOperation("ok8Click", "closes the resource panel and unlocks the side bar and the map",
                      [this] { ok8Click(); });
}

forms::Control& SettlementPanel::control(const char* name) {
    return form_.control(name);
}

// Adds only the contents; the two boxes must already exist on the form. The town's values stand in
// a column at kValueLeft beside their titles, the resource panel's values below theirs. The value
// labels start empty and are filled each time showTown or showResource runs.
void SettlementPanel::addControls() {
    Control& town = form_.control("xstadt");
    townBox_ = &town;
    addTitle(form_, "lstadt", town, kTownWidth - 48);
    form_.add(ControlKind::Image, "istadt", &town).setBounds(24, 64, 96, 96);
    addLabel(form_, "lteinw", town, 150, 68, 170, "Einwohner:");
    addLabel(form_, "leinw", town, kValueLeft, 68, 200, "");
    addLabel(form_, "ltertrag", town, 150, 108, 170, "Ertrag pro Runde:").setFont(9, true, kPanelText);
    addLabel(form_, "lgoldertr", town, 150, 134, 170, "");
    addLabel(form_, "lgoldser", town, kValueLeft, 134, 200, "");
    addLabel(form_, "lmanaertr", town, 150, 158, 170, "");
    addLabel(form_, "lmanaser", town, kValueLeft, 158, 200, "");
    addLabel(form_, "ltfp", town, 150, 182, 170, "Forschungspunkte:");
    addLabel(form_, "lfpser", town, kValueLeft, 182, 200, "");

    Control& resource = form_.control("xresourcen");
    resourceBox_ = &resource;
    addTitle(form_, "lresname", resource, kResourceWidth - 48);
    form_.add(ControlKind::Image, "iresbild", &resource).setBounds(24, 64, 96, 96);
    addLabel(form_, "ltbesitz", resource, 150, 68, 240, "Besitzer:");
    addLabel(form_, "lbesitz", resource, 150, 90, 240, "");
    addLabel(form_, "ltprod", resource, 150, 124, 240, "Produktion pro Runde:");
    addLabel(form_, "lprodres", resource, 150, 146, 240, "").setWordWrap(true).setHeight(40);
}

void SettlementPanel::traceOpening(const rules::RulesContext& rules) const {
    const GameContext& context = form_.context();
    // The option is tested here because the debug callback itself writes whatever it is given; the
    // text is then built only when it is wanted.
    if (rules.options.debug)
        rules.debug(sections::positionText(context.game.selected.x) + " " +
                    sections::positionText(context.game.selected.y) +
                    " w\xFCrde jetzt eine Stadt, Dorf, Resourcen anzeigen anzeigen");
}

void SettlementPanel::estadtClick() {
    // One context serves the whole click, so the trace, the choice for an empty hex and the opened
    // panel all go by the same reading of the options.
    const rules::RulesContext rules = rulesContext(form_);
    traceOpening(rules);
    const int entry = rules::findobject(rules, form_.context().game.selected);
    // A negative entry has to end here: openBuilding adds field offsets to the entry and reads the
    // level at the resulting lines.
    if (entry < 0) {
        if (rules.options.troopOptions)
            form_.troopDialog().etruppeClick();
        else
            rules.say("Kein Objekt gefunden");
        return;
    }
    openBuilding(rules, entry);
}

// The entry is used unchecked, so the caller must pass the line from which the object's field
// offsets count, as findobject returns it.
void SettlementPanel::showEntry(int entry) {
    const rules::RulesContext rules = rulesContext(form_);
    traceOpening(rules);
    openBuilding(rules, entry);
}

// The yields and the range of sazahl keep the values of the last showTown; showEntry is the way to
// renew those as well.
void SettlementPanel::showPopulation(std::int64_t population) {
    population_->setCaption(text::intToStr(population));
}

void SettlementPanel::openBuilding(const rules::RulesContext& rules, int entry) {
    const GameContext& context = form_.context();
    // The type is compared as text, not as a number. An object that is neither type 1 or 2 nor a
    // town opens nothing and gives no message.
    const std::string& type = context.level.Get(entry + object::kType);
    const int settings = findRecord(context.tables.obset, type);
    if (type == "1" || type == "2")
        showResource(entry, settings);
    else if (rules::isTown(type))
        showTown(rules, entry, settings);
}

void SettlementPanel::showResource(int entry, int settings) {
    const GameContext& context = form_.context();
    const LineStore& obset = context.tables.obset;
    const LineStore& uniconf = context.tables.uniconf;
    // The record's line is widened to 64 bits before the field offset is added, so the sum cannot
    // overflow an int.
    const std::string& goldText = lineAt(obset, std::int64_t{settings} + objsettings::kGoldProduction);
    const std::string& manaText = lineAt(obset, std::int64_t{settings} + objsettings::kManaProduction);
    const std::string production =
        productionText(goldText, text::strToInt(goldText), manaText, text::strToInt(manaText),
                       uniconf.Get(uniconf::kResource1Name), uniconf.Get(uniconf::kResource2Name));
    // The object stores its owner as a number. That number gives the header of the player's
    // section, and the name line of the section is what the panel shows.
    const std::int64_t owner = text::strToInt(context.level.Get(entry + object::kOwner));
    pictures_.show(*resourcePicture_, context, lineAt(obset, std::int64_t{settings} + objsettings::kPicture));
    resourceName_->setCaption(lineAt(obset, std::int64_t{settings} + objsettings::kName));
    production_->setCaption(production);
    owner_->setCaption(context.level.SectionLine(sections::playerHeader(owner), sections::player::kName));
    DialogFrame::open(form_, *resourceBox_);
}

void SettlementPanel::showTown(const rules::RulesContext& rules, int entry, int settings) {
    const GameContext& context = form_.context();
    const LevelDocument& level = context.level;
    const LineStore& obset = context.tables.obset;
    const std::string& name = lineAt(obset, std::int64_t{settings} + objsettings::kName);
    // Refused before any control is touched, so a foreign town changes nothing but the message
    // line.
    if (text::strToInt(level.Get(entry + object::kOwner)) != context.game.currentPlayer) {
        rules.say(name + " geh\xF6rt nicht ihnen.");
        return;
    }
    const std::int64_t population = text::strToInt(level.Get(entry + object::kInhabitants));
    // Sets the upper end of the training count: 2500 inhabitants at 100 per unit allow 25. A
    // result below 1, as with 0 inhabitants, is raised to 1 by the clamp.
    const std::int64_t perUnit = numberAt(context.tables.uniconf, uniconf::kInhabitantsPerTrainedUnit);
    // The scroll bar holds an int; a larger town still trains as many as it holds.
    const std::int64_t most = std::clamp<std::int64_t>(
        text::divide(population, perUnit,
                     "uniconf.dat Zeile " + text::intToStr(uniconf::kInhabitantsPerTrainedUnit)),
        1, std::numeric_limits<int>::max());
    const std::string& extensions = level.Get(entry + object::kExtensions);
    // The trace only reports. It walks the same extension text that settlementOutput receives
    // below, and the yields come from that call alone.
    if (rules.options.debug) {
        rules.debug("Einwohner " + text::intToStr(population));
        rules.debug("Beginne mit berechnungen der Resourcen und Tecpunkte");
        for (const std::string& number : sections::parseExtensionList(extensions))
            rules.debug("Werte der Erweiterung [" + number + "] werden addiert");
    }
    const SettlementOutput output =
        settlementOutput(context.tables.citytec, context.tables.uniconf, population, extensions);
    if (rules.options.debug)
        rules.debug(
            "Berechnungen der Resourcen und Tecpunkte erfolgreich, nun anzeigen Resource1 Prozente: " +
            text::intToStr(output.goldPercent));
    // The population, the training limit and the yields are worked out before this first change to
    // a control, so an exception from those steps leaves the panel with its earlier contents.
    pictures_.show(*picture_, context, lineAt(obset, std::int64_t{settings} + objsettings::kPicture));

    town_->setCaption(name);
    population_->setCaption(text::IntText(population).view());
    // The clamp above keeps the value between 1 and the largest int, so the cast loses nothing and
    // the range never runs from 1 down to 0. This control and laufr belong to the sub-panels and
    // are prepared here for the town being opened.
    count_->setRange(1, static_cast<int>(most));
    extensionTitle_->setCaption(name + " aufr\xFCsten");
    gold_->setCaption(text::IntText(output.gold).view());
    mana_->setCaption(text::IntText(output.mana).view());
    research_->setCaption(text::IntText(output.research).view());
    DialogFrame::open(form_, *townBox_);
}

void SettlementPanel::ok6Click() {
    // Both sub-panels are hidden whether or not they were open, so neither stays on the screen
    // once the town it was prepared for is closed.
    extensions_->hide();
    training_->hide();
    DialogFrame::close(form_, *townBox_);
}

void SettlementPanel::ok8Click() {
    DialogFrame::close(form_, *resourceBox_);
}

} // namespace vallorn::game

// SPDX-License-Identifier: GPL-2.0-or-later
// The troop dialog: its controls, opening, moving, splitting, merging,
// attacking, disbanding and dragging.
#include "game/fmain/troop_dialog_panel.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/fmain/army_movement.h"
#include "game/fmain/dialog_frame.h"
#include "game/fmain/figure_layer.h"
#include "game/fmain/map_view.h"
#include "game/fmain/panel_kit.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/army_entries.h"
#include "game/rules/combat.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/step_rules.h"
#include "game/rules/strength_rules.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace vallorn::game {

using forms::Control;
using forms::ControlKind;
namespace army = sections::army;

namespace {

// Shows the selected troop's strengths, weaknesses and terrain, and carries out what the player
// does with it. etruppeClick fills the controls from the level document and opens the frame.
// eaufteilenClick gathers the checked direction, the slider value and the entries on both hexes
// into a Step and hands it to moveOrSplit, merge or attack. The operations share the selected hex
// in the game context: each looks its entry up from there instead of keeping a line index, so the
// selection has to follow a troop that moves and be dropped when the troop is gone.
constexpr int kWidth = 500;
constexpr int kHeight = 340;

// One row per radio button. dx and dy are a request that rules::stepdirection turns into a hex;
// they are not added to the position here. The button name links the row to the control that
// addControls creates and the constructor looks up.
struct Direction {
    const char* button;
    const char* caption;
    int dx;
    int dy;
    const char* facing; // "" keeps the troop's facing
    int left;           // placed like the six neighbours of a hex
    int top;
};
// In the order they are tested: a later checked button wins.
constexpr Direction kDirections[] = {
    {"raufoben", "oben", 0, -1, "", 70, 0},
    {"raufunten", "unten", 0, 1, "", 70, 84},
    {"raufobenlinks", "oben links", -1, -1, "l", 0, 28},
    {"raufobenrechts", "oben rechts", 1, -1, "r", 120, 28},
    {"raufuntenlinks", "unten links", -1, 1, "l", 0, 56},
    {"raufuntenrechts", "unten rechts", 1, 1, "r", 120, 56},
};
// directionButtons_ is a fixed array of six, indexed by the row of this table, so a seventh row
// would make the constructor write past its end.
static_assert(std::size(kDirections) == 6, "the dialog keeps one button per direction");

// Sets a flag for the length of a call and clears it afterwards, also when
// the call fails.
class FlagForCall {
  public:
    // The destructor stores false and not the earlier value, so a flag that was already set is off
    // after the call.
    explicit FlagForCall(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagForCall() { flag_ = false; }
    // A copy would clear the flag at the end of its own life, possibly while the call still needs
    // it.
    FlagForCall(const FlagForCall&) = delete;
    FlagForCall& operator=(const FlagForCall&) = delete;

  private:
    bool& flag_;
};

} // namespace

// addControls has to run first, because most names looked up below are created there. ieinheit and
// lmovep are not, so the side bar must have put them on the form before this panel is built. The
// registered operations capture this, so the object must stay at its address for as long as the
// form can call them.
TroopDialogPanel::TroopDialogPanel(Tfmain& form) : form_(form) {
    addControls();
    picture_ = &form.control("ieinheit2");
    sidePicture_ = &form.control("ieinheit");
    slider_ = &form.control("seinhzahl");
    count_ = &form.control("leinhzahl");
    advantagesMemo_ = &form.control("lkampfst");
    terrainName_ = &form.control("llandtyp");
    terrainCost_ = &form.control("lbewgp");
    movePoints_ = &form.control("lmovep");
    // Button d belongs to row d of the table; eaufteilenClick relies on this when it turns a
    // checked button into a direction.
    for (std::size_t d = 0; d < std::size(kDirections); ++d)
        directionButtons_[d] = &form.control(kDirections[d].button);
    form.addOperation("etruppeClick", "opens the troop dialog for the selected troop of the current player",
                      [this] { etruppeClick(); });
    form.addOperation("seinhzahlChange", "troop dialog: shows the number of units chosen on the slider",
                      [this] { seinhzahlChange(); });
    form.addOperation(
        "eaufteilenClick",
        "troop dialog: moves the chosen units one hex in the chosen direction: move, split, merge or attack",
        [this] { eaufteilenClick(); });
    form.addMouseOperation("eaufloesenMouseDown",
                           "troop dialog: disbands the selected troop when both mouse buttons are held",
                           [this](const forms::MouseArgs& m) { eaufloesenMouseDown(m); });
    form.addOperation("ok12Click", "closes the troop dialog and unlocks the side bar and the map",
                      [this] { ok12Click(); });
}

void TroopDialogPanel::addControls() {
    Control& panel = addScreenPanel(form_, "xeinh", "Truppen Optionen", kWidth, kHeight);
    panel_ = &panel;
    form_.add(ControlKind::Image, "ieinheit2", &panel).setBounds(16, 28, 96, 96);
    addLabel(form_, "ltanzahl", panel, 124, 34, 110, "Einheiten:");
    addLabel(form_, "leinhzahl", panel, 124, 56, 110, "0");
    // The range is a placeholder until etruppeClick sets the troop's size. The lower bound stays
    // 1, so the slider offers no step with zero units.
    form_.add(ControlKind::TrackBar, "seinhzahl", &panel).setBounds(16, 132, 210, 28).setRange(1, 1);

    addLabel(form_, "ltrichtung", panel, 16, 170, 210, "Richtung:");
    Control& directions = form_.add(ControlKind::Panel, "prichtung", &panel)
                              .setBounds(16, 190, 220, 104)
                              .setColor(forms::kBlack);
    for (const Direction& d : kDirections)
        form_.add(ControlKind::RadioButton, d.button, &directions)
            .setBounds(d.left, d.top, 100, 20)
            .setCaption(d.caption)
            .setFont(9, false, kPanelText);
    // With no button checked, dx and dy would stay 0 and eaufteilenClick would stop without a
    // step.
    form_.control("raufoben").setChecked(true);

    // The literal is cut after \xE4 because a hex escape swallows every hex digit that follows:
    // written in one piece, the c of "chen" would become part of the character code.
    addLabel(form_, "ltkampfst", panel, 250, 24, 234,
             "Besondere Kampfst\xE4rken und Schw\xE4"
             "chen")
        .setWordWrap(true)
        .setHeight(36);
    form_.add(ControlKind::Memo, "lkampfst", &panel)
        .setBounds(250, 62, 234, 148)
        .setReadOnly(true)
        .setScrollBars(forms::ScrollBars::Vertical)
        .setColor(forms::kBlack)
        .setFont(9, false, kPanelText);
    addLabel(form_, "lttyp", panel, 250, 222, 234, "Gel\xE4nde:");
    addLabel(form_, "llandtyp", panel, 250, 242, 234, "");
    addLabel(form_, "lbewgp", panel, 250, 262, 234, "");

    const struct {
        const char* name;
        int width;
    } buttons[] = {{"eaufteilen", 160}, {"eaufloesen", 140}, {"ok12", 120}};
    const int gap = 16;
    // Centres the row: 500 - 160 - 140 - 120 - 32 leaves 48, so it starts at 24. The buttons then
    // stand at 24, 200 and 356, and the last ends at 476, again 24 from the edge. The widths are
    // repeated from the table above and must be changed together with it.
    int left = (kWidth - 160 - 140 - 120 - 2 * gap) / 2;
    for (const auto& b : buttons) {
        addPictureButton(form_, b.name, panel, left, kHeight - 44, b.width, 36);
        left += b.width + gap;
    }
}

// Also serves as the refresh after a step: moveOrSplit, merge and attack call it once the level is
// changed, and it reads everything anew from the selected hex. When nothing is selected, no entry
// is found or the troop belongs to another player, it returns with a message and does not open the
// frame.
void TroopDialogPanel::etruppeClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    if (!context.game.troopSelected) {
        rules.say("Keine Einheit gefunden");
        return;
    }
    const LevelDocument& level = context.level;
    const int entry = rules::findarmy(rules, context.game.selected);
    // Without an entry there is nothing whose lines could be read.
    if (entry < 0) {
        rules.say("Keine Einheit gefunden");
        return;
    }
    if (text::strToInt(level.Get(entry + army::kOwner)) != context.game.currentPlayer) {
        rules.say("Einheit geh\xF6rt nicht ihnen");
        return;
    }
    const std::string type = level.Get(entry + army::kType);
    const std::int64_t size = text::strToInt(level.Get(entry + army::kUnits));
    // The slider takes an int while sizes are 64 bit. A size of 3000000000 would be cut by the
    // casts below, so it is refused here, before any control has changed.
    if (size > std::numeric_limits<int>::max())
        throw DataError("Die Truppe " + level.Get(entry) + " ist zu gro\xDF f\xFCr den Schieberegler");
    // The picture is taken over from the side bar and not derived from the type, so the side bar
    // must already show this troop.
    picture_->setPicture(sidePicture_->picture(), sidePicture_->pictureFile());
    slider_->setRange(1, static_cast<int>(size));
    // Starting at the maximum makes the whole troop the default: without touching the slider, a
    // step moves instead of splitting.
    slider_->setPosition(static_cast<int>(size));
    seinhzahlChange();

    // While the computer player moves, the points label is left alone.
    if (!context.game.aiRunning)
        movePoints_->setCaption(
            level.Get(entry + army::kMovementPoints) + "/" +
            text::intToStr(unitStats(context.tables.figuresconfig, type).speed));
    fillAdvantages(type);
    fillTerrain();

    DialogFrame::open(form_, *panel_);
}

// Parses the advantage table only when needed and keeps the result in advantages_, then lists the
// pairings of the type twice, once as attacker and once as defender.
void TroopDialogPanel::fillAdvantages(const std::string& type) {
    const LineStore& armad = form_.context().tables.armad;
    const auto rewritten = advantagesRead_ ? armad.rewrittenSince(*advantagesRead_) : std::nullopt;
    // No value means that nothing was read yet or that the store cannot tell what changed; both
    // lead to a new parse. Only a present but empty answer keeps the cached pairings.
    if (!rewritten || !rewritten->empty()) {
        advantages_ = allAdvantages(armad);
        // Marked only after parsing succeeded. If allAdvantages throws, the old mark stays and the
        // next call tries again.
        advantagesRead_ = armad.mark();
    }
    const std::vector<Advantage>& advantages = advantages_;
    const LineStore& units = form_.context().tables.figuresconfig;
    // Each pairing in which the troop's type attacks (or defends), named by the other type.
    const auto pairings = [&](bool attacking, std::vector<std::string>& lines) {
        bool any = false;
        for (const Advantage& a : advantages) {
            // A pairing of a type with itself passes in both directions and so appears in both
            // lists.
            if ((attacking ? a.attacker : a.defender) != type) continue;
            const std::string& other = attacking ? a.defender : a.attacker;
            // The number order is the same in both lists, attack bonus first: a pairing of 120 and
            // 90 reads "120% 90%" after the other type's name, also when this troop is the
            // defender. findUnit gives the start of a record, and kName is the offset of the name
            // in it.
            lines.push_back(lineAt(units, std::int64_t{findUnit(units, other)} + unit::kName) + " " +
                            text::intToStr(a.attackBonus) + "% " + text::intToStr(a.defenceBonus) + "%");
            any = true;
        }
        if (!any) lines.push_back("Immer Original Werte");
    };
    std::vector<std::string> lines{"Einheit greift an gegen:"};
    pairings(true, lines);
    lines.push_back(" ");
    lines.push_back("Einheit wird angegriffen von:");
    pairings(false, lines);
    advantagesMemo_->setLines(std::move(lines));
}

void TroopDialogPanel::fillTerrain() {
    const GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const std::string code = sections::terrainAt(context.level, context.game.selected);
    const LineStore& names = context.tables.landindex;
    const int line = findPaletteLine(names, code);
    // A code missing from the palette gives a line at or past the end; the name is then left empty
    // instead of reading beyond the table.
    terrainName_->setCaption(line < names.Count() ? paletteName(names.Get(line)) : std::string());
    terrainCost_->setCaption(text::intToStr(rules::movecost(rules, code)) + " Bewegungspunkte");
}

// Only the label is updated here. eaufteilenClick takes the number from the slider itself, not
// from this caption.
void TroopDialogPanel::seinhzahlChange() {
    count_->setCaption(text::intToStr(slider_->position()));
}

// Checks the step and chooses its kind: an empty target means move or split, an own troop of the
// same type merge, an own troop of another type a refusal, and a troop of another owner attack. It
// writes nothing to the level itself, so its own refusals leave the troop unchanged.
void TroopDialogPanel::eaufteilenClick() {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    int dx = 0;
    int dy = 0;
    Step step;
    for (std::size_t k = 0; k < std::size(kDirections); ++k)
        if (directionButtons_[k]->checked()) {
            const Direction& d = kDirections[k];
            dx = d.dx;
            dy = d.dy;
            step.facing = d.facing;
        }
    const sections::MapPosition target = rules::stepdirection(rules, dx, dy, context.game.selected);
    if (target.x < 0 || target.y < 0) {
        rules.say("Ung\xFCltige Position");
        return;
    }
    // Without a direction the target is the troop's own hex, and a troop
    // must not merge with itself; stepdirection has said why.
    if (dx == 0 && dy == 0) return;
    // Past the right or lower edge a troop would leave the map for good.
    if (!sections::onMap(sections::mapDimensions(context.level), target)) {
        rules.say("Ung\xFCltige Position");
        return;
    }
    // Read only now that the target is known to lie on the map.
    step.terrain = sections::terrainAt(context.level, target);
    rules.debug(text::intToStr(target.x) + ";" + text::intToStr(target.y) + ";" + step.terrain);
    step.target = target;
    const int onTarget = rules::findarmy(rules, step.target);
    step.source = rules::findarmy(rules, context.game.selected);
    if (step.source < 0) {
        rules.say("Keine Einheit gefunden");
        return;
    }
    const LevelDocument& level = context.level;
    // Called by name (a script, a walker), the dialog still moves only the
    // current player's own troops.
    std::int64_t owner = 0;
    if (!text::tryStrToInt(level.Get(step.source + army::kOwner), owner) ||
        owner != context.game.currentPlayer) {
        rules.say("Einheit geh\xF6rt nicht ihnen");
        return;
    }
    step.moving = slider_->position();
    step.size = text::strToInt(level.Get(step.source + army::kUnits));
    if (onTarget < 0) {
        moveOrSplit(step);
        return;
    }
    // Owners are compared as numbers and types as text. An ally also counts as another owner here;
    // attack turns that case away.
    const bool sameOwner = text::strToInt(level.Get(onTarget + army::kOwner)) ==
                           text::strToInt(level.Get(step.source + army::kOwner));
    if (sameOwner && level.Get(onTarget + army::kType) == level.Get(step.source + army::kType))
        merge(step, onTarget);
    else if (sameOwner)
        rules.say("Truppen unterschiedlichen Typs k\xF6nnen nicht zusammengef\xFCgt werden");
    else
        attack(step, onTarget);
}

// Moves the troop by rewriting its entry, or splits it by shrinking the entry and inserting a
// second one. Terrain, movement points and the building check all come before the first Put, so a
// refused step changes no line of the troop.
void TroopDialogPanel::moveOrSplit(const Step& step) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    LevelDocument& level = context.level;
    const int source = step.source;
    // Kept as a copy because the split still needs it after the entry has been written to.
    const std::string type = level.Get(source + army::kType);
    const rules::StepCheck check =
        rules::checkTypeStep(rules, type, level.Get(source + army::kMovementPoints), step.terrain);
    if (check.reason == rules::StepRefusal::Terrain) {
        rules.say("Einheit darf nicht auf diesen Untergrund");
        return;
    }
    if (check.reason == rules::StepRefusal::MovementPoints) {
        rules.say("Die Einheit hat nicht mehr gen\xFCgend Bewegungspunkte");
        return;
    }
    // emoveallowClick takes no arguments: the target must be in the context before the call, and
    // the answer is read from moveAllowed after it.
    context.game.target = step.target;
    {
        const FlagForCall mapInput(context.view.mapInputEnabled);
        form_.armyMovement().emoveallowClick();
    }
    if (!context.game.moveAllowed) {
        rules.say("Feindliche Einheit im Geb\xE4ude muss erst besiegt werden");
        return;
    }
    const std::string facing = step.facing.empty() ? level.Get(source + army::kFacing) : step.facing;
    const std::string left = text::intToStr(check.left);
    // For a troop of 10, slider 10 rewrites the entry in place. Slider 4 leaves 6 units on the old
    // hex and puts a new troop of 4 on the target; only those 4 get the reduced movement points
    // and the new facing, while the rest keep theirs.
    if (step.moving >= step.size) {
        level.Put(source, LevelDocument::CellKey(step.target.x, step.target.y));
        level.Put(source + army::kMovementPoints, left);
        level.Put(source + army::kFacing, facing);
        // Without this, etruppeClick below would search the hex the troop has just left. After a
        // split the selection stays, so the dialog shows the remaining units.
        context.game.selected = step.target;
    } else {
        // Owner and experience are read before the source shrinks, so an owner that is not a
        // number cannot leave units subtracted but not placed.
        const std::int64_t owner = text::strToInt(level.Get(source + army::kOwner));
        const std::string experience = level.Get(source + army::kExperience);
        level.Put(source + army::kUnits, text::intToStr(checked::sub(step.size, step.moving)));
        rules::insertarmy(rules, step.target, type, owner, step.moving, experience, facing, left);
    }
    redrawAfterAction();
    etruppeClick();
    form_.mapView().FormPaint();
}

// Moves units into a troop of the same type, which takes the lower experience and the lower
// movement points of the two. Only points are checked, not terrain, since a troop of this type
// already stands on the target.
void TroopDialogPanel::merge(const Step& step, int target) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    LevelDocument& level = context.level;
    const int source = step.source;
    const rules::StepCheck check =
        rules::checkStepPoints(rules, text::strToInt(level.Get(source + army::kMovementPoints)), step.terrain);
    if (check.reason == rules::StepRefusal::MovementPoints) {
        rules.say("Nicht gen\xFCgen Bewegungspunkte");
        return;
    }
    rules.debug("Darf zusammengef\xFCgt werden");
    // Everything is read before anything is written.
    const std::int64_t targetSize =
        checked::add(text::strToInt(level.Get(target + army::kUnits)), step.moving);
    const std::int64_t experience = std::min(text::strToInt(level.Get(target + army::kExperience)),
                                             text::strToInt(level.Get(source + army::kExperience)));
    // Merging must not win back points: with 4 on the target and 2 left after the step, the joined
    // troop has 2. A remainder on the old hex keeps its own points.
    const std::int64_t targetPoints =
        std::min(text::strToInt(level.Get(target + army::kMovementPoints)), check.left);
    const std::int64_t rest = checked::sub(step.size, step.moving);
    level.Put(target + army::kUnits, text::intToStr(targetSize));
    level.Put(target + army::kExperience, text::intToStr(experience));
    level.Put(target + army::kMovementPoints, text::intToStr(targetPoints));
    level.Put(source + army::kUnits, text::intToStr(rest));
    rules.say("Einheiten zusammengef\xFCgt");
    ok12Click();
    if (step.moving >= step.size) {
        // Deleted last, after all writes, because removing lines may shift the entry numbers held
        // in source and target. The selected hex is now empty, so the selection is dropped and
        // does not pass to the target troop.
        rules::deleteentry(rules, source);
        redrawAfterAction();
        context.game.troopSelected = false;
        context.view.mapDragging = false;
    } else {
        etruppeClick();
    }
}

// Refuses allies and partial troops before rules::fight changes anything, then brings selection,
// dialog and map in line with the outcome.
void TroopDialogPanel::attack(const Step& step, int target) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    const std::int64_t owner = text::strToInt(context.level.Get(target + army::kOwner));
    if (rules::isallied(rules, context.game.currentPlayer, owner)) {
        rules.say("Mit dem Spieler haben Sie doch ein B\xFCndniss");
        return;
    }
    // The fight gets entries and no unit count, so a slider at 6 of 10 could not be honoured and
    // is refused.
    if (step.moving < step.size) {
        rules.say("Es k\xF6nnen nur alle Einheiten einer Truppe gleichzeitig Angreifen");
        return;
    }
    // source and target are not used after this call; what follows finds the troop through the
    // selected hex.
    const rules::FightResult result =
        rules::fight(rules, step.source, target, context.game.currentPlayer, rules::FightOrigin::TroopDialog);
    // The side bar's information panel shows the troop as the fight left it
    // (the computer player reads no panel; its turn ends with a fresh one).
    if (!context.game.aiRunning) form_.mapView().showSelectedTroop();
    switch (result.outcome) {
    case rules::FightOutcome::BothDestroyed:
    case rules::FightOutcome::AttackerLost:
        // The attacker is gone in both cases, so there is no troop left to show or drag.
        ok12Click();
        context.game.troopSelected = false;
        context.view.mapDragging = false;
        redrawAfterAction();
        break;
    case rules::FightOutcome::AttackerWon:
        etruppeClick();
        redrawAfterAction();
        break;
    case rules::FightOutcome::BothSurvived:
        etruppeClick();
        break;
    }
}

// The view setting can switch this redraw off. Disbanding does not go through here and redraws in
// any case.
void TroopDialogPanel::redrawAfterAction() {
    if (form_.context().view.drawAfterTroopAction) form_.figureLayer().efullfigrendClick();
}

// Disbands the whole troop, whatever the slider says. Both buttons must be down in the same event;
// a single one only brings up the hint.
void TroopDialogPanel::eaufloesenMouseDown(const forms::MouseArgs& mouse) {
    GameContext& context = form_.context();
    const rules::RulesContext rules = rulesContext(form_);
    if (!(mouse.left && mouse.right)) {
        rules.say("Aufl\xF6sen der Truppe, ben\xF6tigt linke und rechte Maustaste (zur Sicherheit)");
        return;
    }
    rules.say("L\xF6se Einheit auf...");
    form_.repaint();
    const int entry = rules::findarmy(rules, context.game.selected);
    // Without an entry nothing is deleted, but the stale selection is still cleared and the dialog
    // closed.
    if (entry >= 0) rules::deleteentry(rules, entry);
    context.game.troopSelected = false;
    context.view.mapDragging = false;
    ok12Click();
    form_.figureLayer().efullfigrendClick();
    rules.say("Einheit wurde aufgel\xF6st");
}

// Closes the frame only; callers whose troop no longer exists clear the selection themselves.
void TroopDialogPanel::ok12Click() {
    DialogFrame::close(form_, *panel_);
}

} // namespace vallorn::game

// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player's economy: alliances, research, training and
// extensions, all through the panels a human uses.
#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "forms/program.h"
#include "game/fai/tfai.h"
#include "game/fmain/extension_panel.h"
#include "game/fmain/research_panel.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "game/rules/settlement_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <limits>

namespace vallorn::game {

namespace player = sections::player;
namespace winlevel = sections::winlevel;

namespace {

// Plays the economic part of a computer player's turn by working the controls a human would: it
// sets an index or position, calls the named handler on Tfmain, then reads labels, panels or the
// level document. Alliances are the exception and are written straight to the document.
// bindEconomyControls must run before research, training and extensions, which use the stored
// control pointers. objectsClick visits the player's towns and calls train, then buildExtension,
// for each. Handlers can change the document, so gold, mana and research points are read afresh
// where they are needed.
std::int64_t labelNumber(const forms::Control& label) {
    return text::strToInt(label.caption());
}

// The citytec value `offset` lines below the record's header.
std::int64_t extensionValue(const LineStore& citytec, int header, int offset) {
    // The header is widened to 64 bits before the addition, so the line number cannot overflow an
    // int.
    return numberAt(citytec, std::int64_t{header} + offset, shownFileName(tablefile::kCitytec));
}

// The research points technology record k costs (the cost line of
// technologyAt).
std::int64_t technologyCost(const LineStore& tecno, int k) {
    // Records have a fixed length of kLines, so the cost of record k lies kCost lines after the
    // start of that record.
    return numberAt(tecno, std::int64_t{k} * tecno::kLines + tecno::kCost, shownFileName(tablefile::kTecno));
}

} // namespace

// Stores plain pointers to controls that the main form owns; they are valid only as long as those
// controls exist.
void Tfai::bindEconomyControls(Tfmain& game) {
    economy_.researchable = &game.control("lzuerf");
    economy_.settlement = &game.control("xstadt");
    economy_.population = &game.control("leinw");
    economy_.unitTypes = &game.control("leinhbau");
    economy_.unitCount = &game.control("sazahl");
    economy_.goldCost = &game.control("lgoldb");
    economy_.manaCost = &game.control("lmanab");
    economy_.movement = &game.control("lmovepb");
    economy_.defence = &game.control("lverteib");
    economy_.attack = &game.control("langriffb");
    economy_.lifePoints = &game.control("llpb");
    economy_.extensions = &game.control("lstadtkann");
}

// Rewrites the player's alliance row, and only when the alliance victory is switched on. Each
// player taking part gets 1 if marked as a computer or already allied with us, otherwise 0. For
// player 2 of 4, with marks "0110" and only player 4 allied with us, the row becomes "0111".
void Tfai::ediplomacyClick() {
    Tfmain& game = fmain();
    LevelDocument& level = game.context().level;
    if (level.SectionLine(sections::kWinLevel, winlevel::kAllianceVictory) != "1") return;
    const int p = game.context().game.currentPlayer;
    // The clamp keeps q within the diplomacy rows, whatever number the level gives.
    const std::int64_t players =
        std::clamp<std::int64_t>(sections::playersTakingPart(level), 0, sections::kPlayerCount);
    const std::string& marks =
        level.SectionLine(sections::kGameOptions, sections::gameoptions::kComputerMarks);
    // This is a copy: the document is written once after the loop, so all rows are read as they
    // stood before the change.
    std::string own = level.SectionLine(sections::kDiplomacy, p);
    // A row is never lengthened: places past its end stay as they are.
    for (std::int64_t q = 1; q <= players && q <= static_cast<std::int64_t>(own.size()); ++q) {
        const std::string& row = level.SectionLine(sections::kDiplomacy, q);
        const bool computer = text::charAt(marks, q) == '1';
        const bool alliedWithUs = text::charAt(row, p) == '1';
        own[static_cast<std::size_t>(q - 1)] = computer || alliedWithUs ? '1' : '0';
    }
    level.SetSectionLine(sections::kDiplomacy, p, own);
}

// Research has two stages: first the technology goal of the level, if one is set and offered in
// the list, then random picks with the points that remain. A goal that is offered but too dear
// stops all research for this turn.
void Tfai::eforschungClick() {
    Tfmain& game = fmain();
    const LevelDocument& level = game.context().level;
    const LineStore& tecno = game.context().tables.tecno;
    const int p = game.context().game.currentPlayer;
    forms::Control& list = *economy_.researchable;
    const ResearchPanel& panel = game.researchPanel();
    game.call("eforschClick");
    game.repaint();

    // Points are read from the document on each call, since a successful research changes them.
    const auto points = [&] { return sections::playerNumber(level, p, player::kResearchPoints); };
    const auto researchEntry = [&](int entry) {
        list.setItemIndex(entry);
        game.call("eerforschenClick");
    };
    if (level.SectionLine(sections::kWinLevel, winlevel::kTechnologyGoalActive) == "1") {
        const int goal =
            technologyIndexByNumber(tecno, level.SectionLine(sections::kWinLevel, winlevel::kTechnologyGoal));
        // A goal without a record is no goal.
        for (int entry = 0; goal >= 0 && entry < list.itemCount(); ++entry) {
            if (panel.researchableRecord(entry) != goal) continue;
            // With 300 points and a goal costing 500 the panel is closed here, so the random stage
            // below cannot spend what is being saved.
            if (points() < technologyCost(tecno, goal)) {
                game.call("ok7Click");
                return; // the points are kept for the goal
            }
            researchEntry(entry);
            break;
        }
    }
    // Spend the rest at random. A research that changes nothing ends the
    // loop, and there are never more tries than technologies.
    const int tries = technologyCount(tecno);
    for (int attempt = 0; attempt < tries && list.itemCount() > 0; ++attempt) {
        const int entries = list.itemCount();
        // A single entry is taken without drawing a random number.
        const int entry = entries > 1 ? program().platform().random(entries - 1) : 0;
        const int record = panel.researchableRecord(entry);
        if (record < 0) break;
        const std::int64_t before = points();
        // One pick that is too dear ends the random stage; cheaper entries are not searched for.
        if (before < technologyCost(tecno, record)) break;
        researchEntry(entry);
        // Both signs are needed: a technology that costs nothing leaves the points alone but can
        // still change the length of the list.
        if (points() == before && list.itemCount() == entries) break;
    }
    game.call("ok7Click");
    game.call("FormPaint");
}

// Walks the objects section line by line and manages each object of kind "3" or "4" that belongs
// to the current player. The remaining lines and objects are passed over.
void Tfai::objectsClick() {
    Tfmain& game = fmain();
    GameContext& context = game.context();
    const LevelDocument& level = context.level;
    const rules::RulesContext rules = rulesContext(game);
    const int p = context.game.currentPlayer;
    // The header is looked up again at every step because the handlers called in the loop may
    // insert or remove lines above it. With the header at 40 and offset 5 the line is 45; if two
    // lines are added above, the header is 42 and the same entry is found at 47.
    const auto objectsHeader = [&] { return rules::objectssection(rules); };
    int offset = 1;
    for (int i = objectsHeader() + offset; i < level.Count() && level.Get(i) != sections::kSectionEnd;
         i = objectsHeader() + (++offset)) {
        const std::string key = level.Get(i);
        if (!sections::isEntryKey(key)) continue;
        std::int64_t owner = 0;
        if (!text::tryStrToInt(level.Get(i + sections::object::kOwner), owner) || owner != p) continue;
        const std::string& kind = level.Get(i + sections::object::kType);
        if (kind != "3" && kind != "4") continue;

        // The handlers work on the selected cell, so it has to be set before the view is opened.
        context.game.selected = sections::parseCellKey(key);
        game.call("estadtClick");
        // A refused view (the town changed hands) leaves nothing to manage.
        if (!economy_.settlement->visible()) continue;
        // Training goes first, so buildExtension sees the gold and mana that stand after it.
        train();
        game.call("ok9Click");
        game.call("FormPaint");
        buildExtension();
        game.call("ok6Click");
        game.call("FormPaint");
    }
}

// Tries each unit type in the panel, rates it by points per cost, then orders the best one in a
// number that a third of the gold and mana can pay for. Setting an index or position runs no
// event, so each change is followed by a call of its handler before the labels are read.
void Tfai::train() {
    Tfmain& game = fmain();
    const LevelDocument& level = game.context().level;
    const rules::RulesContext rules = rulesContext(game);
    const int p = game.context().game.currentPlayer;
    game.call("exeinhbauClick");
    forms::Control& types = *economy_.unitTypes;
    forms::Control& count = *economy_.unitCount;
    // A draw of 3 counts as 0, so mode 0 takes two of the four draws and modes 1 and 2 one each.
    // One mode holds for all types in this call, which keeps their ratings comparable.
    const int mode = [&] {
        const int r = program().platform().random(4);
        return r == 3 ? 0 : r;
    }();
    // A type needs a rating above 0 to be chosen, and of equal ratings the first is kept.
    int best = -1;
    std::int64_t bestRating = 0;
    for (int j = 0; j < types.itemCount(); ++j) {
        types.setItemIndex(j);
        game.call("leinhbauClick");
        // All types are compared with the count at 1, so the size of an earlier order does not
        // distort the costs.
        count.setPosition(1);
        game.call("sazahlChange");
        const std::int64_t divisor =
            checked::add(labelNumber(*economy_.goldCost), labelNumber(*economy_.manaCost));
        // Negative costs are refused by the panel; a sum of 0 divides by 1.
        if (divisor < 0) continue;
        const std::int64_t m = labelNumber(*economy_.movement);
        const std::int64_t d = labelNumber(*economy_.defence);
        const std::int64_t a = labelNumber(*economy_.attack);
        const std::int64_t h = labelNumber(*economy_.lifePoints);
        const std::int64_t x = count.max();
        using checked::add;
        using checked::mul;
        std::int64_t sum = 0;
        // Take m=2, d=3, a=4, h=1, x=10 and a cost of 44. Mode 0 gives 20+150+40+200+30 = 440,
        // rating 10. Mode 1 gives 200+60+400+200+40 = 900, rating 20. Mode 2 gives 2000+30+20+20 =
        // 2070, rating 47, and so favours movement.
        switch (mode) {
        case 0:
            sum = add(add(add(add(mul(10, m), mul(50, d)), mul(10, a)), mul(200, h)), mul(d, x));
            break;
        case 1:
            sum = add(add(add(add(mul(100, m), mul(20, d)), mul(100, a)), mul(200, h)), mul(a, x));
            break;
        default:
            sum = add(add(add(mul(1000, m), mul(10, d)), mul(5, a)), mul(20, h));
            break;
        }
        const std::int64_t rating = sum / (divisor == 0 ? 1 : divisor);
        if (rating > bestRating) {
            bestRating = rating;
            best = j;
        }
        rules.debug("Stadt ge\xF6"
                    "ffnet; Einheitenpunkte: " +
                    text::intToStr(rating) + " Typ: " + text::intToStr(mode));
    }
    if (best < 0) return;
    // The loop leaves the last type selected, so the best one has to be selected again for the
    // labels and the count limit to be its own.
    types.setItemIndex(best);
    game.call("leinhbauClick");
    count.setPosition(1);
    game.call("sazahlChange");
    const std::int64_t gold = sections::playerNumber(level, p, player::kGold) / 3;
    const std::int64_t mana = sections::playerNumber(level, p, player::kMana) / 3;
    const std::int64_t goldEach = labelNumber(*economy_.goldCost);
    const std::int64_t manaEach = labelNumber(*economy_.manaCost);
    std::int64_t units = count.max();
    // With 900 gold and 300 mana the budget is 300 and 100. At 40 gold and 20 mana each, that
    // allows 7 and 5, so 5 units are ordered. A resource that costs nothing sets no limit, and a
    // type that is wholly free is ordered at the highest count.
    if (goldEach > 0 || manaEach > 0) {
        if (goldEach > 0 && manaEach > 0)
            units = std::min(gold / goldEach, mana / manaEach);
        else if (goldEach > 0)
            units = gold / goldEach;
        else
            units = mana / manaEach;
        // At least one unit is tried, even when a third of the stock does not cover it.
        units = std::max<std::int64_t>(std::min<std::int64_t>(units, count.max()), 1);
    }
    count.setPosition(static_cast<int>(std::clamp<std::int64_t>(units, count.min(), count.max())));
    game.call("sazahlChange");
    // Taken before the click and passed on after it, so that holdIfDrawn gets the drawing mark
    // from before the army was created.
    const std::uint64_t drawing = mapDrawing();
    game.call("eerzeugearmyClick");
    holdIfDrawn(drawing);
}

// Rates the affordable extensions by their percentage gains per cost, weighted by which resource
// is short, and orders the best one.
void Tfai::buildExtension() {
    Tfmain& game = fmain();
    const LevelDocument& level = game.context().level;
    const LineStore& citytec = game.context().tables.citytec;
    const rules::RulesContext rules = rulesContext(game);
    const int p = game.context().game.currentPlayer;
    game.call("exstadtbauClick");
    game.repaint();
    forms::Control& offered = *economy_.extensions;
    if (offered.itemCount() == 0) return;
    const std::int64_t g = sections::playerNumber(level, p, player::kGold);
    const std::int64_t m = sections::playerNumber(level, p, player::kMana);
    // Later tests override earlier ones. 1800 gold and 900 mana end in state 2 although gold is
    // low as well; 1400 gold and 700 mana end in state 3.
    int state = 0;
    if (g < 2000) state = 1;
    if (m < 1000) state = 2;
    if (m < 750 && g < 1500) state = 3;
    const std::int64_t population = labelNumber(*economy_.population);
    const ExtensionPanel& panel = game.extensionPanel();
    std::int64_t bestRating = 0;
    int bestEntry = 0;
    using checked::add;
    using checked::mul;
    for (int k = 0; k < offered.itemCount(); ++k) {
        const int header = panel.offeredRecord(k);
        if (header < 0) continue;
        std::int64_t cg = extensionValue(citytec, header, citytec::kGoldCost);
        std::int64_t cm = extensionValue(citytec, header, citytec::kManaCost);
        if (rules::paymentRefusal({g, m}, {cg, cm}) != rules::PayRefusal::None ||
            population < extensionValue(citytec, header, citytec::kMinimumPopulation))
            continue;
        // An extension without cost is rated as if it cost 1 gold, which keeps the divisor above
        // 0.
        if (cg == 0 && cm == 0) cg = 1;
        const std::int64_t pg = extensionValue(citytec, header, citytec::kGoldPercent);
        const std::int64_t pm = extensionValue(citytec, header, citytec::kManaPercent);
        const std::int64_t pp = extensionValue(citytec, header, citytec::kPopulationPercent);
        const std::int64_t pr = extensionValue(citytec, header, citytec::kResearchPercent);
        std::int64_t sum = 0;
        std::int64_t divisor = 0;
        // With pg=10, pm=0, pp=2, pr=5, cg=300 and cm=100, state 0 gives 4900/500 = 9, state 1
        // gives 6405/400 = 16, state 2 gives 2405/700 = 3 and state 3 gives 7205/900 = 8. The
        // scarce resource weighs more as a gain, and in state 2 mana also counts four times as a
        // cost.
        switch (state) {
        case 0:
            sum = add(add(add(mul(200, pg), mul(200, pm)), mul(700, pp)), mul(300, pr));
            divisor = add(mul(2, cm), cg);
            break;
        case 1:
            sum = add(add(add(mul(500, pg), mul(100, pm)), mul(700, pp)), pr);
            divisor = add(cg, cm);
            break;
        case 2:
            sum = add(add(add(mul(100, pg), mul(500, pm)), mul(700, pp)), pr);
            divisor = add(mul(4, cm), cg);
            break;
        default:
            sum = add(add(add(mul(500, pg), mul(500, pm)), mul(1100, pp)), pr);
            divisor = add(mul(2, cg), mul(3, cm));
            break;
        }
        // Negative costs can make the divisor 0 or less: such an extension is not rated.
        if (divisor <= 0) continue;
        const std::int64_t rating = sum / divisor;
        rules.debug("Momentanwert Upgrade: " + text::intToStr(rating));
        if (rating > bestRating) {
            bestRating = rating;
            bestEntry = k;
        }
    }
    // In states 1 to 3 an extension must have rated above 0. In state 0 the click comes in any
    // case, and with no such rating bestEntry still names the first entry.
    if (bestRating > 0 || state == 0) {
        offered.setItemIndex(bestEntry);
        game.call("estdupgrClick");
    }
}

} // namespace vallorn::game

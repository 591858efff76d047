// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player's army walkers: the free moves out of towns, the greedy
// walk towards a target (with its repeated attacks on a building), the path
// search walk and the move list, each move issued through the troop dialog.
#include "game/fai/walkers.h"

#include "game/fai/tfai.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "forms/program.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/path_search.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vallorn::game {

using sections::MapPosition;
namespace army = sections::army;
namespace object = sections::object;

namespace ai {

// The numbers are positions in the document as it stands now. A move may rewrite the document, so
// the list must be used up before one is issued: walkByPath does that, while earmy1Click scans the
// lines itself.
std::vector<int> entryLines(const LevelDocument& level, int section) {
    std::vector<int> lines;
    level.ForEachEntry(section, [&](int i) {
        lines.push_back(i);
        return true;
    });
    return lines;
}

// Also called with the lines of objects, so it relies on the owner standing at the same offset in
// army and object entries. The -1 matches no player, so such an entry is never taken for the
// current player's.
std::int64_t owner(const LevelDocument& level, int entry) {
    std::int64_t value = 0;
    // An owner that is not a number belongs to nobody.
    return text::tryStrToInt(level.Get(entry + army::kOwner), value) ? value : -1;
}

} // namespace ai

namespace {

using ai::entryLines;
using ai::owner;

// The position in the table below is the direction number used throughout: for directionButtons_,
// for issueMove and for the score arrays. Those arrays give entries 0 and 3, straight up and down,
// lower starting values, so a new order here means changing them as well.
struct Direction {
    int dx;
    int dy;
    const char* button; // the troop dialog's radio button
};
// Up, upper right, lower right, down, lower left, upper left: the order in
// which every walker looks at the six neighbours.
constexpr std::array<Direction, 6> kDirections{{{0, -1, "raufoben"},
                                                {1, -1, "raufobenrechts"},
                                                {1, 1, "raufuntenrechts"},
                                                {0, 1, "raufunten"},
                                                {-1, 1, "raufuntenlinks"},
                                                {-1, -1, "raufobenlinks"}}};

// The dialogs the computer player opens; moved out of sight while it plays.
constexpr int kFreeMovesBeforeNoRestart = 150;
// Bounds the walk of one pair, since a greedy walk can wander around an obstacle without getting
// nearer.
constexpr int kMaxGreedySteps = 100;
// Counts the failed attacks of one pair together, and successful steps do not reset it.
constexpr int kMaxBuildingAttacks = 5;
constexpr int kMaxPathSteps = 500;

constexpr const char* kNoPath = "Kein Weg gefunden";

// The negation is checked too, because the smallest 64-bit number has no positive counterpart.
std::int64_t distance(std::int64_t a, std::int64_t b) {
    const std::int64_t d = checked::sub(a, b);
    return d < 0 ? checked::sub(0, d) : d;
}

} // namespace

namespace ai {

// What the walkers read of the document between two moves: where the troops
// stand and the terrain. A walker scores six cells a step and asks for the
// troop on each; findarmy answers them from the army cells it keeps, shared
// with the troop dialog that makes the moves. The terrain is brought up to
// date after every move, since a move rewrites the document.
class Surroundings {
  public:
    // Only a reference to the context is kept, so the context must outlive this object. Both
    // walkers that build one declare their context just before it.
    explicit Surroundings(const rules::RulesContext& rules) : rules_(rules) { readTerrain(); }

    // To be called after every issued move. Only the terrain depends on it, since army() asks
    // findarmy afresh each time.
    void refresh() { readTerrain(); }
    // rules::findarmy (p).
    int army(MapPosition p) const { return rules::findarmy(rules_, p); }
    // sections::terrainAt (level, p).
    std::string terrain(MapPosition p) const { return terrain_->at(p); }

  private:
    // On the first call there is no grid yet, so rewritten stays empty and the grid is built.
    // inGrid runs only when rewritten has a value, which means that a grid exists whose rows it
    // can ask for.
    void readTerrain() {
        // The grid refers to the landscape's lines; it stays while no line
        // moved and no line of the landscape or its closing "##" was rewritten.
        const LevelDocument& level = rules_.level;
        const int landscape = level.FindSection(sections::kLandscape);
        const auto rewritten = terrain_ ? level.rewrittenSince(terrainMark_) : std::nullopt;
        const auto inGrid = [&](int i) {
            return i >= landscape && i <= landscape + sections::landscape::kFirstRow + terrain_->rows();
        };
        if (!rewritten || std::any_of(rewritten->begin(), rewritten->end(), inGrid)) terrain_.emplace(level);
        // Renewed even when the grid is kept, so the next call has to look only at lines rewritten
        // after this one.
        terrainMark_ = level.mark();
    }

    const rules::RulesContext& rules_;
    std::optional<sections::TerrainGrid> terrain_;
    LineStore::Mark terrainMark_;
};

} // namespace ai

void Tfai::bindDirectionButtons(Tfmain& game) {
    for (std::size_t r = 0; r < kDirections.size(); ++r)
        directionButtons_[r] = &game.control(kDirections[r].button);
}

// Scores the six neighbours of each own army that still has its full movement points, and moves it
// if the best score is at least 0. Bonuses and penalties of 100 decide whether it goes at all,
// while the few points for nearing the map centre decide where.
void Tfai::earmy1Click() {
    Tfmain& game = fmain();
    const rules::RulesContext rules = rulesContext(game);
    const LevelDocument& level = game.context().level;
    const int current = game.context().game.currentPlayer;
    const sections::MapDimensions map = sections::mapDimensions(level);
    const std::int64_t centreX = map.cellsPerRow() / 2;
    const std::int64_t centreRow = map.gridRows() / 2;
    int moves = 0;
    ai::Surroundings around(rules);
    // Looked up again on each use, because a move rewrites the document and the army section may
    // then start on another line.
    const auto first = [&] { return rules::armysection(rules) + 1; };
    for (int i = first(); i < level.Count() && level.Get(i) != sections::kSectionEnd; ++i) {
        // The key and the type are copies, since issueMove changes the lines they come from.
        const std::string key = level.Get(i);
        if (!sections::isEntryKey(key) || owner(level, i) != current) continue;
        const std::string type = level.Get(i + army::kType);
        // An army with fewer points than its type's speed has already moved this turn. This is
        // also what lets the scan pass over the armies it has just moved after a restart.
        if (sections::entryNumber(level, i, army::kMovementPoints) <
            unitStats(rules.tables.figuresconfig, type).speed)
            continue;
        const MapPosition at = sections::parseCellKey(key);
        const int standingOn = rules::findobject(rules, at);
        // Straight up and down start one point behind, so a diagonal step wins when the rest is
        // equal.
        std::array<std::int64_t, 6> score{-1, 0, 0, -1, 0, 0};
        std::int64_t best = -1000;
        for (std::size_t r = 0; r < kDirections.size(); ++r) {
            const MapPosition next = rules::stepdirection(rules, kDirections[r].dx, kDirections[r].dy, at);
            if (next.x < 0 || next.y < 0) continue;
            std::int64_t s = score[r] + 1;
            // Positive when the step brings the army nearer to the centre: with the centre at
            // column 12, going from column 5 to 6 gives 7 - 6 = 1. The row is counted in the same
            // way.
            s = checked::add(s, checked::sub(distance(centreX, at.x), distance(centreX, next.x)));
            s = checked::add(s, checked::sub(distance(centreRow, at.y), distance(centreRow, next.y)));
            const int there = around.army(next);
            if (there >= 0) {
                const bool ours = owner(level, there) == current;
                // Only an own troop of the same type attracts. An own troop of another type repels
                // as strongly as a foreign one, and no other bonus can make up for the 10000.
                s += ours && level.Get(there + army::kType) == type ? 100 : -10000;
            }
            // This part is the same for all six directions, so it settles whether the army leaves,
            // not which way. On open ground a free neighbour one column nearer the centre gets 0 +
            // 1 + 1 - 100 = -98 and the army stays; with an own troop of the same type on it the
            // score is 2 and the army joins it.
            if (standingOn < 0) {
                s -= 100;
            } else {
                const std::string& kind = level.Get(standingOn + object::kType);
                s += kind == "3" || kind == "4" ? 100 : -100;
            }
            if (!rules::landallowedmove(rules, around.terrain(next), type)) s -= 100;
            score[r] = s;
            best = std::max(best, s);
        }
        if (rules.options.debug)
            rules.debug("Richtung " + text::intToStr(score[0]) + ";" + text::intToStr(score[1]) + ";" +
                        text::intToStr(score[2]) + ";" + text::intToStr(score[3]) + ";" +
                        text::intToStr(score[4]) + ";" + text::intToStr(score[5]) + ";");
        if (best < 0) continue;
        ++moves;
        // Of equal best directions the last one is taken.
        int direction = 0;
        for (std::size_t r = 0; r < kDirections.size(); ++r)
            if (score[r] == best) direction = static_cast<int>(r);
        issueMove(at, direction);
        around.refresh();
        // After a move the scan starts again at the first army, as the line numbers may have
        // shifted. Once the limit is reached it only runs forward, so a troop that keeps its
        // points after a refused move cannot hold the loop for ever.
        if (moves < kFreeMovesBeforeNoRestart) i = first() - 1;
    }
}

// Gives no result, because the dialog may refuse the move. A caller that needs to know compares
// the troops on both hexes afterwards, as walkGreedily does. The direction must be 0 to 5, since
// it is used as an index unchecked.
void Tfai::issueMove(MapPosition from, int direction) {
    Tfmain& game = fmain();
    GameContext& context = game.context();
    // Read before the first operation, so that holdIfDrawn notices anything the whole sequence
    // draws.
    const std::uint64_t drawing = mapDrawing();
    // The dialog takes its troop from the game state, so the selection has to be set before
    // etruppeClick.
    context.game.selected = from;
    context.game.troopSelected = true;
    game.call("etruppeClick");
    forms::Control& slider = troopCount_;
    // Set only after the dialog has been opened for this troop, because the maximum belongs to the
    // troop on show. Taking the maximum moves the whole troop.
    slider.setPosition(slider.max());
    directionButtons_[static_cast<std::size_t>(direction)]->setChecked(true);
    game.call("eaufteilenClick");
    game.call("ok12Click");
    holdIfDrawn(drawing);
}

void Tfai::earmy2Click() {
    if (currentOptions(fmain()).improvedPathfinding) {
        earmy3Click();
        return;
    }
    // The list stays as etodoClick wrote it while the walkers work.
    const LineStore pairs = todo_->lines();
    const rules::RulesContext rules = rulesContext(fmain());
    ai::Surroundings around(rules);
    // A last line without a partner is ignored. All pairs share one Surroundings, so the terrain
    // grid need not be built again for each of them.
    for (int k = 0; k + 1 < pairs.Count(); k += 2)
        walkGreedily(pairs.Get(k), pairs.Get(k + 1), around);
}

// Takes the best rated neighbour step by step, without looking further ahead. The walk ends at the
// target, when no neighbour scores at least 0, when a step fails, or at the limits for steps and
// attacks.
void Tfai::walkGreedily(const std::string& armyKey, const std::string& targetKey, ai::Surroundings& around) {
    Tfmain& game = fmain();
    const rules::RulesContext rules = rulesContext(game);
    const LevelDocument& level = game.context().level;
    const int current = game.context().game.currentPlayer;
    const sections::MapDimensions map = sections::mapDimensions(level);
    const MapPosition target = sections::parseCellKey(targetKey);
    if (!sections::onMap(map, sections::parseCellKey(armyKey)) || !sections::onMap(map, target)) {
        rules.say(kNoPath);
        return;
    }
    // The last five hexes left, newest first, all set to the start at first. After a first step
    // from A to B, going back to A costs 100 + 90 + 80 + 30 + 10 = 310; after a second step to C,
    // A costs 210 and B 100. This keeps the troop from pacing to and fro.
    std::array<std::string, 5> history;
    history.fill(armyKey);
    std::string q = armyKey;
    int failures = 0;
    around.refresh();
    for (int steps = 1; steps <= kMaxGreedySteps && failures < kMaxBuildingAttacks; ++steps) {
        if (q == targetKey) return;
        const MapPosition at = sections::parseCellKey(q);
        const int entry = around.army(at);
        // Only the current player's own troop walks; a pair whose troop is gone is over.
        if (entry < 0 || owner(level, entry) != current) return;
        const std::string type = level.Get(entry + army::kType);
        // Straight up and down begin 3 points lower, which is what one column or row of distance
        // costs further down.
        std::array<std::int64_t, 6> score{497, 500, 500, 497, 500, 500};
        std::int64_t best = -1000;
        std::optional<std::size_t> chosen;
        std::string chosenKey;
        for (std::size_t r = 0; r < kDirections.size(); ++r) {
            const MapPosition next = rules::stepdirection(rules, kDirections[r].dx, kDirections[r].dy, at);
            if (next.x < 0 || next.y < 0) continue;
            const std::string key = LevelDocument::CellKey(next.x, next.y);
            if (rules.options.debug) rules.debug("Neue Position: " + key);
            // The target outweighs every other neighbour: even with 50 off for a troop and 1000
            // off for barred terrain, 8950 remain before history and terrain cost, against a
            // starting value of at most 500.
            std::int64_t s = key == targetKey ? 10000 : score[r];
            static constexpr std::array<int, 5> kHistoryPenalty{100, 90, 80, 30, 10};
            for (std::size_t h = 0; h < history.size(); ++h)
                if (key == history[h]) s -= kHistoryPenalty[h];
            // Columns and rows are weighed separately, 3 points each. A neighbour 4 columns and 2
            // rows from the target goes from 500 to 500 - 12 - 6 = 482.
            s = checked::sub(s, checked::mul(3, distance(target.x, next.x)));
            s = checked::sub(s, checked::mul(3, distance(target.y, next.y)));
            // Applies to a troop of any owner, so the walk prefers to go round troops but may
            // still join or attack one.
            if (around.army(next) >= 0) s -= 50;
            const std::string terrain = around.terrain(next);
            // Pushes an ordinary neighbour below 0, so barred terrain is entered only if it is the
            // target itself; otherwise the walk ends.
            if (!rules::landallowedmove(rules, terrain, type)) s -= 1000;
            s = checked::sub(s, rules::movecost(rules, terrain));
            score[r] = s;
            // Each later equal score replaces the choice on the toss of a coin, so the last of
            // several has the best chance: with three equal ones and a fair coin it is 1/4, 1/4
            // and 1/2.
            if (s == best) {
                if (program().platform().random(2) == 1) {
                    chosen = r;
                    chosenKey = key;
                }
            } else if (s > best) {
                best = s;
                chosen = r;
                chosenKey = key;
            }
        }
        if (rules.options.debug) {
            std::string scores;
            for (const std::int64_t s : score)
                scores += text::intToStr(s) + ";";
            rules.debug("Richtung " + scores);
        }
        if (best < 0 || !chosen) return;
        issueMove(at, static_cast<int>(*chosen));
        around.refresh();
        // The text is split because a hex escape takes in all hex digits that follow it: the b
        // after \xDC and the f after \xFC would otherwise become part of the character.
        rules.debug("\xDC"
                    "berpr\xFC"
                    "fe Zug " +
                    chosenKey);
        const MapPosition next = sections::parseCellKey(chosenKey);
        // Both tests are needed. An empty starting hex alone could mean that the troop was lost,
        // and an own troop on the chosen hex alone could have stood there before. A troop that
        // joined another counts as arrived, and the walk goes on with the joined troop.
        const int arrived = around.army(next);
        const bool left = around.army(at) < 0;
        if (left && arrived >= 0 && owner(level, arrived) == current) {
            rules.debug("Zug erfolgreich");
            // Over reverse iterators this shifts every entry one place back: a, b, c, d, e becomes
            // e, a, b, c, d. The oldest, now in front, is then overwritten with the hex just left.
            std::rotate(history.rbegin(), history.rbegin() + 1, history.rend());
            history[0] = q;
            q = chosenKey;
            continue;
        }
        // An attack on the target's building that the defenders survived is
        // tried again; anything else ends the pair.
        const bool retry = around.army(at) >= 0 && rules::findobject(rules, next) >= 0 &&
                           rules::canarmyenter(rules, at, next) && chosenKey == targetKey;
        if (!retry) return;
        // The position is unchanged, so the next round scores the same neighbours and comes back
        // to the target. The fifth failure ends the loop.
        ++failures;
    }
}

// Works through the pairs by path search. The list is copied to mbeweglist first, because
// walkByPath fills meigeinh with the steps of the pair in hand.
void Tfai::earmy3Click() {
    forms::Control& todo = *todo_;
    forms::Control& work = *moveList_;
    work.setLines(todo.lines());
    todo.clearLines();
    // Lives for this call only. walkByPath fills a slot when a movement class first comes up, and
    // later pairs of that class use it again.
    PathTerrains terrains;
    while (work.lineCount() >= 2) {
        showProgress("Pathfinding...");
        const std::string armyKey = work.lines().Get(0);
        const std::string targetKey = work.lines().Get(1);
        walkByPath(armyKey, targetKey, terrains);
        work.deleteLine(0);
        work.deleteLine(0);
    }
}

// Turns one pair into a list of single steps in meigeinh and has eworkmovelistClick carry them
// out. The distance field is measured towards the target, so the path is read off by descending
// from the army's hex.
void Tfai::walkByPath(const std::string& armyKey, const std::string& targetKey, PathTerrains& terrains) {
    Tfmain& game = fmain();
    GameContext& context = game.context();
    const rules::RulesContext rules = rulesContext(game);
    const LevelDocument& level = context.level;
    forms::Control& todo = *todo_;
    const MapPosition at = sections::parseCellKey(armyKey);
    const MapPosition target = sections::parseCellKey(targetKey);
    context.game.selected = at;
    context.game.target = target;
    const sections::MapDimensions map = sections::mapDimensions(level);
    if (!sections::onMap(map, at) || !sections::onMap(map, target)) {
        rules.say(kNoPath);
        return;
    }
    // For neighbours the pair is already a finished list of one step, so no search is needed.
    if (rules::isneighbour(rules, at.x, at.y, target.x, target.y)) {
        todo.setLines({armyKey, targetKey});
        rules.debug("Koordinaten liegen direkt nebeneinander");
        eworkmovelistClick();
        rules.debug("Koordinaten liegen direkt nebeneinander, Zug Durchgef\xFChrt");
        return;
    }
    const int entry = rules::findarmy(rules, at);
    // A pair whose troop is gone, or is not the current player's, moves nothing.
    if (entry < 0 || owner(level, entry) != context.game.currentPlayer) return;
    const std::string type = level.Get(entry + army::kType);
    if (type.size() != 3) {
        rules.say("Prozedur earmy3: Fehler: " + type + " ist keine g\xFCltige Einheit");
        return;
    }
    const LineStore& units = rules.tables.figuresconfig;
    rules::PathRequest request;
    request.army = at;
    request.target = target;
    // The class is used as an index into the five slots of PathTerrains, so a number outside the
    // range is brought to the nearest end: 7 becomes 4.
    request.movementClass = static_cast<int>(
        std::clamp<std::int64_t>(numberAt(units, std::int64_t{findUnit(units, type)} + unit::kMovementClass,
                                          shownFileName(tablefile::kFiguresConfig)),
                                 0, 4));
    rules.debug("Einheitstyp: " + type);
    rules.debug("Entfernungs Array vorbereitet");
    // Takes in every army, the walking one too; request.army and request.target name the two ends
    // of the path.
    for (const int a : entryLines(level, rules::armysection(rules)))
        request.blocked.push_back(sections::parseCellKey(level.Get(a)));
    rules.debug("Felder mit anderen Einheiten gesperrt");
    for (const int o : entryLines(level, rules::objectssection(rules))) {
        // Own buildings stay open to the path. Those without a valid owner are blocked like
        // foreign ones, since owner() gives -1 for them.
        if (owner(level, o) == context.game.currentPlayer) continue;
        const MapPosition cell = sections::parseCellKey(level.Get(o));
        request.blocked.push_back(cell);
        // The entry names only one hex of such a building, so the other two are worked out from it
        // and blocked as well.
        if (rules::coversThreeHexes(rules.tables.objconfig, level.Get(o + object::kType))) {
            const rules::BuildingHexes hexes = rules::buildingHexes(cell);
            request.blocked.push_back(hexes.above);
            request.blocked.push_back(hexes.upperRight);
        }
    }
    rules.debug("Felder mit fremden Geb\xE4uden gesperrt");
    // A reference into the caller's array, so a terrain built here is kept for the following
    // pairs. The blocked hexes are not part of it: they travel in the request, because troops move
    // between two pairs.
    std::optional<rules::SearchTerrain>& terrain = terrains[static_cast<std::size_t>(request.movementClass)];
    if (!terrain)
        terrain.emplace(map.cellsPerRow(), map.gridRows(), context.game.movementTables,
                        request.movementClass);
    rules::DistanceField field = terrain->prepare(request);
    rules.debug("Felder mit falschem Untergrund gesperrt");
    // The walk only descends from the army's cell, so the search may stop
    // once that cell is settled; the debug view shows the whole field.
    terrain->search(field, rules.options.debug ? std::nullopt : std::optional(at));
    // The cost of the way from the army's hex to the target. Values from kArmyUnreached upwards
    // mean that the search did not get to the army.
    const std::uint16_t total = field.at(at);
    if (rules.options.debug) {
        rules.debug(total >= rules::DistanceField::kArmyUnreached
                        ? std::string(kNoPath)
                        : "Bester Weg: " + text::intToStr(total) + " Punkte");
        rules.debug("Nichts, was weiter optimiert werden kann");
        for (std::int64_t y = -1; y <= map.gridRows(); ++y) {
            std::string row;
            for (std::int64_t x = -1; x <= map.cellsPerRow() + 1; ++x)
                row += ";" + text::zeropad(field.at({x, y}), 5);
            rules.debug(row);
        }
        rules.debug(text::intToStr(total) + " ben\xF6tigt Bewegungspunkte");
    }
    // eworkmovelistClick carries out whatever the list holds, so it must be empty before the steps
    // are added, and it stays empty when there is no path.
    todo.clearLines();
    if (total >= rules::DistanceField::kArmyUnreached) {
        rules.say(kNoPath);
        return;
    }
    const std::int64_t points = sections::entryNumber(level, entry, army::kMovementPoints);
    // The troop's movement points and kMaxPathSteps go along as limits of the walk. Every step is
    // written as a full pair, so a way A, B, C gives the four lines A, B, B, C.
    for (const rules::PathStep& step :
         rules::walkField(field, context.game.movementTables, at, target, points, kMaxPathSteps)) {
        todo.addLine(LevelDocument::CellKey(step.from.x, step.from.y));
        todo.addLine(LevelDocument::CellKey(step.to.x, step.to.y));
    }
    showProgress("Bewege...");
    eworkmovelistClick();
}

// Uses up meigeinh from the top, pair by pair, with the same dialog operations as issueMove. It
// checks the troop and the direction itself, because a pair may name a hex whose troop is gone or
// a target that is no neighbour.
void Tfai::eworkmovelistClick() {
    Tfmain& game = fmain();
    GameContext& context = game.context();
    const rules::RulesContext rules = rulesContext(game);
    forms::Control& moves = *todo_;
    forms::Control& dialog = troopDialog_;
    const int top = dialog.top();
    // The number of the last point reached, for the error message. It is not reset between pairs,
    // so an error while a key is being read reports 0 for the first pair and 6 for a later one.
    int stage = 0;
    try {
        while (moves.lineCount() > 0) {
            const std::string from = moves.lines().Get(0);
            const std::string to = moves.lineCount() > 1 ? moves.lines().Get(1) : std::string();
            // The positions count from 1: in a key shaped like [07-12] the column is taken from
            // places 2 and 3 and the row from places 5 and 6.
            const std::string fromX = text::copy(from, 2, 2);
            const std::string fromY = text::copy(from, 5, 2);
            const MapPosition start{text::strToInt(fromX), text::strToInt(fromY)};
            const MapPosition end = sections::parseCellKey(to);
            stage = 1;
            // Stays -1 when none of the six steps leads from start to end. The pair is then
            // reported and not moved.
            int direction = -1;
            for (std::size_t r = 0; r < kDirections.size() && direction < 0; ++r)
                if (rules::stepdirection(rules, kDirections[r].dx, kDirections[r].dy, start) == end)
                    direction = static_cast<int>(r);
            context.game.selected = start;
            context.game.troopSelected = context.level.FindEntry(rules::armysection(rules) + 1, from) >= 0;
            stage = 2;
            game.call("etruppeClick");
            stage = 3;
            // Asked again after etruppeClick, since the operation works on the same game state.
            // Without a selected troop the pair passes without a message.
            if (context.game.troopSelected) {
                forms::Control& slider = troopCount_;
                slider.setPosition(slider.max());
                if (direction < 0) {
                    const std::string where = "[" + fromX + "-" + fromY + "]->" + to;
                    rules.say("Es ist ein Fehler bei der Bewegung aufgetreten, falsche Koordinaten, " +
                              where);
                    debugList_.addLine("Koordinaten: " + where);
                } else {
                    directionButtons_[static_cast<std::size_t>(direction)]->setChecked(true);
                    stage = 4;
                    game.call("eaufteilenClick");
                    stage = 5;
                }
            }
            // Called for every pair, also when nothing was moved, so the dialog is closed before
            // the next pair opens it.
            game.call("ok12Click");
            stage = 6;
            moves.deleteLine(0);
            // After the first deletion an odd count means that the target's line is still there: 4
            // lines become 3 and then 2. A single line leaves 0, and no second deletion is tried.
            if (moves.lineCount() % 2 == 1) moves.deleteLine(0);
        }
    } catch (const VallornError&) {
        // The remaining steps are dropped, as they start from hexes the troop may not have
        // reached. The error stops here, so the computer's turn goes on with its next action.
        rules.say("Fehler in Bewegungsroutine, Fehlerposition:" + text::intToStr(stage));
        dialog.setTop(top);
        moves.clearLines();
        return;
    }
    dialog.setTop(top);
}

} // namespace vallorn::game

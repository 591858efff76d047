// SPDX-License-Identifier: GPL-2.0-or-later
// The computer player: its operations, the turn driver, the strength ranking
// and the target choice. The army walkers are in walkers.cpp.
#include "game/fai/tfai.h"

#include "game/fai/turn_fault.h"
#include "game/fai/walkers.h"

#include "data/checked_math.h"
#include "data/map_tables.h"
#include "forms/program.h"
#include "game/fmain/panel_table.h"
#include "game/fmain/rules_access.h"
#include "game/fmain/tfmain.h"
#include "game/rules/document_lookups.h"
#include "game/rules/hex_geometry.h"
#include "game/rules/path_search.h"
#include "game/rules/strength_rules.h"
#include "game/rules/target_choice.h"
#include "game/rules/unit_terrain_rules.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vallorn::game {

using forms::ControlKind;
using sections::MapPosition;
namespace army = sections::army;
namespace object = sections::object;

namespace {

using ai::entryLines;
using ai::owner;

// A pixel position below the visible area. estartaiClick gives it to the computer's dialogs as
// their top for the length of a turn, so they can be opened and operated without being seen.
constexpr int kOutOfSight = 10000;
// Checked once, when a turn starts, so the memo may grow past this during the turn. The message
// added after clearing spells out the same number and has to be changed with it.
constexpr int kDebugMemoLimit = 800;

constexpr const char* kTurn = "Computer Zug...";

// The target choice of one army pair by pair, in order, with the debug lines
// of every score.
std::optional<int> chooseShowingScores(const rules::RulesContext& rules, const rules::TargetChoice& choice,
                                       const rules::ChoosingArmy& army, const std::vector<std::string>& keys,
                                       const std::string& self) {
    // Only a score above -1000 counts, so the result is empty when every candidate scores -1000 or
    // less, or when there are none.
    std::int64_t max = -1000;
    std::optional<int> best;
    // One running number covers both lists, armies first and then objects: with 3 armies, the
    // first object is number 3. The caller hands the number to choice.candidate, so both loops
    // must count every entry, also those that lose.
    int index = 0;
    for (const rules::TargetCandidate& b : choice.armies()) {
        const std::string& key = keys[static_cast<std::size_t>(b.key)];
        rules.debug("Distand " + text::intToStr(rules::hexdistance(army.at, b.at)) + " " + self + ";" + key);
        const std::int64_t score = choice.armyScore(army, b);
        rules.debug("Einheitenziel: " + key + " Punkte: " + text::intToStr(score));
        // The strict comparison keeps the earliest of equal scores, so an army wins over an object
        // with the same score.
        if (score > max) {
            max = score;
            best = index;
        }
        ++index;
    }
    rules.debug("Beginne mit Objekten");
    for (const rules::TargetCandidate& o : choice.objects()) {
        const std::int64_t score = choice.objectScore(army, o);
        rules.debug("Objektziel: " + keys[static_cast<std::size_t>(o.key)] +
                    " Punkte: " + text::intToStr(score));
        if (score > max) {
            max = score;
            best = index;
        }
        ++index;
    }
    return best;
}

} // namespace

namespace {
// The constructor's initialisers call this to bind references, so the game window must already be
// registered with the program when Tfai is built.
Tfmain& gameWindow(forms::Program& program) {
    auto* form = dynamic_cast<Tfmain*>(&program.form("fmain"));
    if (form == nullptr) throw std::logic_error("the game window fmain is missing");
    return *form;
}
} // namespace

// References cannot be bound later, so the game window's controls are looked up in the initialiser
// list; the two bind calls then fill the pointer members. The operations and states registered
// below capture this, so the form must stay at its address for as long as they can be called.
Tfai::Tfai(forms::Program& program)
    : Form(program, "fai", "Tfai"), message_(gameWindow(program).control("lmess")),
      debugList_(gameWindow(program).control("mdebug")), map_(gameWindow(program).control("iland")),
      troopDialog_(gameWindow(program).control("xeinh")),
      troopCount_(gameWindow(program).control("seinhzahl")) {
    bindDirectionButtons(gameWindow(program));
    bindEconomyControls(gameWindow(program));
    setCaption("Artifical intelegence");
    setBounds(240, 160, 480, 360);
    for (const char* button : {"estartai", "eenemyplayer", "earmy1", "etodo", "earmy2", "earmy3",
                               "eworkmovelist", "ediplomacy", "eforschung", "objects"})
        add(ControlKind::Button, button).setCaption(button).hide();
    // The two memos are the channel between the operations. etodoClick writes army and target keys
    // into meigeinh as line pairs; earmy3Click moves them to mbeweglist and uses meigeinh again
    // for the single steps of each path.
    todo_ = &add(ControlKind::Memo, "meigeinh").setBounds(8, 8, 220, 300);
    moveList_ = &add(ControlKind::Memo, "mbeweglist").setBounds(240, 8, 220, 300);

    addOperation("estartaiClick",
                 "plays the current computer player's whole turn and ends it with erbeendenClick, also "
                 "after an error",
                 [this] { estartaiClick(); });
    addOperation("eenemyplayerClick",
                 "computer player: ranks the players by strength (own strength, the weakest other player)",
                 [this] { eenemyplayerClick(); });
    addOperation("etodoClick", "computer player: chooses a target for every own army, writes meigeinh",
                 [this] { etodoClick(); });
    addOperation("earmy1Click",
                 "computer player: free moves of armies that have not moved (out of towns, onto own troops)",
                 [this] { earmy1Click(); });
    addOperation("earmy2Click",
                 "walks the armies of meigeinh towards their targets, greedily or by the path search",
                 [this] { earmy2Click(); });
    addOperation("earmy3Click", "walks the armies of meigeinh towards their targets by the path search",
                 [this] { earmy3Click(); });
    addOperation("eworkmovelistClick",
                 "carries out the single steps listed in meigeinh through the troop dialog",
                 [this] { eworkmovelistClick(); });
    addOperation("ediplomacyClick",
                 "computer player: allies with every computer player and with the humans allied with it",
                 [this] { ediplomacyClick(); });
    addOperation("eforschungClick", "computer player: researches its goal technology first, then at random",
                 [this] { eforschungClick(); });
    addOperation("objectsClick",
                 "computer player: trains the best rated troop and builds the best rated extension in each "
                 "of its towns",
                 [this] { objectsClick(); });
    addState("ownStrength", [this] { return text::intToStr(ownStrength_); });
    addState("loplayer", [this] { return text::intToStr(loplayer_); });
}

Tfmain& Tfai::fmain() {
    return gameWindow(program());
}

// The repaint follows each caption at once, because the whole computer turn runs inside one call
// of estartaiClick.
void Tfai::showProgress(const std::string& text) {
    message_.setCaption(text);
    fmain().repaint();
}

// Sets the window up for an unseen turn, runs playTurn, puts the window back, and only then
// reports an error, redraws and passes the turn on.
void Tfai::estartaiClick() {
    Tfmain& game = fmain();
    GameContext& context = game.context();
    // walkGreedily breaks ties between equal directions with random numbers, so the same position
    // need not be played the same way twice.
    program().platform().randomSeedFromClock();
    // holdIfDrawn reads this flag to tell the computer's own turn from a human's distant move
    // order, which uses the same walkers.
    context.game.aiRunning = true;
    forms::Control& debugMemo = debugList_;
    if (currentOptions(game).debug && debugMemo.lineCount() > kDebugMemoLimit) {
        debugMemo.clearLines();
        debugMemo.addLine("Debug Meldungen");
        debugMemo.addLine("Liste wurde geleert, da mehr als 800 Eintr\xE4ge");
    }
    // The dialogs the computer player opens are moved out of sight while it plays.
    std::vector<std::pair<forms::Control*, int>> tops;
    // Each panel is remembered with its own top, since the panels stand at different heights and
    // restore has to return each one to its place.
    for (const PanelDescription& panel : panelDescriptions()) {
        if (!panel.hidesForComputer) continue;
        forms::Control& box = game.control(panel.name);
        tops.emplace_back(&box, box.top());
        box.setTop(kOutOfSight);
    }
    const rules::Options options = currentOptions(game);
    // Without the option, drawing after each troop action is switched off for this turn. The map
    // can then be out of date at the end, which the efullfigrendClick call below makes up for.
    context.view.drawAfterTroopAction = options.showComputerMoves;

    // Whatever happens inside, the dialogs come back, the panels the turn
    // opened close and the flag is cleared.
    const auto restore = [&] {
        // Visibility has to be read before hide() changes it. A panel still open here was not
        // closed by its own operation, so the menu and the map input are switched on again in its
        // place.
        bool anyOpen = false;
        for (const auto& [box, top] : tops) {
            anyOpen = anyOpen || box->visible();
            box->hide();
            box->setTop(top);
        }
        if (anyOpen) {
            game.control("xgmenu").setEnabled(true);
            context.view.mapInputEnabled = true;
        }
        context.view.drawAfterTroopAction = true;
        context.game.aiRunning = false;
    };
    // The error text is kept until restore has run, so the report appears with the dialogs back in
    // position and aiRunning cleared.
    std::optional<std::string> fault;
    try {
        playTurn();
    } catch (const VallornError& e) {
        // A VallornError ends only the computer's actions, and the game goes on below. Any other
        // exception is passed on after restore, so neither the report nor erbeendenClick runs for
        // it.
        fault = e.what();
    } catch (...) {
        restore();
        throw; // a slip in our code: reported as an internal error
    }
    restore();
    const bool failed = fault.has_value();
    if (failed)
        reportComputerTurnFault(*fault, context.game.shownComputerFaults, program().platform(), debugMemo);
    // A broken turn is redrawn whatever the options say. Otherwise the redraw is needed only if
    // the moves were not shown, no redraw after the round is set, and playTurn got past its
    // strength check.
    if (failed || (!options.showComputerMoves && !options.redrawAfterRound && ownStrength_ >= 0)) {
        try {
            game.call("efullfigrendClick");
        } catch (const VallornError& e) {
            // The turn still passes on; the player is told what could not be drawn.
            program().platform().showError(e.what());
        }
    }
    // Stands last so that the next player starts with the flag cleared and the dialogs in place. A
    // failed redraw does not keep it from being called.
    game.call("erbeendenClick");
}

// The order matters: alliances come first because etodoClick sorts friend from foe by them, and
// the ranking sets loplayer_ for the target choice. Targets are chosen and walked twice, so the
// second round works from the positions and movement points the first one left.
void Tfai::playTurn() {
    ediplomacyClick();
    eenemyplayerClick();
    // A negative strength ends the turn here, after diplomacy and ranking. The ranking also passes
    // over players with such a strength when it looks for the weakest.
    if (ownStrength_ < 0) return;
    eforschungClick();
    showProgress(kTurn);
    earmy1Click();
    showProgress(kTurn);
    objectsClick();
    etodoClick();
    earmy2Click();
    etodoClick();
    earmy2Click();
    showProgress(kTurn);
}

// Finds everything in one pass over the players. With strengths 40, -1, 25 and 60 for players 1 to
// 4 and player 3 to move, ownStrength_ becomes 25 and loplayer_ 1; player 4 is the strongest,
// which only the debug line uses.
void Tfai::eenemyplayerClick() {
    Tfmain& game = fmain();
    const rules::RulesContext rules = rulesContext(game);
    const int current = game.context().game.currentPlayer;
    // Stays 0 when no other player has a strength of at least 0; etodoClick then passes 0 to the
    // target choice.
    loplayer_ = 0;
    ownStrength_ = 0;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = 0;
    int strongest = 0;
    const rules::PlayerStrengths strengths(rules);
    for (int p = 1; p <= sections::kPlayerCount; ++p) {
        const std::int64_t s = strengths.of(p);
        if (p == current) ownStrength_ = s;
        if (s > highest) {
            highest = s;
            strongest = p;
        }
        // The strict comparison leaves the lower player number in place when two players are
        // equally weak.
        if (s < lowest && s >= 0 && p != current) {
            lowest = s;
            loplayer_ = p;
        }
    }
    rules.debug("Hiplayer: " + text::intToStr(strongest) + " mit " + text::intToStr(highest) +
                " Punkten; Loplayer: " + text::intToStr(loplayer_) + " mit " + text::intToStr(lowest) +
                " Punkten; Selbst: " + text::intToStr(ownStrength_) + " Punkte");
}

// Reads all armies and objects first, then lets each own army choose in document order. Nothing is
// moved here: the result is the list in meigeinh, and an army with nothing better than its own
// position is left out of it.
void Tfai::etodoClick() {
    Tfmain& game = fmain();
    const rules::RulesContext rules = rulesContext(game);
    const LevelDocument& level = game.context().level;
    const int current = game.context().game.currentPlayer;
    forms::Control& todo = *todo_;
    showProgress("Computer Zug... --");
    todo.clearLines();
    static constexpr const char* kSigns[] = {"--", "\\", "|", "/"};

    // The choice reads the document and changes nothing: every entry is read
    // once, not once per pair, and every key is given a number once.
    std::unordered_map<std::string, int> keyNumbers;
    std::vector<std::string> keys;
    // The number offered is the size of keys before the insertion, so it is also the key's index
    // there. Keys A, B, A get 0, 1, 0, and an army and an object on the same hex share one number.
    const auto keyNumber = [&](const std::string& key) {
        const auto [found, added] = keyNumbers.emplace(key, static_cast<int>(keys.size()));
        if (added) keys.push_back(key);
        return found->second;
    };
    // The line number stays valid only because this operation does not rewrite the level while it
    // runs.
    struct OwnArmy {
        int line;
        int key;
        rules::TargetCandidate candidate;
    };
    // Indexed directly by player number, so slot 0 is unused and stays false.
    std::array<bool, sections::kPlayerCount + 1> allied{};
    for (int q = 1; q <= sections::kPlayerCount; ++q)
        allied[static_cast<std::size_t>(q)] = rules::isallied(rules, current, q);
    // An owner outside the player numbers, such as the -1 that owner() gives for text that is no
    // number, is no ally and therefore counts as hostile. The range test also keeps such values
    // from indexing the array.
    const auto hostile = [&](std::int64_t other) {
        const bool ally =
            other >= 1 && other <= sections::kPlayerCount && allied[static_cast<std::size_t>(other)];
        return other != current && !ally;
    };
    std::vector<OwnArmy> own;
    std::vector<rules::TargetCandidate> hostileArmies;
    std::unordered_set<int> armyKeys;
    for (const int a : entryLines(level, rules::armysection(rules))) {
        const int key = keyNumber(level.Get(a));
        rules::TargetCandidate c{sections::parseCellKey(level.Get(a)), owner(level, a), key};
        c.strength = rules::troopstrength(rules, level.Get(a + army::kType),
                                          sections::entryNumber(level, a, army::kUnits));
        // Takes in the armies of all players, allies too, and must be complete before the objects
        // are read, because their occupied mark is looked up here.
        armyKeys.insert(key);
        if (c.owner == current) own.push_back({a, key, c});
        if (hostile(c.owner)) hostileArmies.push_back(c);
    }
    std::vector<rules::TargetCandidate> hostileObjects;
    for (const int o : entryLines(level, rules::objectssection(rules))) {
        const int key = keyNumber(level.Get(o));
        rules::TargetCandidate c{sections::parseCellKey(level.Get(o)), owner(level, o), key};
        c.occupied = armyKeys.count(key) != 0;
        if (hostile(c.owner)) hostileObjects.push_back(c);
    }
    // The two lists are moved into the choice and are not to be used afterwards. The number of
    // keys is fixed at this point, so no key may be numbered after it.
    rules::TargetChoice choice(std::move(hostileArmies), std::move(hostileObjects),
                               static_cast<int>(keys.size()), loplayer_);
    // The debug lines are many; they are only built when they are shown.
    const bool debugging = rules.options.debug;
    for (const OwnArmy& a : own) {
        // The counter is a member, so the sign turns on from where the last call stopped.
        activity_ = (activity_ + 1) % 4;
        showProgress(std::string("Computer Zug... ") + kSigns[activity_]);
        const std::int64_t points = sections::entryNumber(level, a.line, army::kMovementPoints);
        const rules::ChoosingArmy chooser{a.candidate.at, a.candidate.strength, checked::mul(points, 8)};
        // Both branches have to arrive at the same target, or ticking the debug option would
        // change how the computer plays.
        const std::optional<int> target =
            debugging
                ? chooseShowingScores(rules, choice, chooser, keys, keys[static_cast<std::size_t>(a.key)])
                : choice.choose(chooser);
        const std::string& self = keys[static_cast<std::size_t>(a.key)];
        // No target is treated as the army's own position, which the comparison below then drops,
        // as it does a target on the army's own hex.
        const std::string& best =
            target ? keys[static_cast<std::size_t>(choice.candidate(*target).key)] : self;
        rules.debug("Welche Position ist besser? " + self + ";" + best);
        if (best != self) {
            todo.addLine(self);
            todo.addLine(best);
            // The choice learns of this target before the next army is asked, so the order of the
            // armies in the document can influence the result.
            choice.countChoice(choice.candidate(*target).key);
        }
    }
    // The list as one text: its first line follows the caption.
    const LineStore& result = todo.lines();
    rules.debug("Bewegungs Resultat: " + (result.Count() > 0 ? result.Get(0) : std::string()));
    for (int i = 1; i < result.Count(); ++i)
        rules.debug(result.Get(i));
    showProgress(kTurn);
}

} // namespace vallorn::game

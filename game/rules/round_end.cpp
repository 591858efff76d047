// SPDX-License-Identifier: GPL-2.0-or-later
// Income, living players, goals and the score of the statistics.
#include "game/rules/round_end.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/map_tables.h"
#include "data/startup_files.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "game/rules/document_lookups.h"
#include "text/delphi.h"
#include "text/errors.h"
#include "text/same_text.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vallorn::rules {

namespace object = sections::object;
namespace player = sections::player;
namespace winlevel = sections::winlevel;

GameSections GameSections::find(const LevelDocument& doc) {
    // Made once: every turn and round end asks for the same headers.
    static const std::vector<std::string> headers = [] {
        std::vector<std::string> all{
            std::string(sections::kObjects),     std::string(sections::kArmy),
            std::string(sections::kGameOptions), std::string(sections::kDiplomacy),
            std::string(sections::kWinLevel),    std::string(sections::kPlayerOptions),
            std::string(sections::kPlayerColors)};
        for (int n = 1; n <= kPlayers; ++n)
            all.push_back(sections::playerHeader(n));
        for (int n = 1; n <= kPlayers; ++n)
            all.push_back(sections::pointsHeader(n));
        return all;
    }();
    const std::vector<int> found = doc.FindSections(headers);
    GameSections s;
    s.objects = found[0];
    s.army = found[1];
    s.gameOptions = found[2];
    s.diplomacy = found[3];
    s.winLevel = found[4];
    s.playerOptions = found[5];
    s.playerColors = found[6];
    constexpr std::size_t kFirstPlayer = 7;
    for (std::size_t n = 0; n < kPlayers; ++n) {
        s.players[n] = found[kFirstPlayer + n];
        s.points[n] = found[kFirstPlayer + kPlayers + n];
    }
    return s;
}

std::int64_t numberBelow(const LevelDocument& doc, int section, std::int64_t k) {
    return withPlace([&] { return placeText(lineBelow(doc, section, 0), {}, k); },
                     [&] { return text::strToInt(lineBelow(doc, section, k)); });
}

const std::string& lineBelow(const LevelDocument& doc, int section, std::int64_t k) {
    static const std::string empty;
    if (section < 0 || section >= doc.Count() || k < 0 || k >= doc.Count() - section) return empty;
    return doc.Get(section + static_cast<int>(k));
}

namespace {
constexpr std::string_view kObjectSettingsFile = shownFileName(tablefile::kObjectSettings);

// What a line past the end of the document reads.
const std::string kNoLine;

// Line key + k of an entry; "" past the end of the document. In place of
// sections::entryLine where a walk reads every entry.
const std::string& entryLineAt(LineView lines, std::size_t key, std::size_t k) {
    return key + k < lines.size() ? lines[key + k] : kNoLine;
}

// text::tryStrToInt with the one digit the game writes read directly: the
// round end reads the owner and the kind of every entry.
bool readNumber(const std::string& line, std::int64_t& value) {
    if (line.size() == 1 && line[0] >= '0' && line[0] <= '9') {
        value = line[0] - '0';
        return true;
    }
    return text::tryStrToInt(line, value);
}

// Line +k of the entry whose key is at `key`, read as readNumber reads it;
// when it is no number, the ConversionError names the entry and the line
// (sections::entryNumber).
std::int64_t entryNumberAt(const LevelDocument& doc, LineView lines, std::size_t key, int k) {
    std::int64_t value = 0;
    if (!readNumber(entryLineAt(lines, key, static_cast<std::size_t>(k)), value))
        return sections::entryNumber(doc, static_cast<int>(key), k);
    return value;
}

// The owner on `line` as entryOwner reads it; false when the line is no number.
bool readOwner(const std::string& line, int& owner) {
    std::int64_t value = 0;
    if (!readNumber(line, value)) return false;
    owner = value >= 1 && value <= kPlayers ? static_cast<int>(value) : 0;
    return true;
}

// Calls visit(i) for the key line i of every entry of the section whose
// header is at `section`, the entries LevelDocument::ForEachEntry finds. The
// walks of the round end pass tens of thousands of lines: a line's length
// alone passes over the values of an entry and tells "##", without reading
// its text.
template <typename Visit> void forEachEntryKey(LineView lines, int section, Visit visit) {
    if (section < 0) return;
    const std::size_t count = lines.size();
    for (std::size_t i = static_cast<std::size_t>(section) + 1; i < count; ++i) {
        const std::string& line = lines[i];
        if (line.size() < sections::kPositionKeyLength) {
            if (line.size() == 2 && line[0] == '#' && line[1] == '#') return;
            continue;
        }
        if (line[0] == '[') visit(i);
    }
}

// Marks in `alive` the owner of every entry of the section at `section`.
// ConversionError for an owner that is no number, as entryOwner.
void markOwners(const LevelDocument& doc, int section, std::string& alive) {
    const LineView lines = doc.lines();
    forEachEntryKey(lines, section, [&](std::size_t i) {
        int owner = 0;
        if (!readOwner(entryLineAt(lines, i, object::kOwner), owner)) entryOwner(doc, static_cast<int>(i));
        if (owner != 0) alive[static_cast<std::size_t>(owner - 1)] = '1';
    });
}

// restoreMovementPoints, telling `troop` the key line of every troop after
// its points are restored.
template <typename Troop> void restoreArmy(const RulesContext& ctx, int army, Troop troop) {
    const LineStore& units = ctx.tables.figuresconfig;
    std::optional<std::int64_t> bonus; // read when a troop first needs it
    // Each unit type's full points and the points of a rested troop, worked
    // out once: thousands of troops share a few types, so a short list
    // searched from the last type found beats hashing the type of every troop.
    struct FullPoints {
        std::string type;
        std::int64_t value;
        std::string text; // written back with the three digits of the unit table's field
        std::optional<std::int64_t> rested;
        std::string restedText;
    };
    std::vector<FullPoints> speeds;
    std::size_t last = 0;
    // Read in place, written through Put: rewriting the points moves no line,
    // so section look-ups and the drawing list keep what they know.
    LevelDocument& level = ctx.level;
    const LineView lines = level.lines();
    forEachEntryKey(lines, army, [&](std::size_t i) {
        const std::string& type = entryLineAt(lines, i, sections::army::kType);
        if (last >= speeds.size() || !text::sameText(speeds[last].type, type)) {
            last = 0;
            while (last < speeds.size() && !text::sameText(speeds[last].type, type))
                ++last;
            if (last == speeds.size()) {
                const std::int64_t value = unitStats(units, type).speed;
                speeds.push_back({type, value, text::zeropad(value, 3), std::nullopt, {}});
            }
        }
        FullPoints& speed = speeds[last];
        const std::int64_t fullPoints = speed.value;
        // A line past the end reads "", which is no number.
        const std::size_t pointsLine = i + sections::army::kMovementPoints;
        std::int64_t points = entryNumberAt(level, lines, i, sections::army::kMovementPoints);
        if (points == fullPoints) {
            if (!speed.rested) {
                if (!bonus)
                    bonus = numberAt(ctx.tables.uniconf, uniconf::kRestedMovementPercent,
                                     shownFileName(tablefile::kUniconf));
                speed.rested = checked::mul(checked::add(*bonus, 100), fullPoints) / 100;
                speed.restedText = text::intToStr(*speed.rested);
            }
            points = *speed.rested;
            level.Put(static_cast<int>(pointsLine), speed.restedText);
        }
        if (points < fullPoints) level.Put(static_cast<int>(pointsLine), speed.text);
        troop(i);
    });
}

// Writes the alive flags as a fresh line of "[game-options]", when it exists.
std::string writeLivingPlayers(const RulesContext& ctx, const GameSections& s, std::string alive) {
    if (s.gameOptions < ctx.level.Count())
        ctx.level.Put(s.gameOptions + sections::gameoptions::kPlayersAlive, alive);
    return alive;
}
} // namespace

int entryOwner(const LevelDocument& doc, int keyIndex) {
    const std::string& line = sections::entryLine(doc, keyIndex, object::kOwner);
    int owner = 0;
    if (!readOwner(line, owner))
        sections::entryNumber(doc, keyIndex, object::kOwner); // throws, naming the entry
    return owner;
}

std::array<Takings, kPlayers> buildingIncome(const RulesContext& ctx, const GameSections& s) {
    std::array<Takings, kPlayers> income{};
    const LevelDocument& doc = ctx.level;
    const LineView lines = doc.lines();
    const SettlementReckoner reckon(ctx.tables.citytec, ctx.tables.uniconf);
    forEachEntryKey(lines, s.objects, [&](std::size_t key) {
        int owner = 0;
        if (!readOwner(entryLineAt(lines, key, object::kOwner), owner))
            entryOwner(doc, static_cast<int>(key));
        if (owner == 0) return;
        Takings& account = income[static_cast<std::size_t>(owner - 1)];
        const std::int64_t type = entryNumberAt(doc, lines, key, object::kType);
        if (type == object::kVillage || type == object::kCity) {
            const std::string& extensions = entryLineAt(lines, key, object::kExtensions);
            const SettlementOutput output =
                reckon(entryNumberAt(doc, lines, key, object::kInhabitants), extensions);
            if (ctx.options.debug) {
                for (const std::string& listed : sections::parseExtensionList(extensions))
                    ctx.debug("Werte der Erweiterung [" + listed + "] werden addiert");
                ctx.debug("Berechnungen der Resourcen und Tecpunkte erfolgreich, nun anzeigen gop: " +
                          text::intToStr(output.goldPercent));
            }
            account.gold = checked::add(account.gold, output.gold);
            account.mana = checked::add(account.mana, output.mana);
            account.research = checked::add(account.research, output.research);
        } else if (type == object::kGoldMine || type == object::kManaSource) {
            const int record = findBuildingSettings(ctx.tables.obset, type);
            account.gold =
                checked::add(account.gold, numberAt(ctx.tables.obset, record + objsettings::kGoldProduction,
                                                    kObjectSettingsFile));
            account.mana =
                checked::add(account.mana, numberAt(ctx.tables.obset, record + objsettings::kManaProduction,
                                                    kObjectSettingsFile));
        }
    });
    return income;
}

void payRoundIncome(const RulesContext& ctx) {
    payRoundIncome(ctx, GameSections::find(ctx.level));
}

void payRoundIncome(const RulesContext& ctx, const GameSections& s) {
    const std::array<Takings, kPlayers> income = buildingIncome(ctx, s);
    LevelDocument& doc = ctx.level;
    std::array<Takings, kPlayers> paid{};
    for (std::size_t n = 0; n < kPlayers; ++n) {
        const int section = s.players[n];
        const auto number = [&](int k) { return numberBelow(doc, section, k); };
        paid[n].gold =
            checked::add(checked::add(number(player::kGold), income[n].gold), number(player::kGoldPerRound));
        paid[n].mana =
            checked::add(checked::add(number(player::kMana), income[n].mana), number(player::kManaPerRound));
        paid[n].research = checked::add(number(player::kResearchPoints), income[n].research);
    }
    for (std::size_t n = 0; n < kPlayers; ++n) {
        const int section = s.players[n];
        doc.Put(section + player::kGold, text::intToStr(paid[n].gold));
        doc.Put(section + player::kMana, text::intToStr(paid[n].mana));
        doc.Put(section + player::kResearchPoints, text::intToStr(paid[n].research));
    }
}

std::string livingPlayers(const LevelDocument& doc, const GameSections& s) {
    std::string alive(kPlayers, '0');
    markOwners(doc, s.objects, alive);
    markOwners(doc, s.army, alive);
    return alive;
}

void restoreMovementPoints(const RulesContext& ctx) {
    restoreMovementPoints(ctx, armysection(ctx));
}

void restoreMovementPoints(const RulesContext& ctx, int army) {
    restoreArmy(ctx, army, [](std::size_t) {});
}

std::string restoreMovementPointsAndMarkLiving(const RulesContext& ctx, const GameSections& s) {
    std::string alive(kPlayers, '0');
    // A troop's owner that is no number is told after every troop has its
    // points back and after the buildings, as the two steps one after the
    // other would tell it.
    int unreadOwner = -1;
    const LineView lines = ctx.level.lines();
    restoreArmy(ctx, s.army, [&](std::size_t i) {
        int owner = 0;
        if (!readOwner(entryLineAt(lines, i, sections::army::kOwner), owner)) {
            if (unreadOwner < 0) unreadOwner = static_cast<int>(i);
        } else if (owner != 0) {
            alive[static_cast<std::size_t>(owner - 1)] = '1';
        }
    });
    markOwners(ctx.level, s.objects, alive);
    if (unreadOwner >= 0) entryOwner(ctx.level, unreadOwner);
    return writeLivingPlayers(ctx, s, std::move(alive));
}

std::string markLivingPlayers(const RulesContext& ctx) {
    return markLivingPlayers(ctx, GameSections::find(ctx.level));
}

std::string markLivingPlayers(const RulesContext& ctx, const GameSections& s) {
    return writeLivingPlayers(ctx, s, livingPlayers(ctx.level, s));
}

WinConditions WinConditions::read(const LevelDocument& doc, const GameSections& s) {
    const auto line = [&](int k) -> const std::string& { return lineBelow(doc, s.winLevel, k); };
    const auto number = [&](int k) { return numberBelow(doc, s.winLevel, k); };
    WinConditions c;
    c.goldGoal = line(winlevel::kGoldGoalActive) == "1";
    if (c.goldGoal) c.gold = number(winlevel::kGoldGoal);
    c.manaGoal = line(winlevel::kManaGoalActive) == "1";
    if (c.manaGoal) c.mana = number(winlevel::kManaGoal);
    c.technologyGoal = line(winlevel::kTechnologyGoalActive) == "1";
    if (c.technologyGoal) c.technology = line(winlevel::kTechnologyGoal);
    c.survivorsGoal = line(winlevel::kPlayersLeftGoalActive) == "1";
    if (c.survivorsGoal) c.survivors = number(winlevel::kPlayersLeft);
    c.allianceGoal = line(winlevel::kAllianceVictory) == "1";
    c.allLivingMustMeet = line(winlevel::kAllPlayersMustMeet) != "0";
    return c;
}

GoalCheck::GoalCheck(const RulesContext& ctx, const GameSections& sections, const WinConditions& conditions,
                     std::string alive)
    : ctx_(ctx), sections_(sections), conditions_(conditions), alive_(std::move(alive)) {
    // Only the alliance goal asks for the number of players.
    if (conditions_.allianceGoal)
        playersTakingPart_ =
            numberBelow(ctx.level, sections.playerOptions, sections::playeroptions::kPlayersTakingPart);
}

std::int64_t GoalCheck::stock(int player, int line) const {
    return numberBelow(ctx_.level, sections_.players[static_cast<std::size_t>(player - 1)], line);
}

bool GoalCheck::alive(int player) const {
    return text::charAt(alive_, player) == '1';
}

int GoalCheck::livingCount() const {
    return static_cast<int>(std::count(alive_.begin(), alive_.end(), '1'));
}

bool GoalCheck::goldMet(int player) const {
    return !conditions_.goldGoal || stock(player, player::kGold) >= conditions_.gold;
}

bool GoalCheck::manaMet(int player) const {
    return !conditions_.manaGoal || stock(player, player::kMana) >= conditions_.mana;
}

bool GoalCheck::technologyMet(int player) const {
    if (!conditions_.technologyGoal) return true;
    const std::string& researched =
        lineBelow(ctx_.level, sections_.players[static_cast<std::size_t>(player - 1)], player::kTechnologies);
    return sections::technologyListContains(researched, conditions_.technology);
}

bool GoalCheck::survivorsMet() const {
    return conditions_.survivorsGoal && conditions_.survivors >= livingCount();
}

bool GoalCheck::allianceMet(int player) const {
    if (!conditions_.allianceGoal || playersTakingPart_ <= 1) return false;
    const std::string& own = lineBelow(ctx_.level, sections_.diplomacy, player);
    const int last = static_cast<int>(std::min<std::int64_t>(playersTakingPart_, kPlayers));
    for (int other = 1; other <= last; ++other) {
        if (!alive(other)) continue;
        const std::string& row = lineBelow(ctx_.level, sections_.diplomacy, other);
        if (text::charAt(row, player) != '1' || text::charAt(own, other) != '1') return false;
    }
    return true;
}

bool GoalCheck::playerGoalMet(int player) const {
    if (!conditions_.survivorsGoal && !conditions_.allianceGoal) return true;
    return survivorsMet() || allianceMet(player);
}

bool GoalCheck::allMet(int player) const {
    return goldMet(player) && manaMet(player) && technologyMet(player) && playerGoalMet(player);
}

int GoalCheck::count(int player) const {
    return int{goldMet(player)} + int{manaMet(player)} + int{technologyMet(player)} +
           int{playerGoalMet(player)};
}

std::array<PlayerStatistics, kPlayers> gameStatistics(const RulesContext& ctx) {
    const LevelDocument& doc = ctx.level;
    const GameSections s = GameSections::find(doc);
    const std::string alive = markLivingPlayers(ctx, s);
    std::array<PlayerStatistics, kPlayers> rows{};
    doc.ForEachEntry(s.objects, [&](int key) {
        const int owner = entryOwner(doc, key);
        if (owner == 0) return true;
        const std::int64_t type = sections::entryNumber(doc, key, object::kType);
        if (type != object::kVillage && type != object::kCity) return true;
        PlayerStatistics& row = rows[static_cast<std::size_t>(owner - 1)];
        row.population = checked::add(row.population, sections::entryNumber(doc, key, object::kInhabitants));
        return true;
    });
    const GoalCheck goals(ctx, s, WinConditions::read(doc, s), alive);
    for (int p = 1; p <= kPlayers; ++p) {
        PlayerStatistics& row = rows[static_cast<std::size_t>(p - 1)];
        const int section = s.players[static_cast<std::size_t>(p - 1)];
        const int points = s.points[static_cast<std::size_t>(p - 1)];
        const auto number = [&](int at, int k) { return numberBelow(doc, at, k); };
        row.name = lineBelow(doc, section, player::kName);
        row.alive = goals.alive(p);
        row.gold = number(section, player::kGold);
        row.mana = number(section, player::kMana);
        row.technologies =
            static_cast<std::int64_t>(lineBelow(doc, section, player::kTechnologies).size() / 4);
        row.battles = number(points, sections::points::kBattles);
        row.won = number(points, sections::points::kBattlesWon);
        row.lost = number(points, sections::points::kBattlesLost);
        row.goals = goals.count(p);

        std::int64_t score = row.alive ? 5000 : 0;
        score = checked::add(score, checked::mul(2, row.population));
        score =
            checked::add(score, checked::sub(checked::add(row.battles, checked::mul(2, row.won)), row.lost));
        score = checked::add(score, checked::mul(1250, row.goals));
        if (row.goals == 4) score = checked::add(score, 10000);
        score = checked::add(score, checked::mul(2, row.gold));
        score = checked::add(score, checked::mul(3, row.mana));
        score = checked::add(score, checked::mul(50, row.technologies));
        row.score = score;
    }
    return rows;
}

} // namespace vallorn::rules

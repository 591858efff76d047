// Income, living players, goals and the score of the statistics.
#include "game/rules/round_end.h"

#include "data/checked_math.h"
#include "data/economy_tables.h"
#include "data/table_lookup.h"
#include "document/sections.h"
#include "text/delphi.h"

#include <algorithm>
#include <vector>

namespace vallorn::rules {

namespace object = sections::object;
namespace player = sections::player;
namespace winlevel = sections::winlevel;

GameSections GameSections::find(const LevelDocument& doc) {
    std::vector<std::string> headers{
        std::string(sections::kObjects),     std::string(sections::kArmy),
        std::string(sections::kGameOptions), std::string(sections::kDiplomacy),
        std::string(sections::kWinLevel),    std::string(sections::kPlayerOptions),
        std::string(sections::kPlayerColors)};
    for (int n = 1; n <= kPlayers; ++n)
        headers.push_back(sections::playerHeader(n));
    for (int n = 1; n <= kPlayers; ++n)
        headers.push_back(sections::pointsHeader(n));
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

const std::string& lineBelow(const LevelDocument& doc, int section, std::int64_t k) {
    static const std::string empty;
    if (section < 0 || section >= doc.Count() || k < 0 || k >= doc.Count() - section) return empty;
    return doc.Get(section + static_cast<int>(k));
}

int entryOwner(const LevelDocument& doc, int keyIndex) {
    const std::string& line = sections::entryLine(doc, keyIndex, object::kOwner);
    // The one digit the game writes is read directly: the round end reads the
    // owner of every entry of "[objects]" and "[army]".
    const std::int64_t owner =
        line.size() == 1 && line[0] >= '0' && line[0] <= '9' ? line[0] - '0' : text::strToInt(line);
    return owner >= 1 && owner <= kPlayers ? static_cast<int>(owner) : 0;
}

std::array<Takings, kPlayers> buildingIncome(const RulesContext& ctx, const GameSections& s) {
    std::array<Takings, kPlayers> income{};
    const LevelDocument& doc = ctx.level;
    const ExtensionIndex extensionRecords(ctx.tables.citytec);
    doc.ForEachEntry(s.objects, [&](int key) {
        const int owner = entryOwner(doc, key);
        if (owner == 0) return true;
        Takings& account = income[static_cast<std::size_t>(owner - 1)];
        const std::int64_t type = text::strToInt(sections::entryLine(doc, key, object::kType));
        if (type == object::kVillage || type == object::kCity) {
            const std::string& extensions = sections::entryLine(doc, key, object::kExtensions);
            const SettlementOutput output = settlementOutput(
                ctx.tables.citytec, extensionRecords, ctx.tables.uniconf,
                text::strToInt(sections::entryLine(doc, key, object::kInhabitants)), extensions);
            if (ctx.options.debug) {
                for (const std::string& number : sections::parseExtensionList(extensions))
                    ctx.debug("Werte der Erweiterung [" + number + "] werden addiert");
                ctx.debug("Berechnungen der Resourcen und Tecpunkte erfolgreich, nun anzeigen gop: " +
                          text::intToStr(output.goldPercent));
            }
            account.gold = checked::add(account.gold, output.gold);
            account.mana = checked::add(account.mana, output.mana);
            account.research = checked::add(account.research, output.research);
        } else if (type == object::kGoldMine || type == object::kManaSource) {
            const int record = findBuildingSettings(ctx.tables.obset, type);
            account.gold =
                checked::add(account.gold, numberAt(ctx.tables.obset, record + objsettings::kGoldProduction));
            account.mana =
                checked::add(account.mana, numberAt(ctx.tables.obset, record + objsettings::kManaProduction));
        }
        return true;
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
        const auto number = [&](int k) { return text::strToInt(lineBelow(doc, section, k)); };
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
    // The entries of both sections as ForEachEntry finds them, walked in a
    // plain loop: "[army]" holds tens of thousands of lines.
    const std::vector<std::string>& lines = doc.lines();
    for (const int section : {s.objects, s.army}) {
        for (std::size_t i = static_cast<std::size_t>(section) + 1; section >= 0 && i < lines.size(); ++i) {
            const std::string& line = lines[i];
            if (line.size() == 2 && line[0] == '#' && line[1] == '#') break;
            // Eight of an entry's nine lines are values: passed over before a call.
            if (line.empty() || line.front() != '[' || !sections::isEntryKey(line)) continue;
            if (const int owner = entryOwner(doc, static_cast<int>(i)))
                alive[static_cast<std::size_t>(owner - 1)] = '1';
        }
    }
    return alive;
}

std::string markLivingPlayers(const RulesContext& ctx) {
    return markLivingPlayers(ctx, GameSections::find(ctx.level));
}

std::string markLivingPlayers(const RulesContext& ctx, const GameSections& s) {
    std::string alive = livingPlayers(ctx.level, s);
    if (s.gameOptions < ctx.level.Count())
        ctx.level.Put(s.gameOptions + sections::gameoptions::kPlayersAlive, alive);
    return alive;
}

WinConditions WinConditions::read(const LevelDocument& doc, const GameSections& s) {
    const auto line = [&](int k) -> const std::string& { return lineBelow(doc, s.winLevel, k); };
    WinConditions c;
    c.goldGoal = line(winlevel::kGoldGoalActive) == "1";
    if (c.goldGoal) c.gold = text::strToInt(line(winlevel::kGoldGoal));
    c.manaGoal = line(winlevel::kManaGoalActive) == "1";
    if (c.manaGoal) c.mana = text::strToInt(line(winlevel::kManaGoal));
    c.technologyGoal = line(winlevel::kTechnologyGoalActive) == "1";
    if (c.technologyGoal) c.technology = line(winlevel::kTechnologyGoal);
    c.survivorsGoal = line(winlevel::kPlayersLeftGoalActive) == "1";
    if (c.survivorsGoal) c.survivors = text::strToInt(line(winlevel::kPlayersLeft));
    c.allianceGoal = line(winlevel::kAllianceVictory) == "1";
    c.allLivingMustMeet = line(winlevel::kAllPlayersMustMeet) != "0";
    return c;
}

GoalCheck::GoalCheck(const RulesContext& ctx, const GameSections& sections, const WinConditions& conditions,
                     std::string alive)
    : ctx_(ctx), sections_(sections), conditions_(conditions), alive_(std::move(alive)) {
    // Only the alliance goal asks for the number of players.
    if (conditions_.allianceGoal)
        playersTakingPart_ = text::strToInt(
            lineBelow(ctx.level, sections.playerOptions, sections::playeroptions::kPlayersTakingPart));
}

std::int64_t GoalCheck::stock(int player, int line) const {
    return text::strToInt(
        lineBelow(ctx_.level, sections_.players[static_cast<std::size_t>(player - 1)], line));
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
        const std::int64_t type = text::strToInt(sections::entryLine(doc, key, object::kType));
        if (type != object::kVillage && type != object::kCity) return true;
        PlayerStatistics& row = rows[static_cast<std::size_t>(owner - 1)];
        row.population =
            checked::add(row.population, text::strToInt(sections::entryLine(doc, key, object::kInhabitants)));
        return true;
    });
    const GoalCheck goals(ctx, s, WinConditions::read(doc, s), alive);
    for (int p = 1; p <= kPlayers; ++p) {
        PlayerStatistics& row = rows[static_cast<std::size_t>(p - 1)];
        const int section = s.players[static_cast<std::size_t>(p - 1)];
        const int points = s.points[static_cast<std::size_t>(p - 1)];
        const auto number = [&](int at, int k) { return text::strToInt(lineBelow(doc, at, k)); };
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

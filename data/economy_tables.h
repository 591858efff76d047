// SPDX-License-Identifier: GPL-2.0-or-later
// The economy tables of the data folder: uniconf.dat (universal settings),
// tecno.dat and technodc.dat (technologies), citytec.dat (city extensions),
// objsettings.dat (building kinds) and mengen.dat (army size words). Readers
// go to the lines afresh on every use; nothing is parsed at load time.
#pragma once

#include "document/line_store.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vallorn {

// Lines of uniconf.dat.
namespace uniconf {
inline constexpr int kTileWidth = 0;
inline constexpr int kTileHeight = 1;
inline constexpr int kGoldMineFigure = 2;
inline constexpr int kManaSourceFigure = 3;
inline constexpr int kVillageFigure = 4;
inline constexpr int kCityFigure = 5;
inline constexpr int kResource1Name = 6;
inline constexpr int kResource2Name = 7;
inline constexpr int kAttackExperienceDivisor = 9;
inline constexpr int kDefenceExperienceDivisor = 10;
inline constexpr int kRestedMovementPercent = 11;
inline constexpr int kConditionMetText = 12;
inline constexpr int kConditionOpenText = 13;
inline constexpr int kInhabitantsPerGold = 14;
inline constexpr int kInhabitantsPerMana = 15;
inline constexpr int kInhabitantsPerResearchPoint = 16;
inline constexpr int kInhabitantsPerTrainedUnit = 17;
inline constexpr int kStartGold = 18;
inline constexpr int kStartMana = 19;
inline constexpr int kGoldPerRound = 20;
inline constexpr int kManaPerRound = 21;
inline constexpr int kStartResearchPoints = 22;
} // namespace uniconf

// What a troop's experience adds to a fight value: value + value × experience
// div the divisor on uniconf line `divisorLine` (kAttackExperienceDivisor or
// kDefenceExperienceDivisor). DataError for a divisor of 0 or a result past
// 64 bits, ConversionError when the line is not a number.
std::int64_t withExperience(const LineStore& uniconf, int divisorLine, std::int64_t value,
                            std::int64_t experience);

// The map figure of building kind 1 to 4 (uniconf lines 2 to 5); DataError for
// any other kind.
const std::string& buildingFigure(const LineStore& uniconf, std::int64_t kind);

// tecno.dat: seven lines per technology, technology k at line 7k.
namespace tecno {
inline constexpr int kNumber = 0;
inline constexpr int kName = 1;
inline constexpr int kCost = 2;
inline constexpr int kFirstPrerequisite = 3;
inline constexpr int kLines = 7;
} // namespace tecno

struct Technology {
    std::string number;
    std::string name;
    std::string cost; // converted by costPoints()
    std::array<std::string, 3> prerequisites;

    std::int64_t costPoints() const;
    // No prerequisite, or each of them in the researched technology list.
    bool researchableWith(std::string_view researched) const;
};

// Lines div 7; trailing lines are ignored.
int technologyCount(const LineStore& tecno);
// Technology k (0-based); lines past the end read "".
Technology technologyAt(const LineStore& tecno, int k);
// The technology with this number (compared as text); -1 when there is none.
int technologyIndexByNumber(const LineStore& tecno, std::string_view number);

// The lines of technodc.dat between "#" + number and the next "##" (or the
// end); empty when the block is missing.
std::vector<std::string> technologyDescription(const LineStore& technodc, std::string_view number);

// citytec.dat: fourteen lines per extension, found by their header.
namespace citytec {
inline constexpr int kName = 1;
inline constexpr int kDescription = 2;
inline constexpr int kAlsoInVillages = 3;
inline constexpr int kRequirements = 4;
inline constexpr int kGoldCost = 5;
inline constexpr int kManaCost = 6;
inline constexpr int kMinimumPopulation = 7;
inline constexpr int kGoldPercent = 8;
inline constexpr int kManaPercent = 9;
inline constexpr int kPopulationPercent = 10;
inline constexpr int kResearchPercent = 11;
inline constexpr int kMovementPercent = 12;
inline constexpr int kDefence = 13;
inline constexpr int kLines = 14;
} // namespace citytec

// A line that opens an extension record: at least five characters, first "[".
bool isExtensionHeader(std::string_view line);
// Characters 2 to 4 of a header.
std::string extensionNumber(std::string_view header);
// The header lines of all extension records, in file order.
std::vector<int> extensionRecords(const LineStore& citytec);
// The three requirement slots of an extension, unit type or similar record
// (a technology list of three entries, taken by position), as views into
// `line`: they are compared, and live no longer than the line.
std::array<std::string_view, 3> requirementSlots(std::string_view line);
// "000" always counts as met; a number is met when it stands in the town's
// extension list or the player's researched technology list.
bool requirementMet(std::string_view slot, std::string_view extensionList, std::string_view researched);

// What a village or city yields per round.
struct SettlementOutput {
    std::int64_t gold = 0;
    std::int64_t mana = 0;
    std::int64_t research = 0;
    // The sum G of the gold percentages of the extensions, as the debug trace shows it.
    std::int64_t goldPercent = 0;
};

// The records of citytec by number, for callers that reckon many settlements
// in a row (the round end): find(number) gives what findRecord(citytec,
// number) gives, the first record "[" + number + "]" or Count(), without a
// scan per extension.
class ExtensionIndex {
  public:
    explicit ExtensionIndex(const LineStore& citytec);
    int find(std::string_view number) const;
    // Lines +8, +9 and +11 of the extension's record (gold, mana and research
    // percentages), read on first use and kept. ConversionError as numberAt.
    std::array<std::int64_t, 3> percentages(std::string_view number) const;

  private:
    const LineStore* citytec_;
    std::unordered_map<std::string, int> records_;
    struct KnownPercentages {
        std::string number;
        std::array<std::int64_t, 3> percent;
    };
    mutable std::vector<KnownPercentages> percentages_;
    // By the value of a three-digit number, the place of its percentages in
    // numbered_ (kUnknown until read); empty until the first one. Small, so
    // an index made for one round end costs little to set up.
    static constexpr std::int16_t kUnknown = -1;
    mutable std::vector<std::int16_t> byNumber_;
    mutable std::vector<std::array<std::int64_t, 3>> numbered_;
};

// With population P and the sums G, M, R of lines +8, +9, +11 of every
// extension in the list (one listed twice counts twice): (P × G div 100 + P)
// div uniconf line 14, likewise M with line 15 and R with line 16.
// ConversionError for a missing record or a line that is not a number,
// DataError for a divisor of 0 or a result that does not fit 64 bits.
SettlementOutput settlementOutput(const LineStore& citytec, const LineStore& uniconf, std::int64_t population,
                                  std::string_view extensionList);
// settlementOutput for many settlements in a row (the round end): the
// records are looked up in an ExtensionIndex, and each divisor is read once,
// when a settlement first needs it, so a bad table gives the error
// settlementOutput gives for the first settlement that reaches it.
class SettlementReckoner {
  public:
    SettlementReckoner(const LineStore& citytec, const LineStore& uniconf);
    SettlementOutput operator()(std::int64_t population, std::string_view extensionList) const;

  private:
    static constexpr int kFirstDivisor = uniconf::kInhabitantsPerGold;
    ExtensionIndex index_;
    const LineStore* uniconf_;
    mutable std::array<std::optional<std::int64_t>, 3> divisors_{};
};

// objsettings.dat: one record per building kind, header "[" + kind + "]".
namespace objsettings {
inline constexpr int kName = 1;
inline constexpr int kPicture = 2;
inline constexpr int kGoldProduction = 3;
inline constexpr int kManaProduction = 4;
} // namespace objsettings

// The record of building kind 1 to 4 in objsettings.dat, or Count() when absent.
int findBuildingSettings(const LineStore& obset, std::int64_t kind);

// mengen.dat: pairs of a threshold and the word shown for armies below it.
struct ArmySizeWord {
    std::string word;
    std::int64_t minimum = 0; // the assumed least number of units
};

// Only complete pairs count; a last threshold without its word is ignored.
// Pair k is the first whose threshold exceeds count: the word is line 2k+1,
// the minimum the threshold of pair k-1. Below the first threshold the first
// word is shown with a minimum of 0. At or above every threshold the last
// pair's word is shown with its threshold as the minimum. A table without a
// pair gives the word "" and the minimum 0; ConversionError when a threshold
// examined is not a number.
ArmySizeWord armySizeWord(const LineStore& mengen, std::int64_t count);

} // namespace vallorn

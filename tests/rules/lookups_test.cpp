// SPDX-License-Identifier: GPL-2.0-or-later
// Section, entry, cell and table lookups as the rule helpers use them.
#include "data/map_tables.h"
#include "document/sections.h"
#include "game/rules/document_lookups.h"
#include "game/rules/unit_terrain_rules.h"
#include "rules_fixture.h"
#include "text/errors.h"

#include <algorithm>
#include <memory>
#include <random>

namespace vallorn::rules {
namespace {

using Lookups = testing::RulesTest;

// Looks up sections, entries, terrain and table records in the fixture's small level and tables.
// What a failed lookup gives depends on its kind: section and unit searches return the line count,
// entry searches return -1, line getters return an empty text, and unreadable terrain counts as
// "ll". Callers have to test for the right one. The later tests build on these lookups, from unit
// values and terrain costs up to canarmyenter, which needs the army's entry, the terrain's
// permission and enough movement points.
TEST_F(Lookups, SectionsAreFoundFromTheTopOrLiePastTheEnd) {
    const RulesContext ctx = context();
    EXPECT_EQ(level.Get(armysection(ctx)), "[army]");
    EXPECT_EQ(level.Get(objectssection(ctx)), "[objects]");
    EXPECT_EQ(level.Get(diplomacysection(ctx)), "[diplomacy]");
    EXPECT_EQ(level.Get(gameoptionssection(ctx)), "[game-options]");
    EXPECT_EQ(level.Get(playersection(ctx, 3)), "[player-3]");
    EXPECT_EQ(playersection(ctx, 2), level.Count());
    EXPECT_EQ(winlevelsection(ctx), level.Count());
    EXPECT_EQ(playeroptionssection(ctx), level.Count());
    EXPECT_EQ(developdisallowline(ctx, 4), "p4");
    EXPECT_EQ(levelinfoline(ctx), "002");
    EXPECT_EQ(validlevelline(ctx), "y");
    // One trailing space is enough to hide the section, since headers are compared as whole lines.
    level.Put(level.FindSection("[valid-level]"), "[valid-level] ");
    EXPECT_EQ(validlevelline(ctx), "");
}

TEST_F(Lookups, EntriesAreFoundInsideTheirSectionOnly) {
    const RulesContext ctx = context();
    EXPECT_EQ(level.Get(findarmy(ctx, {1, 1})), "[01-01]");
    EXPECT_EQ(level.Get(findobject(ctx, {2, 2})), "[02-02]");
    EXPECT_EQ(findobject(ctx, {0, 0}), -1);    // an army key, not an object
    level.Put(findarmy(ctx, {1, 1}), "[1-1]"); // keys compare as text, with two digits
    EXPECT_EQ(findarmy(ctx, {1, 1}), -1);
    // Just the header line goes; the entries still stand in the level but no longer belong to a
    // section, so the search must not find them.
    level.Delete(level.FindSection("[army]"));
    EXPECT_EQ(findarmy(ctx, {0, 0}), -1);
}

TEST_F(Lookups, TerrainOfEvenAndOddRows) {
    struct Case {
        std::int64_t x;
        std::int64_t y;
        const char* code;
    };
    // An even row uses x itself, an odd row x + 1, so (2, 1) reads cell 3 and (3, 1) cell 4. A far
    // too large x ends in the same fallback as a short line.
    for (const Case& c : {
             Case{0, 0, "ll"},
             Case{3, 0, "rr"},
             Case{0, 1, "ll"}, // odd row: cell x + 1
             Case{2, 1, "mm"},
             Case{3, 1, "rr"},
             Case{2, 2, "ll"},
             Case{1, 2, "ww"},
             Case{1, 3, "ww"}, // row 3 has three cells: cell 2
             Case{2, 3, "ll"}, // past the short line's end: unreadable, so "ll"
             Case{99999999999999, 0, "ll"},
         }) {
        EXPECT_EQ(sections::terrainAt(level, {c.x, c.y}), c.code) << c.x << "," << c.y;
    }
}

TEST_F(Lookups, MapSizeAndBuildingSize) {
    const RulesContext ctx = context();
    const sections::MapDimensions size = sections::mapDimensions(level);
    EXPECT_EQ(size.cellsPerRow(), 4);
    EXPECT_EQ(size.gridRows(), 4);
    // The search gives the line of the key, the line below it names the kind, and the kind's
    // record holds the size.
    const auto sizeAt = [&](sections::MapPosition p) {
        return buildingSize(tables.objconfig, sections::entryLine(level, findobject(ctx, p), 1));
    };
    EXPECT_EQ(sizeAt({1, 0}), 1);
    EXPECT_EQ(sizeAt({2, 2}), 3);
    EXPECT_EQ(sizeAt({3, 3}), 0); // no building: a kind without a record
    // A zero in third place is still a number, but no cells per row can be had from it: DataError.
    // A letter among the digits further down fails as ConversionError, without asking for the
    // cells.
    level.Put(1, "0120 0060 0000 0030");
    EXPECT_THROW(sections::mapDimensions(level).cellsPerRow(), DataError);
    level.Put(1, "0120 00x0 0030 0030");
    EXPECT_THROW(sections::mapDimensions(level), ConversionError);
}

TEST_F(Lookups, UnitRecordsAndStatistics) {
    const LineStore& units = tables.figuresconfig;
    EXPECT_EQ(findUnit(units, "002"), 10);
    EXPECT_EQ(findUnit(units, "009"), units.Count());
    EXPECT_EQ(findTerrain(tables.landconfig, "ww"), 6);
    EXPECT_EQ(unitStats(units, "001").speed, 8);
    EXPECT_EQ(unitStats(units, "003").speed, 20);
    // findUnit answers an unknown type with the line count; unitStats throws instead of returning
    // zeros.
    EXPECT_THROW(unitStats(units, "009"), ConversionError);
    const UnitStats s = unitStats(units, "002");
    EXPECT_EQ(s.hitPoints, 10);
    EXPECT_EQ(s.attack, 4);
    EXPECT_EQ(s.defence, 6);
    EXPECT_EQ(s.speed, 5);
}

TEST_F(Lookups, MovementCost) {
    const RulesContext ctx = context();
    struct Case {
        const char* code;
        std::int64_t cost;
    };
    // Costs are not cut at zero: "rr" gives -4 as it stands.
    for (const Case& c :
         {Case{"ll", 10}, Case{"ww", 14}, Case{"mm", 0}, Case{"rr", -4}, Case{"bb", 20}, Case{"zz", 20}}) {
        EXPECT_EQ(movecost(ctx, c.code), c.cost) << c.code;
    }
}

TEST_F(Lookups, TerrainPermissionsByMovementClass) {
    const RulesContext ctx = context();
    struct Case {
        const char* code;
        const char* type;
        bool allowed;
    };
    for (const Case& c : {Case{"ll", "001", true}, Case{"ww", "001", false}, Case{"ww", "002", true},
                          Case{"ll", "002", false}, Case{"ww", "003", true}, Case{"mm", "003", false},
                          Case{"zz", "001", false}}) {
        EXPECT_EQ(landallowedmove(ctx, c.code, c.type), c.allowed) << c.code << " " << c.type;
    }
    // Checked before the faulty types: an ordinary refusal, as for "ww" with 001, is silent. Types
    // 004 and 009 are refused too, but with one message each.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(landallowedmove(ctx, "ll", "004"));
    EXPECT_FALSE(landallowedmove(ctx, "ll", "009"));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Funktion landallowedmove: Fehler: Einheit 004 ist existiert nicht oder hat eine "
                            "fehlerhafte Konfiguration",
                            "Funktion landallowedmove: Fehler: Einheit 009 ist existiert nicht oder hat eine "
                            "fehlerhafte Konfiguration"}));
}

TEST_F(Lookups, EnteringACellNeedsPermissionAndMovementPoints) {
    const RulesContext ctx = context();
    // The knight on (0, 0) has 10 points: land costs 10, mountains 0, water is not allowed.
    EXPECT_TRUE(canarmyenter(ctx, {0, 0}, {0, 1}));
    EXPECT_TRUE(canarmyenter(ctx, {0, 0}, {2, 0}));
    EXPECT_FALSE(canarmyenter(ctx, {0, 0}, {1, 0}));
    // The movement points stand six lines below the key. Ten points just paid for land at cost 10;
    // with nine it is refused, while mountains at cost 0 stay open.
    level.Put(findarmy(ctx, {0, 0}) + 6, "009");
    EXPECT_FALSE(canarmyenter(ctx, {0, 0}, {0, 1}));
    EXPECT_TRUE(canarmyenter(ctx, {0, 0}, {2, 0}));
    // The boat on (1, 1) has 3 points, water costs 14.
    EXPECT_FALSE(canarmyenter(ctx, {1, 1}, {0, 2}));
    // Movement points that are not a number, and no army at all.
    EXPECT_FALSE(canarmyenter(ctx, {2, 2}, {2, 0}));
    // A cell without an army gives false, so callers need not look for the army first.
    EXPECT_FALSE(canarmyenter(ctx, {3, 3}, {2, 0}));
    // None of the refusals above, whether for terrain, points or a missing army, leaves a message.
    EXPECT_TRUE(messages.empty());
}

// The cell of a key's tag read all at once against byte by byte: every key
// shape near a position key (each byte one off, other lengths) and random
// bytes.
TEST(KeyTagCell, AnswersAsTheByteByByteRead) {
    std::mt19937 random(7);
    const std::string near = "[/0:-9]";
    std::vector<std::string> texts = {"[00-00]", "[99-99]", "[07-12]", "[7-12]", "[07-123]", "##", ""};
    for (const char c : std::string("[]-/09:AZ \x7F\x80\xB0\xBA\xF9\xFF")) {
        for (std::size_t k = 0; k < 7; ++k) {
            std::string t = "[07-12]";
            t[k] = c;
            texts.push_back(t);
        }
    }
    for (int n = 0; n < 20000; ++n) {
        std::string t(std::uniform_int_distribution<std::size_t>(5, 9)(random), ' ');
        for (char& c : t)
            c = near[std::uniform_int_distribution<std::size_t>(0, near.size() - 1)(random)];
        if (n % 3 == 0) t[static_cast<std::size_t>(n / 3) % t.size()] = static_cast<char>(random());
        texts.push_back(t);
    }
    for (const std::string& t : texts)
        ASSERT_EQ(keyTagCell(LineStore::lineTag(t)), keyTagCellByBytes(LineStore::lineTag(t))) << t;
    EXPECT_EQ(keyTagCell(LineStore::lineTag("[07-12]")), 712);
    EXPECT_EQ(keyTagCell(LineStore::lineTag("[99-05]")), 9905);
    EXPECT_EQ(keyTagCell(LineStore::lineTag("[0a-12]")), -1);
}

// findarmy keeps its cells with the last document asked: asked in turn
// about a document and a copy of it changed on its own, and about one made
// where a dropped one stood, it answers for each as the walk does.
TEST_F(Lookups, FindarmyAnswersForEachOfSeveralDocuments) {
    const RulesContext ctx = context();
    const auto answersAsTheWalk = [](const RulesContext& c) {
        for (std::int64_t x = 0; x <= 3; ++x)
            for (std::int64_t y = 0; y <= 3; ++y)
                if (findarmy(c, {x, y}) != findarmyByWalk(c, {x, y})) return false;
        return true;
    };
    ASSERT_GE(findarmy(ctx, {1, 1}), 0);
    LevelDocument copy = level;
    const RulesContext other{copy, tables, {}, {}, {}};
    copy.Put(findarmy(other, {1, 1}), "[03-03]"); // the troop moved in the copy only
    EXPECT_TRUE(answersAsTheWalk(other));
    EXPECT_TRUE(answersAsTheWalk(ctx));
    EXPECT_GE(findarmy(ctx, {1, 1}), 0);
    EXPECT_EQ(findarmy(other, {1, 1}), -1);
    EXPECT_EQ(findarmy(other, {3, 3}), findarmyByWalk(other, {3, 3}));
    for (int round = 0; round < 3; ++round) {
        auto made = std::make_unique<LevelDocument>(level);
        const RulesContext fresh{*made, tables, {}, {}, {}};
        made->Put(findarmyByWalk(fresh, {0, 0}), round % 2 == 0 ? "[02-03]" : "[00-01]");
        EXPECT_TRUE(answersAsTheWalk(fresh)) << "round " << round;
        made.reset();
    }
}

// The army cells against findarmy after every kind of change a game makes:
// keys rewritten (a move), entries deleted and inserted (a fight, a trained
// troop), doubled keys, a "##" written into the section or over its end,
// keys of other shapes, and several changes between two refreshes.
TEST_F(Lookups, ArmyCellsAnswerAsFindarmyAfterRandomChanges) {
    const RulesContext ctx = context();
    std::mt19937 random(35);
    const auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto key = [&] { return LevelDocument::CellKey(uniform(0, 5), uniform(0, 5)); };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> body;
        for (int k = uniform(0, 12); k > 0; --k) {
            const std::vector<std::string> entry = army(key(), "001", "1", "0001");
            body.insert(body.end(), entry.begin(), entry.end());
        }
        setArmies(body);
        ArmyCells cells(ctx);
        for (int step = 0; step < 60; ++step) {
            for (int change = uniform(0, 3); change > 0; --change) {
                const int header = armysection(ctx);
                const int end = level.FindEntry(header, "##");
                const int line = uniform(header + 1, std::max(header + 1, end));
                switch (uniform(0, 9)) {
                case 0:
                    if (line < end) level.Delete(line);
                    break;
                case 1:
                    level.Insert(line, key());
                    break;
                case 2:
                    level.Put(line, uniform(0, 3) == 0 ? "##" : "[7-1]");
                    break;
                case 3:
                    level.Put(line, "0004");
                    break;
                default:
                    level.Put(line, key());
                    break;
                }
            }
            cells.refresh();
            for (std::int64_t x = -1; x <= 6; ++x)
                for (std::int64_t y = -1; y <= 6; ++y) {
                    const int walked = findarmyByWalk(ctx, {x, y});
                    ASSERT_EQ(cells.army({x, y}), walked)
                        << "round " << round << " step " << step << " at " << x << "-" << y;
                    ASSERT_EQ(findarmy(ctx, {x, y}), walked)
                        << "round " << round << " step " << step << " at " << x << "-" << y;
                }
        }
    }
}

} // namespace
} // namespace vallorn::rules

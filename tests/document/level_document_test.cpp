// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/level_document.h"

#include "document/sections.h"
#include "text/same_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

using namespace vallorn;

// A missing section is answered with Count(), here 2, so reads and writes relative to it fall past
// the end and do nothing. The trailing blank in "[army] " makes it a different header.
TEST(LevelDocument, MissingSectionPointsPastTheEnd) {
    LevelDocument doc({"[army]", "##"});
    EXPECT_EQ(doc.FindSection("[objects]"), 2);
    EXPECT_EQ(doc.SectionLine("[objects]", 1), "");
    doc.SetSectionLine("[objects]", 0, "x");
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.FindSection("[army] "), 2);
}

TEST(LevelDocument, FindEntryStopsAtTheSectionEnd) {
    LevelDocument doc({"[army]", "[01-01]", "#", "##", "[objects]", "[02-02]", "#", "##"});
    EXPECT_EQ(doc.FindEntry(doc.FindSection("[army]"), "[01-01]"), 1);
    EXPECT_EQ(doc.FindEntry(doc.FindSection("[army]"), "[02-02]"), -1);
    // Each number is padded to two digits, so 7 and 12 give "[07-12]".
    EXPECT_EQ(LevelDocument::CellKey(7, 12), "[07-12]");
    EXPECT_EQ(LevelDocument::CellKey(10, 3), "[10-03]");
}

TEST(LevelDocument, FirstAndLastOfARepeatedSection) {
    LevelDocument doc({"[landscape]", "0060 0030 0030 0030", "ll   ll   ", "##", "[landscape]", "alt", "##"});
    EXPECT_EQ(doc.FindSection("[landscape]"), 0);
    EXPECT_EQ(doc.FindLastSection("[landscape]"), 4);
    // Here a missing section is -1, not Count() as with FindSection, so the two results must be
    // tested differently.
    EXPECT_EQ(doc.FindLastSection("[army]"), -1);
    // Offsets count from the first of the repeated sections; from the last one, offset 1 would
    // read "alt".
    EXPECT_EQ(doc.SectionLine("[landscape]", 1), "0060 0030 0030 0030");
}

TEST(LevelDocument, SeveralSectionsFoundInOnePassAgreeWithFindSection) {
    LevelDocument doc({"[army]", "[01-01]", "#", "##", "[objects]", "##", "[army]", "##", "[game-options]"});
    // Chosen out of document order, with a repeat, a missing header and a position key, so that
    // one pass has to fill each slot by itself. The missing one must come out as 9, the line
    // count.
    const std::vector<std::string> headers{"[game-options]", "[army]", "[missing]", "[army]", "[01-01]"};
    const std::vector<int> found = doc.FindSections(headers);
    ASSERT_EQ(found.size(), headers.size());
    for (std::size_t h = 0; h < headers.size(); ++h)
        EXPECT_EQ(found[h], doc.FindSection(headers[h])) << headers[h];
    // In an empty document "missing" and "first line" are both 0.
    EXPECT_TRUE(LevelDocument().FindSections({"[army]"}) == std::vector<int>{0});
}

// Section look-ups keep their answers between changes of the layout; after
// any change, through the document's own operations, an assignment or a
// rewrite in place through editLines(), every answer must be the one a
// fresh scan gives.
TEST(LevelDocument, SectionAnswersFollowEveryChange) {
    using Change = std::function<void(LevelDocument&)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"insert above", [](LevelDocument& d) { d.Insert(0, "neu"); }},
        {"delete above", [](LevelDocument& d) { d.Delete(0); }},
        {"header written above", [](LevelDocument& d) { d.Put(1, "[objects]"); }},
        {"header overwritten", [](LevelDocument& d) { d.Put(4, "weg"); }},
        {"missing header added", [](LevelDocument& d) { d.Add("[missing]"); }},
        {"block with a header inserted",
         [](LevelDocument& d) {
             d.InsertLines(1, {"[01-02]", "[army]", "#"});
         }},
        {"entry key rewritten", [](LevelDocument& d) { d.Put(1, "[03-03]"); }},
        {"entry key becomes a header", [](LevelDocument& d) { d.Put(1, "[objects]"); }},
        {"line moved", [](LevelDocument& d) { d.Move(4, 0); }},
        {"new text", [](LevelDocument& d) { d.SetText("[army]\r\n##\r\n[objects]\r\n"); }},
        {"cleared", [](LevelDocument& d) { d.Clear(); }},
        {"assigned",
         [](LevelDocument& d) {
             d = LevelDocument({"[objects]", "[army]"});
         }},
        {"assigned as a line store",
         [](LevelDocument& d) {
             // The cast picks the assignment of the base class, so the answers have to follow even
             // when the document's own assignment is not used.
             static_cast<LineStore&>(d) = LineStore({"x", "[army]", "[objects]"});
         }},
        {"lines inserted as a block",
         [](LevelDocument& d) {
             (void)d.FindSection("[objects]");
             // The search just before makes sure an answer is remembered when the block arrives.
             // [objects] then moves from 4 to 6.
             d.InsertLines(0, {"oben", "[army]"});
         }},
        {"lines deleted as a block",
         [](LevelDocument& d) {
             (void)d.FindSection("[missing]");
             // Even the answer for a missing header changes: it is the line count, which drops
             // from 8 to 6.
             d.DeleteLines(0, 2);
         }},
        {"header rewritten in place after the search",
         [](LevelDocument& d) {
             // The span is taken first, the search comes second and the write last. An answer
             // remembered by that search would be stale, since a write through the span does not
             // pass through the document.
             const std::span<std::string> lines = d.editLines();
             (void)d.FindSection("[objects]");
             lines[4] = "weg";
         }},
    };
    const std::vector<std::string> headers{"[army]", "[objects]", "[missing]", "[01-01]"};
    for (const auto& [name, change] : changes) {
        LevelDocument doc({"[army]", "[01-01]", "#", "##", "[objects]", "##", "[objects]", "##"});
        // Fills the remembered answers before the change; without these calls there would be
        // nothing that could go stale.
        for (const std::string& h : headers)
            (void)doc.FindSection(h);
        change(doc);
        const std::vector<int> together = doc.FindSections(headers);
        for (std::size_t h = 0; h < headers.size(); ++h) {
            // The yardstick: a plain scan of the lines as they are now, which uses no remembered
            // answer.
            const int fresh = findLine(doc.lines(), headers[h]);
            EXPECT_EQ(doc.FindSection(headers[h]), fresh) << name << ": " << headers[h];
            EXPECT_EQ(together[h], fresh) << name << ": " << headers[h] << " (in one pass)";
        }
    }
}

TEST(LevelDocument, SectionBodyEndsAtTheFirstDoubleHash) {
    LevelDocument doc({"[description]", "Zeile 1", "##", "danach", "##", "[winlevel]", "0", "##"});
    EXPECT_EQ(doc.SectionBody("[description]"), std::vector<std::string>{"Zeile 1"});
    EXPECT_TRUE(doc.SectionBody("[army]").empty());
}

// A lone "[" is no entry key and is passed over like the stray "#" lines. The walk ends at "##",
// so [05-06] in the next section is not visited.
TEST(LevelDocument, EntryWalkSkipsStrayHashLines) {
    LevelDocument doc({"[objects]", "#", "[01-02]", "1", "1", "#", "#", "[", "[03-04]", "4", "2", "0000200",
                       "*", "#", "##", "[army]", "[05-06]", "##"});
    std::vector<std::string> keys;
    doc.ForEachEntry(doc.FindSection("[objects]"), [&](int i) {
        keys.push_back(doc.Get(i));
        return true;
    });
    EXPECT_EQ(keys, (std::vector<std::string>{"[01-02]", "[03-04]"}));

    int visited = 0;
    // The comma operator counts the visit and then returns false, which ends the walk after the
    // first of two entries.
    doc.ForEachEntry(doc.FindSection("[objects]"), [&](int) { return ++visited, false; });
    EXPECT_EQ(visited, 1);
    // A missing section walks nothing.
    doc.ForEachEntry(doc.FindSection("[nothing]"), [&](int) { return ++visited, true; });
    EXPECT_EQ(visited, 1);
}

namespace {
// The entry walks line by line, as they read before the document kept its
// structure lines.
int plainFindEntry(const LevelDocument& doc, int start, std::string_view key) {
    // A negative start means the first line. The key is compared before the "##" test, so a search
    // for "##" itself finds the end line instead of giving -1.
    for (int i = start < 0 ? 0 : start; i < doc.Count(); ++i) {
        if (text::sameText(doc.Get(i), key)) return i;
        if (doc.Get(i) == "##") return -1;
    }
    return -1;
}
std::vector<int> plainEntries(const LevelDocument& doc, int section) {
    std::vector<int> keys;
    // The condition i >= 1 makes section -1 walk nothing, whereas plainFindEntry takes a start of
    // -1 as 0.
    for (int i = section + 1; i >= 1 && i < doc.Count() && doc.Get(i) != "##"; ++i)
        if (sections::isEntryKey(doc.Get(i))) keys.push_back(i);
    return keys;
}
} // namespace

// The entry walks read only the structure lines; after any series of edits
// they agree with a walk over every line, for every start and key.
TEST(LevelDocument, EntryWalksAgreeWithTheLineByLineWalk) {
    // Keys longer than seven bytes share a tag with their kind ("[100-10"):
    // only the line itself tells them apart.
    const std::vector<std::string> pieces{"[army]", "[01-01]",   "[01-02]",   "[ARMY]",  "[objects]", "1",
                                          "l",      "#",         "##",        "###",     "",          "[x",
                                          "[0101]", "[100-100]", "[100-101]", "[01-01]x"};
    // The fixed seed repeats the same edits on every run, so the round in a failure message is
    // enough to reproduce it.
    std::mt19937 random(7);
    const auto piece = [&] { return pieces[random() % pieces.size()]; };
    for (int round = 0; round < 200; ++round) {
        LevelDocument doc;
        for (int i = 0; i < 12; ++i)
            doc.Add(piece());
        for (int edit = 0; edit < 12; ++edit) {
            (void)doc.structureLines();
            // May equal Count(). There an insert appends, while a delete or an overwrite must
            // leave the document unchanged.
            const int at = static_cast<int>(random() % static_cast<unsigned>(doc.Count() + 1));
            switch (random() % 4) {
            case 0:
                doc.Insert(at, piece());
                break;
            case 1:
                doc.Delete(at);
                break;
            case 2:
                doc.Put(at, piece());
                break;
            default:
                doc.InsertLines(at, {piece(), piece(), piece()});
                break;
            }
            // Covers both starts outside the document, -1 and Count(), besides every line,
            // including those that are no header.
            for (int start = -1; start <= doc.Count(); ++start) {
                for (const std::string& key : pieces)
                    ASSERT_EQ(doc.FindEntry(start, key), plainFindEntry(doc, start, key))
                        << "round " << round << ", start " << start << ", key " << key;
                std::vector<int> walked;
                doc.ForEachEntry(start, [&](int i) { return walked.push_back(i), true; });
                ASSERT_EQ(walked, plainEntries(doc, start)) << "round " << round << ", section " << start;
            }
        }
    }
}

// A visit that changes the document: the walk goes on from the line after
// the one it visited, as it stands now.
TEST(LevelDocument, EntryWalkFollowsChangesMadeByItsVisits) {
    LevelDocument doc({"[army]", "[01-01]", "1", "[02-02]", "2", "[03-03]", "3", "##", "[04-04]", "##"});
    std::vector<std::string> seen;
    doc.ForEachEntry(0, [&](int i) {
        seen.push_back(doc.Get(i));
        if (doc.Get(i) == "[01-01]") {
            doc.Insert(i + 1, "[09-09]"); // visited next
            doc.Put(i + 2, "##");         // now ends the walk before [02-02]
        }
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"[01-01]", "[09-09]"}));
}

TEST(LevelDocument, LineOperationsPastTheEndDoNothing) {
    LevelDocument doc({"a", "b", "c"});
    // With three lines, index 3 is already outside for Put and as a target for Move. Neither
    // appends or falls back to the last line.
    doc.Put(3, "x");
    doc.Delete(7);
    doc.Insert(5, "x");
    doc.Move(0, 3);
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{"a", "b", "c"}));
    // Inserting at Count() is allowed and appends. Now 3 is a valid target, and Move takes "a" out
    // before putting it back as the last line.
    doc.Insert(3, "d");
    doc.Move(0, 3);
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{"b", "c", "d", "a"}));
    EXPECT_EQ(doc.Get(-1), "");
}

TEST(LevelDocument, HugeSectionOffsetsReadNothing) {
    LevelDocument doc({"x", "[army]", "##"});
    EXPECT_EQ(doc.SectionLine("[army]", std::numeric_limits<int>::max()), "");
    EXPECT_EQ(doc.SectionLine("[army]", -1), "x");
    EXPECT_EQ(doc.SectionLine("[army]", std::numeric_limits<int>::min()), "");
    doc.SetSectionLine("[army]", std::numeric_limits<int>::max(), "y");
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{"x", "[army]", "##"}));
}

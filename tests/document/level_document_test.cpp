#include "document/level_document.h"

#include <gtest/gtest.h>

using namespace vallorn;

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
    EXPECT_EQ(LevelDocument::CellKey(7, 12), "[07-12]");
    EXPECT_EQ(LevelDocument::CellKey(10, 3), "[10-03]");
}

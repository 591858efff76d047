// SPDX-License-Identifier: GPL-2.0-or-later
// The fast reads of a level's entries beside their plain forms: the walk
// over a list section through the structure index against a walk over its
// lines, the per-code cache against a map, the inline number read against
// tryStrToInt; each on random input.
#include "document/level_document.h"
#include "document/sections.h"
#include "game/rules/playable_level.h"
#include "text/delphi.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace vallorn::rules {
namespace {

// The entry keys of the section whose header is at `header`, read line by line.
std::vector<std::size_t> plainKeys(const LevelDocument& doc, int header, std::size_t& bodySize) {
    std::vector<std::size_t> keys;
    std::size_t i = static_cast<std::size_t>(header) + 1;
    const std::size_t first = i;
    for (; i < static_cast<std::size_t>(doc.Count()) && doc.Get(static_cast<int>(i)) != "##"; ++i)
        if (sections::isEntryKey(doc.Get(static_cast<int>(i)))) keys.push_back(i - first);
    bodySize = i - first;
    return keys;
}

TEST(SectionEntries, AgreeWithAWalkOverTheLines) {
    std::mt19937 random(5);
    // Keys, short bracket lines, values, entry ends, section ends and lines
    // that only open like one of those.
    const std::vector<std::string> pieces = {"[01-02]", "[77-49]", "[1-2]",  "[ab]",   "[army]", "[objects]",
                                             "##",      "#",       "###",    "# #",    "001",    "",
                                             "[",       "[012345", "[07-1]", "[07-12]x"};
    for (int run = 0; run < 300; ++run) {
        std::vector<std::string> lines;
        for (int k = 0, n = static_cast<int>(random() % 40); k < n; ++k)
            lines.push_back(pieces[random() % pieces.size()]);
        LevelDocument doc;
        doc.assign(lines);
        // Made before or after a change, so both the made and the kept index are read.
        if (run % 2 == 0) (void)doc.structureLines();
        if (run % 3 == 0 && doc.Count() > 0) doc.Put(static_cast<int>(random() % lines.size()), "[05-05]");
        for (int header = -1; header <= doc.Count(); ++header) {
            const SectionEntries entries = sectionEntries(doc, header);
            if (header < 0 || header >= doc.Count()) {
                EXPECT_TRUE(entries.keys.empty() && entries.body.empty()) << run << " " << header;
                continue;
            }
            std::size_t bodySize = 0;
            EXPECT_EQ(entries.keys, plainKeys(doc, header, bodySize)) << run << " " << header;
            ASSERT_EQ(entries.body.size(), bodySize) << run << " " << header;
            for (std::size_t i = 0; i < bodySize; ++i)
                EXPECT_EQ(&entries.body[i], &doc.lines()[static_cast<std::size_t>(header) + 1 + i]);
            for (std::size_t j = 0; j < entries.keys.size(); ++j)
                EXPECT_EQ(entries.next(j), j + 1 < entries.keys.size() ? entries.keys[j + 1] : bodySize);
        }
    }
}

TEST(CodeCache, KeepsWhatAMapKeeps) {
    std::mt19937 random(9);
    // Short codes that share their first bytes or differ only in length,
    // and long ones that share their first seven bytes.
    const std::vector<std::string> codes = {"",        "0",        "00",       "001",      "002",
                                            "ll",      "l",        "lll",      "1234567",  "12345678",
                                            "12345679", std::string("1234567\0", 8), "abcdefghij", "abcdefghik"};
    for (int run = 0; run < 50; ++run) {
        CodeCache<int> cache;
        std::map<std::string, int> reference;
        for (int step = 0; step < 200; ++step) {
            const std::string& code = codes[random() % codes.size()];
            const int* kept = cache.find(code);
            const auto known = reference.find(code);
            ASSERT_EQ(kept != nullptr, known != reference.end()) << code;
            if (kept != nullptr) {
                EXPECT_EQ(*kept, known->second) << code;
                continue;
            }
            const int value = static_cast<int>(random() % 1000);
            cache.keep(code, value);
            reference.emplace(code, value);
        }
    }
}

TEST(ReadNumber, AgreesWithTryStrToInt) {
    std::mt19937 random(3);
    const std::string alphabet("0123456789 +-x\0", 15);
    std::vector<std::string> texts = {"", "0", "0005", "999999999999999999", "9999999999999999999",
                                      "9223372036854775807", "-9223372036854775808", " 5", "+5", "-0", "5 "};
    for (int k = 0; k < 3000; ++k) {
        std::string text;
        for (int n = static_cast<int>(random() % 22); n > 0; --n)
            text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        std::int64_t fast = -1;
        std::int64_t plain = -1;
        ASSERT_EQ(readNumber(text, fast), text::tryStrToInt(text, plain)) << text;
        EXPECT_EQ(fast, plain) << text;
    }
}

} // namespace
} // namespace vallorn::rules

// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace vallorn;
using namespace vallorn::text;

// The two limits have 19 digits and so take the range-checked path of tryStrToInt, while the other
// texts take the short one for up to 18 digits.
TEST(StrToInt, AcceptsDecimalWithLeadingBlanksAndSign) {
    struct Case {
        const char* in;
        std::int64_t out;
    };
    for (const Case c : {Case{"0030", 30}, Case{"  12", 12}, Case{"-7", -7}, Case{"+5", 5},
                         Case{"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                         Case{"-9223372036854775808", std::numeric_limits<std::int64_t>::min()}})
        EXPECT_EQ(strToInt(c.in), c.out) << c.in;
}

TEST(StrToInt, RejectsEverythingElseWithTheTextInTheMessage) {
    // Blanks are allowed only in front, so "12 " fails, and a tab is no blank. 9223372036854775808
    // is one above the maximum: its digits fit as a negative number, but without a minus it is
    // refused.
    for (const char* bad : {"", " ", "abc", "12 ", "1x", "-", "--1", "9223372036854775808", "\t1", "0x10"}) {
        EXPECT_THROW(strToInt(bad), ConversionError) << bad;
    }
    try {
        strToInt("abc");
    } catch (const ConversionError& e) {
        // The message is CP1252, with the single byte FC for the u umlaut.
        EXPECT_EQ(std::string(e.what()), "'abc' ist kein g\xFCltiger Integerwert");
    }
}

// Against a plain reading with a wider number: texts of every length up to
// 22 characters, with blanks, signs, digits and a stray character, near the
// 64-bit limits among them.
TEST(StrToInt, ShortAndLongNumbersReadAsAWiderNumberReadsThem) {
    // The yardstick, written apart from tryStrToInt: no value means that the text must be refused.
    const auto plain = [](std::string_view s) -> std::optional<std::int64_t> {
        std::size_t i = s.find_first_not_of(' ');
        if (i == std::string_view::npos) return std::nullopt;
        const bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-') ++i;
        if (i == s.size()) return std::nullopt;
        __int128 sum = 0;
        for (; i < s.size(); ++i) {
            if (s[i] < '0' || s[i] > '9') return std::nullopt;
            sum = sum * 10 + (s[i] - '0');
            // Past 2^64 no sign can bring the number back into range, so the sum need not grow
            // further. The exact limits are tested after the sign is applied, as the minimum has
            // one more in magnitude than the maximum.
            if (sum > (__int128{1} << 64)) return std::nullopt;
        }
        if (negative) sum = -sum;
        if (sum < std::numeric_limits<std::int64_t>::min() || sum > std::numeric_limits<std::int64_t>::max())
            return std::nullopt;
        return static_cast<std::int64_t>(sum);
    };
    // A fixed seed, so a failing text comes up again on the next run.
    std::mt19937 random(1216);
    // 17 characters, of which the first ten are the digits in order; the draw below relies on
    // that. The extra nines push long numbers towards the limits, and the last four are a blank,
    // both signs and a stray letter.
    const std::string pieces = "0123456789999 +-x";
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::vector<std::string> texts = {
        "9223372036854775807", "9223372036854775808", "-9223372036854775808",   "-9223372036854775809",
        "999999999999999999",  "-999999999999999999", "0000000000000000000001", "+000000000000000000009"};
    // The lengths run across 18, where tryStrToInt changes its method, and past the 19 digits of
    // the limits.
    for (std::size_t length = 0; length <= 22; ++length)
        for (int round = 0; round < 300; ++round) {
            std::string text(length, '0');
            // Every fourth round draws from all 17 characters. In the others % 10 keeps the index
            // within the ten digits, so the text is a pure number.
            for (std::size_t k = 0; k < length; ++k)
                // Mostly digits, so that long numbers come up.
                text[k] = round % 4 == 0 ? pieces[piece(random)] : pieces[piece(random) % 10];
            texts.push_back(text);
        }
    for (const std::string& text : texts) {
        std::int64_t value = 0;
        const bool read = tryStrToInt(text, value);
        const std::optional<std::int64_t> expected = plain(text);
        ASSERT_EQ(read, expected.has_value()) << text;
        // After a refusal value has no meaning to compare.
        if (read) {
            ASSERT_EQ(value, *expected) << text;
        }
    }
}

TEST(Copy, IsOneBasedAndShortensPastTheEnd) {
    EXPECT_EQ(copy("[07-12]", 2, 2), "07");
    EXPECT_EQ(copy("[07-12]", 5, 2), "12");
    EXPECT_EQ(copy("abc", 3, 5), "c");
    EXPECT_EQ(copy("abc", 4, 1), "");
    // Positions before the text use up the count: 0 and 1 are asked for, and only position 1
    // exists, hence "a" and not "ab".
    EXPECT_EQ(copy("abc", 0, 2), "a");
    EXPECT_EQ(copy("abc", 2, -1), "");
    EXPECT_EQ(charAt("abc", 4), '\0');
}

TEST(CopyView, GivesCopysCharactersInsideTheText) {
    const std::string_view text = "[07-12]";
    struct Case {
        std::int64_t index;
        std::int64_t count;
        std::string_view out;
    };
    // Case{-3, 5} covers positions -3 to 1 and so reaches the first character; with a count of 4
    // it ends at 0 and is empty.
    for (const Case c :
         {Case{2, 2, "07"}, Case{5, 2, "12"}, Case{6, 9, "2]"}, Case{8, 1, ""}, Case{0, 2, "["},
          Case{-3, 5, "["}, Case{-3, 4, ""}, Case{2, -1, ""}, Case{1, 7, "[07-12]"}}) {
        const std::string_view view = copyView(text, c.index, c.count);
        EXPECT_EQ(view, c.out) << c.index << " " << c.count;
        // copy builds its string from copyView, so the two must agree; the written-out text
        // checked before this is the independent measure.
        EXPECT_EQ(view, copy(text, c.index, c.count)) << c.index << " " << c.count;
        if (!view.empty()) {
            // The view must point into text itself, not at a copy that could be gone when it is
            // read.
            EXPECT_GE(view.data(), text.data());
            EXPECT_LE(view.data() + view.size(), text.data() + text.size());
        }
    }
}

TEST(IntText, IsIntToStrsText) {
    // The minimum gives the longest text a 64-bit number can have: 19 digits and a sign, 20
    // characters.
    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{7}, std::int64_t{10}, std::int64_t{-99999},
          std::int64_t{1234567890123}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()})
        EXPECT_EQ(IntText(value).view(), intToStr(value)) << value;
}

TEST(Divide, TruncatesTowardZeroAndRefusesZero) {
    EXPECT_EQ(divide(-7, 2), -3);
    EXPECT_EQ(divide(7, -2), -3);
    // Fits the quotient above: -3 * 2 + -1 is -7 again, so the remainder takes the sign of the
    // dividend.
    EXPECT_EQ(modulo(-7, 2), -1);
    // The quotient would be 2^63, one above the maximum, so it is an error of its own although the
    // divisor is not zero.
    EXPECT_THROW(divide(std::numeric_limits<std::int64_t>::min(), -1), DataError);
    EXPECT_THROW(divide(1, 0, "uniconf.dat Zeile 9"), DataError);
}

TEST(Zeropad, PadsToWidthWithZerosBeforeTheSign) {
    EXPECT_EQ(zeropad(5, 4), "0005");
    EXPECT_EQ(zeropad(12345, 4), "12345");
    // The sign counts towards the width: "-5" has two characters, so two zeros are added, in front
    // of the minus.
    EXPECT_EQ(zeropad(-5, 4), "00-5");
    EXPECT_EQ(zeropad(7, 0), "7");
}

TEST(Cp1252, RoundTripsEveryByteThroughUtf8) {
    std::string all;
    // Bytes 1 to 255, which includes the five undefined ones: they too must come back as they
    // were.
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
    EXPECT_EQ(cp1252ToUtf8("Hauptmen\xFC"), "Hauptmen\xC3\xBC");
    // The euro sign, U+20AC, is the first entry of the table for 0x80..0x9F and so becomes 0x80.
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?"); // a character CP1252 lacks
    EXPECT_EQ(utf8ToCp1252("\xC3"), "\xC3");      // truncated sequence passes as a byte
}

TEST(StrToInt, FallbackAndLongGarbage) {
    std::int64_t value = 42;
    EXPECT_FALSE(tryStrToInt("12a", value));
    EXPECT_EQ(value, 42); // untouched on failure
    EXPECT_EQ(strToIntDef("", -1), -1);
    EXPECT_EQ(strToIntDef(" 0007", -1), 7);
    // The length is given because a plain literal would end at the NUL and leave "1", which
    // converts.
    EXPECT_THROW(strToInt(std::string("1\0", 2)), ConversionError);
    try {
        strToInt(std::string(100000, 'x'));
        FAIL() << "garbage converted";
    } catch (const ConversionError& e) {
        // The text is cut to 200 characters and "..."; with the quotes and the 30 characters of
        // the sentence that makes 235.
        EXPECT_LT(std::string(e.what()).size(), 300u);
    }
}

// A control byte in a text that does not convert is shown in the message,
// which must not end at a NUL.
TEST(StrToInt, ControlBytesAreShownInTheMessage) {
    struct Case {
        std::string text;
        const char* shown;
    };
    // The code stands in decimal directly before the next character: a tab and "1" give "#91". The
    // literals are split because "\0000" would read as one octal escape and a zero, and the b
    // after \x7F as another hex digit.
    for (const Case& c :
         {Case{std::string("\0"
                           "000",
                           4),
               "#0000"},
          Case{std::string("12\0", 3), "12#0"}, Case{"\t1", "#91"}, Case{"1\r\n2", "1#13#102"},
          Case{"a\x7F"
               "b",
               "a#127b"},
          Case{"K\xE4se", "K\xE4se"}}) {
        SCOPED_TRACE(c.shown);
        try {
            strToInt(c.text);
            // Reached only if nothing was thrown; without it such a case would pass unnoticed.
            FAIL() << "converted";
        } catch (const ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(c.shown) + "' ist kein g\xFCltiger Integerwert");
        }
    }
}

TEST(TextHelpers, TrimCompareAndLowerCase) {
    EXPECT_EQ(trimLeft("  \t Wald "), "Wald ");
    EXPECT_EQ(trimRight(" Wald \r"), " Wald");
    EXPECT_EQ(trim("   "), "");
    EXPECT_TRUE(startsWith("[player-3]", "[player-"));
    // A text shorter than the prefix is simply no match.
    EXPECT_FALSE(startsWith("[pl", "[player-"));
    EXPECT_TRUE(endsWith("ritter.bmp", ".bmp"));
    EXPECT_FALSE(endsWith("mp", ".bmp"));
    // Only A to Z change: the byte C4, a capital umlaut in CP1252, stays as it is.
    EXPECT_EQ(lowerAscii("Figures\\KNIGHT-\xC4.BMP"), "figures\\knight-\xC4.bmp");
}

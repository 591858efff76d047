// SPDX-License-Identifier: GPL-2.0-or-later
// A conversion error told with the place it was read at: the place text, the
// place put in front of the error once (the innermost reader's place wins),
// an empty place that knows none, and the reader's value when nothing fails.
#include "text/delphi.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vallorn {
namespace {

TEST(PlaceText, NamesTheSectionOrFileTheEntryAndTheLine) {
    struct Case {
        const char* where;
        const char* entry;
        std::int64_t line;
        const char* expected;
    } const cases[] = {
        {"[winlevel]", "", 3, "In [winlevel], Zeile 3"},
        {"[army]", "[19-34]", 2, "In [army], Eintrag [19-34], Zeile 2"},
        {"figures\\config.dat", "[099]", 5, "In figures\\config.dat, Eintrag [099], Zeile 5"},
        {"data\\uniconf.dat", "", 0, "In data\\uniconf.dat, Zeile 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeText(c.where, c.entry, c.line), c.expected) << c.where;
}

std::string errorText(const std::function<void()>& read) {
    try {
        read();
    } catch (const ConversionError& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(WithPlace, PutsThePlaceInFrontOfAConversionErrorOnce) {
    EXPECT_EQ(errorText([] { withPlace("In [winlevel], Zeile 3", [] { return text::strToInt("abc"); }); }),
              "In [winlevel], Zeile 3: 'abc' ist kein g\xFCltiger Integerwert");
    // The inner reader names the entry; the outer one, which knows less, adds nothing.
    EXPECT_EQ(errorText([] {
                  withPlace("In [army]", [] {
                      return withPlace("In [army], Eintrag [01-02], Zeile 6",
                                       [] { return text::strToInt(""); });
                  });
              }),
              "In [army], Eintrag [01-02], Zeile 6: '' ist kein g\xFCltiger Integerwert");
    // An empty place knows none: the error passes as it was.
    EXPECT_EQ(errorText([] { withPlace(std::string(), [] { return text::strToInt("x"); }); }),
              "'x' ist kein g\xFCltiger Integerwert");
}

TEST(WithPlace, BuildsAPlaceGivenAsACallableOnlyForAnError) {
    int built = 0;
    const auto place = [&built] {
        ++built;
        return std::string("In [player-2], Zeile 2");
    };
    EXPECT_EQ(withPlace(place, [] { return text::strToInt("00001000"); }), 1000);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(errorText([&] { withPlace(place, [] { return text::strToInt("600 Gold"); }); }),
              "In [player-2], Zeile 2: '600 Gold' ist kein g\xFCltiger Integerwert");
    EXPECT_EQ(built, 1);
}

TEST(WithPlace, LeavesOtherErrorsAsTheyAre) {
    try {
        withPlace("In [army]", [] { return text::divide(1, 0, "uniconf.dat Zeile 7"); });
        FAIL() << "no error";
    } catch (const ConversionError&) {
        FAIL() << "a division by zero became a conversion error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()).find("In [army]"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace vallorn

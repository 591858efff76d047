// SPDX-License-Identifier: GPL-2.0-or-later
// Names of forms, controls, operations and state values ignore ASCII case,
// keep their spelling for listings, and an unknown one is a slip in the code.
#include "forms/names.h"
#include "forms/program.h"
#include "platform/scripted_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace {
using namespace vallorn::forms;

TEST(Names, CompareIgnoringAsciiCaseOnly) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"cdip2", "CDIP2", true}, {"Cdip1", "cdip1", true},
        {"Lres1", "lres1", true}, {"ok1Click", "OK1CLICK", true},
        {"ok1", "ok2", false},    {"ok1", "ok1 ", false},
        {"", "", true},           {"\xC4rger", "\xE4rger", false}, // CP1252 umlauts do not fold
        {"a[", "A{", false},      {"_", "\x7F", false},
    };
    const NameLess less;
    for (const auto& c : cases) {
        EXPECT_EQ(sameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        // Equal names are equivalent for the ordering, different ones are not.
        EXPECT_EQ(!less(c.a, c.b) && !less(c.b, c.a), c.same) << c.a << " / " << c.b;
        // The hash index finds a name in any spelling.
        EXPECT_EQ(NameEqual{}(c.a, c.b), c.same) << c.a << " / " << c.b;
        if (c.same) {
            EXPECT_EQ(NameHash{}(c.a), NameHash{}(c.b)) << c.a << " / " << c.b;
        }
        NameMap<int> index{{c.a, 1}};
        EXPECT_EQ(index.find(std::string_view(c.b)) != index.end(), c.same) << c.a << " / " << c.b;
    }
    EXPECT_TRUE(less("abc", "ABD"));
    EXPECT_TRUE(less("Ab", "abc"));
}

// The word-at-a-time folding against the plain rule, one byte at a time, on
// names of every length around the word size, with bytes of every value and
// a case flipped or a byte changed at every place.
TEST(Names, FoldWordsAsTheyFoldBytes) {
    const auto foldByte = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : c;
    };
    const auto plainSame = [&](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [&](char x, char y) { return foldByte(x) == foldByte(y); });
    };
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> anyByte(0, 255);
    // Bytes near the letters' edges ('@', '[', '`', '{', 0x7F, 0xC1, 0xDA) most of the time.
    const std::string edges = "@AZ[`az{\x7F\xC1\xDA\xE1\xFA";
    std::uniform_int_distribution<std::size_t> edge(0, edges.size() - 1);
    for (std::size_t length = 0; length <= 25; ++length)
        for (int round = 0; round < 200; ++round) {
            std::string a(length, '\0');
            for (char& c : a)
                c = round % 2 == 0 ? edges[edge(random)] : static_cast<char>(anyByte(random));
            std::string folded = a;
            for (char& c : folded)
                c = foldByte(c);
            EXPECT_TRUE(sameName(a, folded)) << a;
            EXPECT_EQ(NameHash{}(a), NameHash{}(folded)) << a;
            for (std::size_t k = 0; k < length; ++k) {
                std::string b = a;
                b[k] = round % 3 == 0 ? static_cast<char>(b[k] ^ 0x20) : static_cast<char>(anyByte(random));
                EXPECT_EQ(sameName(a, b), plainSame(a, b)) << a << " / " << b;
                if (plainSame(a, b)) {
                    EXPECT_EQ(NameHash{}(a), NameHash{}(b)) << a << " / " << b;
                }
            }
        }
}

// The index against the map it stands beside: names added in one spelling
// and asked for in another, names never added, and enough of them that the
// table grows several times.
TEST(Names, TheIndexFindsWhatTheMapFinds) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 51);
    std::uniform_int_distribution<std::size_t> length(0, 20);
    const auto anyName = [&] {
        std::string name(length(random), 'a');
        for (char& c : name) {
            const int k = letter(random);
            c = static_cast<char>(k < 26 ? 'a' + k : 'A' + k - 26);
        }
        return name;
    };
    NameMap<int> map;
    NameIndex<const int*> index;
    for (int k = 0; k < 500; ++k) {
        const auto [entry, added] = map.emplace(anyName(), k);
        if (added) index.add(entry->first, &entry->second);
        for (int ask = 0; ask < 4; ++ask) {
            std::string name = ask % 2 == 0 ? anyName() : std::next(map.begin(), k % map.size())->first;
            for (char& c : name)
                if (ask == 3 && (c & 1) != 0) c = static_cast<char>(c ^ 0x20); // another spelling
            const auto found = map.find(name);
            EXPECT_EQ(index.find(name), found == map.end() ? nullptr : &found->second) << name;
        }
    }
}

class NamedProgram : public Program {
  public:
    explicit NamedProgram(vallorn::platform::Platform& platform) : Program("test", {}, platform) {
        main = &createForm<Form>("fMain", "Tfmain");
    }
    void addForm(const char* name) { createForm<Form>(name, "Tother"); }
    Form* main;
};

struct NamesTest : ::testing::Test {
    NamesTest() {
        form.add(ControlKind::CheckBox, "cdip2");
        form.add(ControlKind::Label, "Lres1");
        form.addOperation("Caclose", "test operation", [this] { ran += "Caclose "; });
        form.addOperation("ok1Click", "test operation", [this] { ran += "ok1Click "; });
        form.addState(
            "currentPlayer", [this] { return player; }, [this](std::string_view v) { player = v; });
    }
    std::ostringstream out;
    vallorn::platform::ScriptedPlatform platform{out};
    NamedProgram program{platform};
    Form& form = *program.main;
    std::string ran;
    std::string player = "1";
};

TEST_F(NamesTest, EveryKindOfNameIsFoundWhateverItsCase) {
    EXPECT_EQ(program.findForm("FMAIN"), &form);
    EXPECT_EQ(&program.form("fmain"), &form);
    for (const char* name : {"CDIP2", "cdip2", "Cdip2"})
        EXPECT_EQ(&form.control(name), form.find("cdip2")) << name;
    EXPECT_EQ(form.control("LRES1").name(), "Lres1");
    form.call("caclose");
    form.call("OK1CLICK");
    EXPECT_EQ(ran, "Caclose ok1Click ");
    EXPECT_TRUE(form.hasOperation("CACLOSE"));
    form.setState("CURRENTPLAYER", "4");
    EXPECT_EQ(form.state("currentplayer"), "4");
    EXPECT_TRUE(form.hasState("CurrentPlayer"));
}

TEST_F(NamesTest, AnEventFindsItsHandlerWhateverTheCaseOfControlAndOperation) {
    Control& button = form.add(ControlKind::Button, "OK1");
    EXPECT_EQ(form.handlerFor(&button, Event::Click), "ok1Click");
    form.bindEvent(nullptr, Event::DblClick, "CACLOSE");
    EXPECT_EQ(form.handlerFor(nullptr, Event::DblClick), "Caclose");
}

TEST_F(NamesTest, ANameThatDiffersOnlyByCaseCannotBeAddedTwice) {
    EXPECT_THROW(form.add(ControlKind::Label, "CDIP2"), std::logic_error);
    EXPECT_THROW(form.addOperation("OK1CLICK", "test operation", [] {}), std::logic_error);
    EXPECT_THROW(form.addState("CurrentPlayer", [] { return std::string(); }), std::logic_error);
    EXPECT_THROW(program.addForm("FMAIN"), std::logic_error);
    EXPECT_EQ(program.forms().size(), 1u);
}

TEST_F(NamesTest, AnUnknownNameIsAProgrammingError) {
    EXPECT_THROW(form.control("cdip3"), std::out_of_range);
    EXPECT_THROW(form.call("ok2Click"), std::out_of_range);
    EXPECT_THROW(form.setState("selectedX", "01"), std::out_of_range);
    EXPECT_THROW(program.form("fai"), std::out_of_range);
    // An event bound to an operation that does not exist is a wiring slip, too;
    // an event nobody handles is not.
    form.bindEvent(nullptr, Event::MouseUp, "ilandMouseUp");
    EXPECT_EQ(form.handlerFor(nullptr, Event::MouseUp), "ilandMouseUp");
    EXPECT_THROW(form.fire(nullptr, Event::MouseUp), std::out_of_range);
    EXPECT_FALSE(form.handlerFor(nullptr, Event::MouseMove));
    EXPECT_FALSE(form.fire(nullptr, Event::MouseMove));
}

TEST_F(NamesTest, AnOperationNeedsAOneLineDescriptionAndListsItWithItsSpelling) {
    for (const char* description : {"", "two\nlines", "two\rlines"})
        EXPECT_THROW(form.addOperation("newClick", description, [] {}), std::logic_error) << description;
    form.addMouseOperation("aMouseDown", "notes the press", [](const MouseArgs&) {});
    std::vector<std::string> listed;
    for (const OperationInfo& op : form.operations())
        listed.push_back(op.name + "|" + op.description);
    EXPECT_EQ(listed, (std::vector<std::string>{"aMouseDown|notes the press", "Caclose|test operation",
                                                "ok1Click|test operation"}));
    // State values are listed the same way: sorted ignoring case, in their spelling.
    for (const char* name : {"zoom", "Beta", "alpha", "Delta"})
        form.addState(name, [] { return std::string(); });
    EXPECT_EQ(form.stateNames(),
              (std::vector<std::string>{"alpha", "Beta", "currentPlayer", "Delta", "zoom"}));
}

} // namespace

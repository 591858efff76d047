// SPDX-License-Identifier: GPL-2.0-or-later
#include "document/level_document.h"
#include "tests/support/temp_dir.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vallorn;
namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
  protected:
    fs::path file(const char* name) const { return dir_ / name; }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    const testsupport::TempDir scratch_;
    const fs::path dir_ = scratch_.path();
};

// Whether saving doc to target throws FileError for a user without root's rights.
bool saveFailsAsOrdinaryUser(const LevelDocument& doc, const fs::path& target) {
    const auto attempt = [&] {
        try {
            doc.SaveToFile(target);
        } catch (const FileError&) {
            return true;
        }
        return false;
    };
    return testsupport::asOrdinaryUser(attempt);
}

} // namespace

TEST_F(Files, RoundTripIsByteExact) {
    // Umlauts and "ß" are single CP1252 bytes; CR LF line ends; with and without a final break.
    for (const std::string& bytes :
         {std::string("[description]\r\nGr\xFC\xDF"
                      "e aus M\xFCnchen, \xC4rger mit \xD6l\r\n##\r\n"),
          std::string("[level-info]\r\n01.02.2026\r\n002"), std::string("\r\n\r\nx\r\n"), std::string("")}) {
        testsupport::writeFile(file("a.lev"), bytes);
        LevelDocument doc;
        doc.LoadFromFile(file("a.lev"));
        doc.SaveToFile(file("b.lev"));
        EXPECT_EQ(readFileBytes(file("b.lev")), bytes);
    }
    LevelDocument doc;
    doc.LoadFromFile(file("a.lev"));
    EXPECT_EQ(doc.Count(), 0);
}

TEST_F(Files, ReadsLfOnlyFilesAndWritesCrLf) {
    testsupport::writeFile(file("unix.lev"), "[army]\n[01-02]\n#\n##\n");
    LevelDocument doc;
    doc.LoadFromFile(file("unix.lev"));
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{"[army]", "[01-02]", "#", "##"}));
    EXPECT_EQ(doc.FindEntry(doc.FindSection("[army]"), "[01-02]"), 1);
    doc.SaveToFile(file("unix.lev"));
    EXPECT_EQ(readFileBytes(file("unix.lev")), "[army]\r\n[01-02]\r\n#\r\n##\r\n");
}

TEST_F(Files, MalformedBytesStayInTheirLines) {
    // NUL bytes are ordinary characters; a lone CR ends a line like CR LF and LF.
    constexpr char raw[] = "\x00\xFF\x01[army]\r\x7F\x80\n\r\n\x00";
    const std::string garbage(raw, sizeof raw - 1);
    LevelDocument doc;
    doc.SetText(garbage);
    EXPECT_EQ(doc.lines(), (std::vector<std::string>{std::string("\x00\xFF\x01[army]", 9), "\x7F\x80", "",
                                                     std::string("\x00", 1)}));
    EXPECT_EQ(doc.FindSection("[army]"), doc.Count());
    EXPECT_EQ(doc.SectionLine("[army]", 1), "");
    EXPECT_THROW(text::strToInt(doc.Get(0)), ConversionError);
}

TEST_F(Files, VeryLongLines) {
    const std::string longLine(100000, '7');
    LevelDocument doc({"[landscape]", longLine, "##", "[army]", std::string(100000, '['), "##"});
    doc.SaveToFile(file("long.lev"));
    LevelDocument back;
    back.LoadFromFile(file("long.lev"));
    EXPECT_EQ(back.lines(), doc.lines());
    EXPECT_EQ(back.FindSection("[army]"), 3);
    int keys = 0;
    back.ForEachEntry(3, [&](int) { return ++keys, true; });
    EXPECT_EQ(keys, 1);
    try {
        text::strToInt(back.SectionLine("[landscape]", 1));
        FAIL() << "a 100000-digit number converted";
    } catch (const ConversionError& e) {
        EXPECT_LT(std::string(e.what()).size(), 300u); // the message shows the start only
    }
}

TEST_F(Files, MissingSectionsReadEmptyAndFailToConvert) {
    LevelDocument doc;
    doc.SetText("[landscape]\r\n0300 0300 0030 0030\r\n##\r\n");
    EXPECT_EQ(doc.SectionLine("[player-options]", 1), "");
    EXPECT_TRUE(doc.SectionBody("[army]").empty());
    EXPECT_EQ(doc.FindEntry(doc.FindSection("[army]"), "[01-01]"), -1);
    EXPECT_THROW(text::strToInt(doc.SectionLine("[player-options]", 1)), ConversionError);
}

TEST_F(Files, MissingFileIsAFileError) {
    LevelDocument doc({"keep"});
    EXPECT_THROW(doc.LoadFromFile(file("nothing.lev")), FileError);
    EXPECT_THROW(doc.LoadFromFile(dir_), FileError);
    EXPECT_EQ(doc.lines(), std::vector<std::string>{"keep"});
}

TEST_F(Files, FailedSaveLeavesTheOldFile) {
    const LevelDocument doc({"neu"});

    // The target is a folder: refused, the folder stays, no temporary file is left.
    fs::create_directory(file("ordner.lev"));
    EXPECT_THROW(doc.SaveToFile(file("ordner.lev")), FileError);
    EXPECT_TRUE(fs::is_directory(file("ordner.lev")));

    // The folder does not exist (its "parent" is a file).
    testsupport::writeFile(file("datei"), "x");
    EXPECT_THROW(doc.SaveToFile(file("datei") / "a.lev"), FileError);
    EXPECT_EQ(entries(), 2u);

    // A folder without write permission. Root writes anyway, so then the save
    // runs in a child process that has dropped to an ordinary user.
    testsupport::writeFile(file("alt.lev"), "alt\r\n");
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_TRUE(saveFailsAsOrdinaryUser(doc, file("alt.lev")));
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readFileBytes(file("alt.lev")), "alt\r\n");
    EXPECT_EQ(entries(), 3u);

    // A successful save replaces the old content.
    doc.SaveToFile(file("alt.lev"));
    EXPECT_EQ(readFileBytes(file("alt.lev")), "neu\r\n");
    EXPECT_EQ(entries(), 3u);
}

TEST_F(Files, ErrorMessagesNameTheFileInCp1252) {
    const fs::path missing = dir_ / "J\xC3\xBCrgen" / "karte.lev"; // UTF-8 on disk
    LevelDocument doc;
    try {
        doc.LoadFromFile(missing);
        FAIL() << "missing file loaded";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("J\xFCrgen"), std::string::npos) << e.what();
    }
}

namespace {

// The message of the FileError that reading path throws, or "" when it reads.
std::string readError(const fs::path& path, std::uint64_t limit = kMaxTextFileBytes) {
    try {
        readFileBytes(path, limit);
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

TEST_F(Files, OnlyRegularFilesWithinTheLimitAreRead) {
    ASSERT_EQ(::mkfifo(file("fifo.lev").c_str(), 0600), 0);
    testsupport::writeFile(file("elf.lev"), "elf bytes!!");
    fs::create_directory(file("ordner.lev"));
    const struct {
        fs::path path;
        std::uint64_t limit;
        const char* message; // "" for a file that reads
    } cases[] = {
        // A FIFO is refused at once instead of waiting for a writer.
        {file("fifo.lev"), kMaxTextFileBytes,
         "kann nicht ge\xF6"
         "ffnet werden: ist keine gew\xF6hnliche Datei"},
        // A device is refused instead of being read until memory runs out.
        {"/dev/zero", kMaxTextFileBytes, "ist keine gew\xF6hnliche Datei"},
        {file("ordner.lev"), kMaxTextFileBytes,
         "kann nicht ge\xF6"
         "ffnet werden: ist ein Verzeichnis"},
        {file("fehlt.lev"), kMaxTextFileBytes, "nicht gefunden."},
        {file("elf.lev"), 10,
         "ist zu gro\xDF (h\xF6"
         "chstens 10 Bytes)"},
        {file("elf.lev"), 11, ""},
    };
    for (const auto& c : cases) {
        const std::string message = readError(c.path, c.limit);
        if (*c.message == '\0')
            EXPECT_EQ(message, "") << c.path;
        else
            EXPECT_NE(message.find(c.message), std::string::npos) << c.path << ": " << message;
    }
}

TEST_F(Files, SavingKeepsTheModeAndWritesThroughALink) {
    const LevelDocument doc({"neu"});
    testsupport::writeFile(file("privat.lev"), "alt\r\n");
    fs::permissions(file("privat.lev"), fs::perms::owner_read | fs::perms::owner_write);
    doc.SaveToFile(file("privat.lev"));
    EXPECT_EQ(fs::status(file("privat.lev")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFileBytes(file("privat.lev")), "neu\r\n");

    // The link stays a link; its target gets the new content.
    fs::create_directory(file("ziel"));
    testsupport::writeFile(file("ziel") / "karte.lev", "alt\r\n");
    fs::create_symlink(fs::path("ziel") / "karte.lev", file("verweis.lev"));
    doc.SaveToFile(file("verweis.lev"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file("verweis.lev"))));
    EXPECT_EQ(readFileBytes(file("ziel") / "karte.lev"), "neu\r\n");

    // A system error is told in German, naming the file.
    try {
        doc.SaveToFile(file("fehlt") / "a.lev");
        FAIL() << "saved into a missing folder";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("kann nicht erstellt werden: nicht gefunden"), std::string::npos)
            << e.what();
    }
}

} // namespace

TEST(RewrittenLines, TellTheValueLinesPutWroteUntilTheLayoutChanges) {
    LineStore store({"[a]", "1", "2", "[01-01]", "##"});
    const LineStore::Mark start = store.mark();
    store.Put(1, "5");
    store.Put(2, "2"); // the same text: nothing rewritten
    store.Put(2, std::string("6"));
    store.Put(3, "[02-01]"); // a troop moved: its key is a value like any other
    store.Put(9, "7");       // outside: no effect
    const auto since = store.rewrittenSince(start);
    ASSERT_TRUE(since);
    EXPECT_EQ(std::vector<int>(since->begin(), since->end()), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(store.rewrittenSince(store.mark())->empty());

    // A copy, and each change that may move a line or touch a "[" line,
    // starts a new layout: the marks taken before hold no more.
    const LineStore copy = store;
    EXPECT_FALSE(copy.rewrittenSince(store.mark()));
    using Change = std::function<void(LineStore&)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"header rewritten", [](LineStore& s) { s.Put(0, "[b]"); }},
        {"value becomes a header", [](LineStore& s) { s.Put(1, "[b]"); }},
        {"key becomes a header", [](LineStore& s) { s.Put(3, "[b]"); }},
        {"insert", [](LineStore& s) { s.Insert(1, "x"); }},
        {"add", [](LineStore& s) { s.Add("x"); }},
        {"delete", [](LineStore& s) { s.Delete(1); }},
        {"insert lines",
         [](LineStore& s) {
             s.InsertLines(1, {"x", "y"});
         }},
        {"delete lines", [](LineStore& s) { s.DeleteLines(1, 2); }},
        {"move", [](LineStore& s) { s.Move(1, 2); }},
        {"clear", [](LineStore& s) { s.Clear(); }},
        {"text", [](LineStore& s) { s.SetText("1\r\n"); }},
        {"assigned", [](LineStore& s) { s = LineStore({"1"}); }},
        {"lines to edit", [](LineStore& s) { (void)s.editLines(); }},
    };
    for (const auto& [name, change] : changes) {
        LineStore changed({"[a]", "1", "2", "[01-01]", "##"});
        const LineStore::Mark mark = changed.mark();
        change(changed);
        EXPECT_FALSE(changed.rewrittenSince(mark)) << name;
    }

    // A long run of writes without a layout change keeps bounded memory: at
    // some point the old marks stop holding.
    LineStore busy({"0"});
    const LineStore::Mark early = busy.mark();
    bool held = true;
    for (int i = 0; i < 200000 && held; ++i) {
        busy.Put(0, text::intToStr(i % 2 + 1));
        held = busy.rewrittenSince(early).has_value();
    }
    EXPECT_FALSE(held);
}

TEST(BracketLines, FollowEveryChangeOnceMade) {
    const auto fresh = [](const LineStore& store, bool (*picks)(std::string_view)) {
        std::vector<int> lines;
        for (int i = 0; i < store.Count(); ++i)
            if (picks(store.Get(i))) lines.push_back(i);
        return lines;
    };
    // Position keys are no bracket lines; headers, records and damaged keys are.
    for (const char* key : {"[07-12]", "[100-5]", "[1-1]"})
        EXPECT_FALSE(LineStore::isBracketLine(key)) << key;
    for (const char* line : {"[army]", "[001]", "[07-12", "[-12]", "[07-]", "[07-1x]", "[", "[]", "[0712]"})
        EXPECT_TRUE(LineStore::isBracketLine(line)) << line;
    for (const char* line : {"", "army]", " [army]", "07-12]"})
        EXPECT_FALSE(LineStore::isBracketLine(line)) << line;
    // Structure lines: everything opening with "[", and "##".
    for (const char* line : {"[army]", "[07-12]", "[", "##"})
        EXPECT_TRUE(LineStore::isStructureLine(line)) << line;
    for (const char* line : {"", "#", "###", " ##", "## ", "army]", " [07-12]"})
        EXPECT_FALSE(LineStore::isStructureLine(line)) << line;

    using Change = std::function<void(LineStore&)>;
    const std::vector<std::pair<const char*, Change>> changes{
        {"insert above", [](LineStore& s) { s.Insert(0, "[neu]"); }},
        {"insert a value", [](LineStore& s) { s.Insert(3, "1"); }},
        {"insert a block",
         [](LineStore& s) {
             s.InsertLines(2, {"[01-01]", "[x]", "1", "#"});
         }},
        {"append a block",
         [](LineStore& s) {
             s.InsertLines(s.Count(), {"[y]", "##"});
         }},
        {"add", [](LineStore& s) { s.Add("[z]"); }},
        {"delete a header", [](LineStore& s) { s.Delete(0); }},
        {"delete a value", [](LineStore& s) { s.Delete(2); }},
        {"header overwritten", [](LineStore& s) { s.Put(4, "weg"); }},
        {"header written", [](LineStore& s) { s.Put(2, "[neu]"); }},
        {"key moved", [](LineStore& s) { s.Put(1, "[02-02]"); }},
        {"key moved far", [](LineStore& s) { s.Put(1, "[100-100]"); }},
        {"key becomes a header", [](LineStore& s) { s.Put(1, "[neu]"); }},
        {"key becomes a value", [](LineStore& s) { s.Put(1, "5"); }},
        {"value becomes a key", [](LineStore& s) { s.Put(2, "[03-03]"); }},
        {"value becomes an end", [](LineStore& s) { s.Put(2, "##"); }},
        {"end becomes a value", [](LineStore& s) { s.Put(3, "#"); }},
        {"end becomes a header", [](LineStore& s) { s.Put(3, "[neu]"); }},
        {"end deleted", [](LineStore& s) { s.Delete(3); }},
        {"end inserted", [](LineStore& s) { s.Insert(2, "##"); }},
        {"move", [](LineStore& s) { s.Move(4, 0); }},
        {"text", [](LineStore& s) { s.SetText("[a]\r\n[01-01]\r\n[b]\r\n"); }},
        {"clear", [](LineStore& s) { s.Clear(); }},
        {"assigned",
         [](LineStore& s) {
             s = LineStore({"[b]", "2", "[c]"});
         }},
        {"assigned one that forgot its lines",
         [](LineStore& s) {
             LineStore other({"[b]", "2", "[c]"});
             (void)other.editLines();
             s = other;
         }},
        {"moved in",
         [](LineStore& s) {
             LineStore other({"[b]", "2", "[c]"});
             s = std::move(other);
         }},
        {"a block inserted",
         [](LineStore& s) {
             (void)s.bracketLines();
             (void)s.structureLines();
             s.InsertLines(1, {"[oben]", "##", "x"});
         }},
        {"a block deleted, then one inserted",
         [](LineStore& s) {
             (void)s.bracketLines();
             (void)s.structureLines();
             s.DeleteLines(0, 2);
             s.Insert(0, "x");
         }},
        {"a block deleted past the end", [](LineStore& s) { s.DeleteLines(s.Count() - 2, 5); }},
    };
    const auto bracket = [](std::string_view line) { return LineStore::isBracketLine(line); };
    const auto structure = [](std::string_view line) { return LineStore::isStructureLine(line); };
    for (const auto& [name, change] : changes) {
        // Made before the change, or (for a copy or an assignment) not at all.
        for (const bool made : {true, false}) {
            LineStore store({"[army]", "[01-01]", "1", "##", "[objects]", "##"});
            if (made) {
                (void)store.bracketLines();
                (void)store.structureLines();
            }
            change(store);
            EXPECT_EQ(store.bracketLines(), fresh(store, bracket)) << name;
            EXPECT_EQ(store.structureLines(), fresh(store, structure)) << name;
            std::vector<std::uint64_t> tags;
            for (const int i : fresh(store, structure))
                tags.push_back(LineStore::lineTag(store.Get(i)));
            const std::span<const std::uint64_t> kept = store.structureTags();
            EXPECT_EQ(std::vector<std::uint64_t>(kept.begin(), kept.end()), tags) << name;
            const LineStore copy = store;
            EXPECT_EQ(copy.bracketLines(), fresh(store, bracket)) << name << " (copy)";
            EXPECT_EQ(copy.structureLines(), fresh(store, structure)) << name << " (copy)";
        }
    }
}

// The storage moves the lines on the shorter side of an insert or delete and
// lays them out anew when a side runs out of room: after every step of a
// random run it must hold what a plain list holds. Runs lean to one place
// (the top of a section) or to either end, where the room runs out first.
TEST(LineArray, RandomEditsAgreeWithAPlainList) {
    std::mt19937 random(11);
    for (int run = 0; run < 60; ++run) {
        std::vector<std::string> model;
        for (int k = 0, n = static_cast<int>(random() % 40); k < n; ++k)
            model.push_back("start " + std::to_string(k));
        LineArray array(model);
        const int lean = run % 4; // 0: anywhere, 1: one place, 2: the front, 3: the back
        const std::size_t place = random() % (model.size() + 1);
        for (int step = 0; step < 150; ++step) {
            const std::size_t size = model.size();
            std::size_t at = random() % (size + 1);
            if (lean == 1) at = std::min(place, size);
            if (lean == 2) at = 0;
            if (lean == 3) at = size;
            const unsigned kind = random() % 10;
            if (kind < 6) {
                // A long line now and then, so moved texts keep memory of their own.
                std::vector<std::string> block;
                for (int k = 0, n = static_cast<int>(random() % 12); k < n; ++k)
                    block.push_back(std::string(k % 3 == 0 ? 40 : 3, static_cast<char>('a' + step % 26)) +
                                    std::to_string(step));
                model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), block.begin(), block.end());
                array.insert(at, block);
            } else if (kind < 9 && size > 0) {
                at = std::min(at, size - 1);
                const std::size_t count = std::min<std::size_t>(random() % 6, size - at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at),
                            model.begin() + static_cast<std::ptrdiff_t>(at + count));
                array.erase(at, count);
            } else if (step % 2 == 0) {
                LineArray copy = array; // copies keep their own lines
                array = std::move(copy);
                EXPECT_TRUE(copy.view().empty()); // NOLINT(bugprone-use-after-move): moved-from is empty
            } else {
                std::vector<std::string> handedOut = array.release();
                EXPECT_TRUE(array.view().empty());
                array.assign(std::move(handedOut));
            }
            ASSERT_EQ(array.view(), model) << "run " << run << " step " << step;
            ASSERT_EQ(array.size(), model.size());
        }
        array.clear();
        EXPECT_TRUE(array.view().empty());
    }
}

// A tag holds a line's length and first seven bytes: it tells lines of up to
// seven bytes apart by itself, and longer ones only by those bytes.
TEST(LineTags, DecideUpToSevenBytes) {
    const struct {
        const char* a;
        const char* b;
        bool sameTag;
    } cases[] = {
        {"[01-01]", "[01-01]", true},
        {"[01-01]", "[01-02]", false},
        {"[1-1]", "[1-1] ", false},
        {"##", "#", false},
        {"", "", true},
        {"[100-100]", "[100-101]", true},
        {"[100-100]", "[100-10]", false},
        {"\xFF\xFE", "\xFF\xFE", true},
        {"[01-01]x", "[01-01]", false},
    };
    for (const auto& c : cases) {
        const std::string a = c.a;
        const std::string b = c.b;
        EXPECT_EQ(LineStore::lineTag(a) == LineStore::lineTag(b), c.sameTag) << c.a << " / " << c.b;
        if (LineStore::tagDecides(a) && LineStore::tagDecides(b)) {
            EXPECT_EQ(LineStore::lineTag(a) == LineStore::lineTag(b), a == b) << c.a << " / " << c.b;
        }
    }
    // Longer than 255 bytes: the length part stays 255.
    EXPECT_EQ(LineStore::lineTag(std::string(300, 'a')), LineStore::lineTag(std::string(400, 'a')));
}

// SPDX-License-Identifier: GPL-2.0-or-later
// The shared test scaffolding: temporary folders, data folders laid from
// layers, and the self-answering platform.
#include "tests/support/answering_platform.h"
#include "tests/support/scratch_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace vallorn::testsupport {
namespace {

namespace fs = std::filesystem;

// Read in binary, so a "\r\n" comes back as the two bytes it is. A file that cannot be opened
// reads as an empty string, not as an error: comparing with a non-empty text therefore also shows
// that the file is there.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether a TempDir whose folders lost their rights is gone at its end. Tried
// as an ordinary user, since root ignores rights.
bool removedWithoutRights() {
    // May run in a forked child, where a failed EXPECT would not reach the parent's test result.
    // It therefore reports only by its return value, and catches exceptions so that none leaves
    // the child on another way than its exit code.
    const auto attempt = [] {
        fs::path gone;
        try {
            const TempDir dir;
            dir.write("x/y/z.dat", "z");
            // Each of the three folders resists removal: x/y can be neither listed nor entered,
            // and x and the top folder, without the write right, do not let their entries be
            // deleted.
            fs::permissions(dir.path() / "x/y", fs::perms::none);
            fs::permissions(dir.path() / "x", fs::perms::owner_read | fs::perms::owner_exec);
            fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
            // Taken as the last step inside the scope. The path must outlive dir, since the check
            // below asks about it after the destructor has run.
            gone = dir.path();
        } catch (const std::exception&) {
            return false;
        }
        return !gone.empty() && !fs::exists(gone);
    };
    // As root the answer comes back as the child's exit code. A child that cannot be made also
    // counts as false, so the test then fails instead of passing unproved.
    return asOrdinaryUser(attempt);
}

TEST(TempDir, IsAFreshFolderRemovedWithEverythingInIt) {
    fs::path gone;
    {
        // Both live at the same time, so different paths show that two tests running together do
        // not share a folder.
        const TempDir a;
        const TempDir b;
        EXPECT_NE(a.path(), b.path());
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        a.write("x/y/z.dat", "a\r\nb");
        EXPECT_EQ(contents(a.path() / "x/y/z.dat"), "a\r\nb");
        // A copy, because path() gives a reference into a, which ends with this block.
        gone = a.path();
    }
    EXPECT_FALSE(fs::exists(gone));
}

TEST(TempDir, IsRemovedAlsoWhereATestTookItsRightsAway) {
    EXPECT_TRUE(removedWithoutRights());
}

TEST(ScratchData, LaysEachLayerOverTheEarlierOnesInOrder) {
    const TempDir first;
    const TempDir second;
    // The files cover the three outcomes of layering: a.dat lies only in the first layer and is
    // kept, b.dat lies in both and is replaced, c.lev comes only with the second.
    first.write("data/a.dat", "first");
    first.write("data/b.dat", "first");
    second.write("data/b.dat", "second");
    second.write("levels/c.lev", "second");
    const ScratchData scratch({first.path(), second.path()});
    EXPECT_EQ(contents(scratch.path() / "data/a.dat"), "first");
    EXPECT_EQ(contents(scratch.path() / "data/b.dat"), "second");
    EXPECT_EQ(contents(scratch.path() / "levels/c.lev"), "second");
    // The layers themselves stay as they were.
    EXPECT_EQ(contents(first.path() / "data/b.dat"), "first");
}

TEST(ScratchData, ANameIsAFixtureFolderAndAMissingLayerIsRefused) {
    // Relative names, so both are looked up as fixtures. "startup" is laid last, so each of its
    // files must arrive unchanged whatever "minimal" holds under the same name.
    const ScratchData scratch({"minimal", "startup"});
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fixturePath("startup"))) {
        if (!entry.is_regular_file()) continue;
        // Counted so that a walk over an empty fixture, which compares nothing, fails at the check
        // after the loop.
        ++files;
        const fs::path relative = fs::relative(entry.path(), fixturePath("startup"));
        EXPECT_EQ(contents(scratch.path() / relative), contents(entry.path())) << relative;
    }
    EXPECT_GT(files, 0);
    EXPECT_TRUE(fs::exists(scratch.path() / "levels/mini.lev")); // from minimal only
    // A missing layer is refused in both forms: as a fixture name here, as a folder path on the
    // next line.
    EXPECT_THROW(ScratchData({"no-such-fixture"}), std::runtime_error);
    EXPECT_THROW(ScratchData({scratch.path() / "missing"}), std::runtime_error);
}

TEST(ScratchData, LiesAloneInAFolderThatGoesWithIt) {
    fs::path outer;
    {
        // No layers at all: the folder holds just what write puts there.
        const ScratchData scratch({});
        scratch.write("data/x.dat", "x");
        outer = scratch.path().parent_path();
        // The one entry is the data folder itself.
        EXPECT_EQ(std::distance(fs::directory_iterator(outer), fs::directory_iterator()), 1);
        // A neighbour of the data folder. It goes too only if the outer folder is removed as a
        // whole, not just path().
        fs::create_directory(outer / "beside");
    }
    EXPECT_FALSE(fs::exists(outer));
}

// One row of the table: ask shows a single dialog on a platform whose answers are queued, and
// gives the answer as text, or "-" where the dialog has none.
struct DialogCase {
    const char* name;
    std::vector<std::string> queued;
    std::function<std::string(AnsweringPlatform&)> ask;
    std::string result;
    std::string dialog;
    // Tells whether the dialog took an answer: a message leaves a queued "yes" where it is, so 1
    // remains.
    std::size_t answersLeft;
};

// Makes answers of different types comparable as text. A std::filesystem::path streams in double
// quotes, which is why the rows for files expect "\"a.lev\"" while the input box gives a bare
// Anna.
template <typename T> std::string shown(const std::optional<T>& answer) {
    if (!answer) return "cancelled";
    std::ostringstream out;
    out << *answer;
    return out.str();
}

TEST(AnsweringPlatform, RecordsEachDialogAndAnswersFromTheQueueOrWithItsDefault) {
    platform::FileDialogOptions load;
    load.title = "Laden";
    platform::FileDialogOptions save;
    save.title = "Speichern";
    // The inner lambda holds kind by value, since it runs long after this call has returned. The
    // text is given in CP1252 (E4) and expected in the record as UTF-8 (C3 A4).
    const auto message = [](platform::MessageKind kind) {
        return [kind](AnsweringPlatform& p) {
            p.showMessage(kind, "W\xE4rme");
            return std::string("-");
        };
    };
    const auto question = [](AnsweringPlatform& p) {
        return std::string(p.confirm("Wirklich?") ? "yes" : "no");
    };
    // "Vorgabe" is offered as the default text, yet the row with an empty queue expects
    // "cancelled", not that text.
    const auto input = [](AnsweringPlatform& p) { return shown(p.inputBox("Titel", "Name?", "Vorgabe")); };
    // Refers to load instead of copying it, so load must live until the loop over the cases is
    // done.
    const auto open = [&](AnsweringPlatform& p) { return shown(p.openFileDialog(load)); };
    const DialogCase cases[] = {
        {"information", {"yes"}, message(platform::MessageKind::Information), "-", "info: W\xC3\xA4rme", 1},
        {"warning", {}, message(platform::MessageKind::Warning), "-", "warning: W\xC3\xA4rme", 0},
        {"error message", {}, message(platform::MessageKind::Error), "-", "error: W\xC3\xA4rme", 0},
        {"error of an operation",
         {"x"},
         [](AnsweringPlatform& p) {
             p.showError("kaputt");
             return std::string("-");
         },
         "-",
         "error: kaputt",
         1},
        {"yes", {"yes", "no"}, question, "yes", "question: Wirklich?", 1},
        {"no", {"no"}, question, "no", "question: Wirklich?", 0},
        {"another word", {"ja"}, question, "no", "question: Wirklich?", 0},
        {"unanswered question", {}, question, "no", "question: Wirklich?", 0},
        {"question with another icon",
         {"yes"},
         [](AnsweringPlatform& p) {
             // The icon leaves no trace in the record: the line still begins with "question:", not
             // "warning:".
             return std::string(p.confirm("Sicher?", platform::MessageKind::Warning) ? "yes" : "no");
         },
         "yes",
         "question: Sicher?",
         0},
        {"input", {"Anna"}, input, "Anna", "input: Name?", 0},
        {"cancelled input", {"cancel"}, input, "cancelled", "input: Name?", 0},
        {"unanswered input", {}, input, "cancelled", "input: Name?", 0},
        {"open", {"a.lev"}, open, "\"a.lev\"", "open: Laden", 0},
        {"a path in CP1252", {"J\xFCrgen.lev"}, open, "\"J\xC3\xBCrgen.lev\"", "open: Laden", 0},
        {"cancelled save",
         {"cancel"},
         [&](AnsweringPlatform& p) { return shown(p.saveFileDialog(save)); },
         "cancelled",
         "save: Speichern",
         0},
        {"colour",
         {"16711680"},
         [](AnsweringPlatform& p) { return shown(p.colorDialog(0)); },
         "16711680",
         "color: ",
         0},
        {"unanswered colour",
         {},
         [](AnsweringPlatform& p) { return shown(p.colorDialog(255)); },
         "cancelled",
         "color: ",
         0},
    };
    for (const DialogCase& c : cases) {
        // A new platform for each row, so that no answers or recorded dialogs carry over.
        AnsweringPlatform platform;
        platform.answers.assign(c.queued.begin(), c.queued.end());
        // Must come first: the two checks after it read what this call recorded and left in the
        // queue.
        EXPECT_EQ(c.ask(platform), c.result) << c.name;
        EXPECT_EQ(platform.dialogs, std::vector<std::string>{c.dialog}) << c.name;
        EXPECT_EQ(platform.answers.size(), c.answersLeft) << c.name;
    }
}

TEST(AnsweringPlatform, ItsClockMovesOnlyBySleepingAndItsHostAnswersAreSettable) {
    AnsweringPlatform platform;
    EXPECT_EQ(platform.clockMilliseconds(), 0);
    platform.sleepMilliseconds(250);
    // A negative sleep must not turn the clock back: it stays at 250, not 245.
    platform.sleepMilliseconds(-5);
    EXPECT_EQ(platform.clockMilliseconds(), 250);
    EXPECT_EQ(platform.today(), "24.12.2004");
    platform.date = "01.01.2000";
    platform.screen = {800, 600};
    platform.freeBytes = 5;
    EXPECT_EQ(platform.today(), "01.01.2000");
    EXPECT_EQ(platform.screenSize().width, 800);
    EXPECT_EQ(platform.freeDiskSpace("/"), 5u);

    AnsweringPlatform other;
    platform.randomSeed(9);
    other.randomSeed(9);
    std::vector<int> a, b;
    for (int k = 0; k < 8; ++k) {
        // The draws alternate between the two platforms. If they shared one generator, each would
        // get every second number of one sequence and the lists would differ.
        a.push_back(platform.random(1000));
        b.push_back(other.random(1000));
    }
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace vallorn::testsupport

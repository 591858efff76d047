// SPDX-License-Identifier: GPL-2.0-or-later
// Writing only inside the allowed folders: a table of file-system set-ups in
// a scratch folder ("inside" is the scope, "outside" holds sentinel files
// that no save may change), with the outcome each must have.
#include "document/line_store.h"
#include "document/safe_write.h"
#include "tests/support/temp_dir.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace vallorn;
namespace fs = std::filesystem;

namespace {

// Everything below a folder: its kind and its content or link text. Links
// are not followed.
void collect(const fs::path& folder, const fs::path& base, std::map<std::string, std::string>& out) {
    // The iterator gives entries in no fixed order and does not descend. The map sorts them by
    // name, and the recursion below covers subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Names are taken relative to the top folder by text alone, such as "savedgames/alt.sav",
        // so a link in the path is not resolved.
        const std::string rel = entry.path().lexically_relative(base).string();
        // Looks at the entry itself, not at what it points to. With a following status, a link
        // replaced by a plain file of equal content would go unnoticed.
        const auto status = fs::symlink_status(entry.path());
        if (fs::is_symlink(status)) {
            out[rel] = "link:" + fs::read_symlink(entry.path()).string();
        } else if (fs::is_regular_file(status)) {
            // Content is read for regular files only; opening a FIFO that has no writer would
            // block the test.
            out[rel] = "file:" + readFileBytes(entry.path());
        } else if (fs::is_directory(status)) {
            out[rel] = "folder";
            collect(entry.path(), base, out);
        } else {
            // FIFOs and sockets are recorded by their type number, so replacing one by a file
            // still shows as a difference.
            out[rel] = "kind:" + std::to_string(static_cast<int>(status.type()));
        }
    }
}

// Two snapshots are equal when names, kinds, contents and link texts agree. Modes and times are
// not recorded, so a change of those alone is not seen.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    collect(folder, folder, out);
    return out;
}

// Gives the message of a refused save, or an empty string when it succeeds. Exceptions other than
// FileError pass through and fail the test.
std::string saveError(const WriteScope& scope, const fs::path& path, std::string_view bytes) {
    try {
        writeFileSafely(scope, path, bytes);
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

// Counts by the same name check that the saving code offers, in this folder only and not below it.
// Each match adds 1, as the bool converts to a number.
std::size_t temporaryFiles(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += isSafeWriteTemporaryName(entry.path().filename().string());
    return count;
}

// Gives each test its own scratch tree with one existing save inside and one sentinel outside. The
// tests act on it through saves() and scope().
class SafeWrite : public ::testing::Test {
  protected:
    SafeWrite() {
        fs::create_directories(inside_ / "savedgames");
        fs::create_directories(outside_);
        testsupport::writeFile(outside_ / "bashrc", "sentinel\n");
        testsupport::writeFile(inside_ / "savedgames" / "alt.sav", "alt");
    }
    // Only the inside folder is a root; its sibling "outside" is not covered although both share a
    // parent.
    const WriteScope scope() const { return WriteScope({inside_}); }
    fs::path saves() const { return inside_ / "savedgames"; }

    // Must stay declared before the two paths below: members are initialised in order of
    // declaration, and both are built from its path.
    const testsupport::TempDir scratch_;
    const fs::path inside_ = scratch_.path() / "inside";
    const fs::path outside_ = scratch_.path() / "outside";
};

// The literal is split after \xDF because a hex escape takes in every hex digit that follows, and
// the "e" of "erhalb" is one. The same holds for the next text.
const char* const kOutsideLink = "die Verkn\xFCpfung zeigt au\xDF"
                                 "erhalb der erlaubten Ordner";
const char* const kOutsideFolder = "der Ordner liegt au\xDF"
                                   "erhalb der erlaubten Ordner";

// Each case builds its set-up in a new inside folder, saves "neu", and compares both folders with
// their state just before the save.
TEST_F(SafeWrite, RefusesEveryTargetOutsideOrNotARegularFile) {
    // With the usual limit of 255 bytes for a name, 251 fits but leaves only four to spare. A
    // temporary name made by adding more than that to the target's name would fail. 256 is one
    // byte over the limit.
    const std::string name251(251, 'n');
    const std::string name256(256, 'n');
    struct Case {
        const char* what;
        std::function<void()> setUp;
        fs::path target;   // relative to inside
        const char* error; // "" when the save must succeed
        fs::path written;  // for a success: the file that holds the bytes (relative to inside)
    };
    // ASSERT_EQ returns from the function it stands in, so the lambda must return void. A failure
    // ends the lambda, not the whole test.
    const auto fifo = [&](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const Case cases[] = {
        {"new file", [] {}, "savedgames/neu.sav", "", "savedgames/neu.sav"},
        {"replaced file", [] {}, "savedgames/alt.sav", "", "savedgames/alt.sav"},
        {"link to a file outside",
         [&] { fs::create_symlink(outside_ / "bashrc", saves() / "autosave-start.sav"); },
         "savedgames/autosave-start.sav",
         kOutsideLink,
         {}},
        {"relative link out",
         [&] { fs::create_symlink("../../outside/bashrc", saves() / "autosave-end.sav"); },
         "savedgames/autosave-end.sav",
         kOutsideLink,
         {}},
        {"dangling link out",
         [&] { fs::create_symlink(outside_ / "neu", saves() / "x.sav"); },
         "savedgames/x.sav",
         kOutsideLink,
         {}},
        {"link to a link out",
         [&] {
             // The first hop, from x.sav to inside/zwischen, stays within the scope; only the
             // second leaves it. Checking just the first link's target would let this save
             // through.
             fs::create_symlink(outside_ / "bashrc", inside_ / "zwischen");
             fs::create_symlink("../zwischen", saves() / "x.sav");
         },
         "savedgames/x.sav",
         kOutsideLink,
         {}},
        {"link to a file inside", [&] { fs::create_symlink("alt.sav", saves() / "verweis.sav"); },
         "savedgames/verweis.sav", "", "savedgames/alt.sav"},
        {"dangling link inside", [&] { fs::create_symlink("neu.sav", saves() / "verweis.sav"); },
         "savedgames/verweis.sav", "", "savedgames/neu.sav"},
        {"link loop",
         [&] { fs::create_symlink("x.sav", saves() / "x.sav"); },
         "savedgames/x.sav",
         "zu viele symbolische Verkn\xFCpfungen",
         {}},
        {"FIFO", [&] { fifo(saves() / "x.sav"); }, "savedgames/x.sav", "ist keine gew\xF6hnliche Datei", {}},
        {"link to a FIFO inside",
         [&] {
             fifo(inside_ / "rohr");
             fs::create_symlink("../rohr", saves() / "x.sav");
         },
         "savedgames/x.sav",
         "ist keine gew\xF6hnliche Datei",
         {}},
        {"socket",
         [&] {
             // Binding creates the socket's name in the folder, and closing the descriptor does
             // not remove it, so the save still meets it.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string path = (saves() / "s.sav").string();
             // The path must be shorter than the fixed array, since copy() adds no terminator; the
             // zero comes from the cleared structure.
             ASSERT_LT(path.size(), sizeof address.sun_path);
             path.copy(address.sun_path, path.size());
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "savedgames/s.sav",
         "ist keine gew\xF6hnliche Datei",
         {}},
        {"folder",
         [&] { fs::create_directory(saves() / "x.sav"); },
         "savedgames/x.sav",
         "ist ein Verzeichnis",
         {}},
        {"folder that is a link out",
         [&] {
             // The real folder has to go first, as a link cannot be created under a name in use.
             // The target savedgames/bashrc then leads to the sentinel itself.
             fs::remove_all(saves());
             fs::create_symlink(outside_, saves());
         },
         "savedgames/bashrc",
         kOutsideFolder,
         {}},
        {"folder that is a link inside",
         [&] {
             // The folder link stays within the scope, so the save is accepted and its bytes must
             // turn up in echt/x.sav.
             fs::create_directory(inside_ / "echt");
             fs::create_symlink("echt", inside_ / "spiele");
         },
         "spiele/x.sav", "", "echt/x.sav"},
        {"path that climbs out", [] {}, "savedgames/../../outside/bashrc", kOutsideFolder, {}},
        {"missing folder", [] {}, "fehlt/x.sav", "kann nicht erstellt werden: nicht gefunden", {}},
        {"name of 251 characters", [] {}, fs::path("savedgames") / name251, "",
         fs::path("savedgames") / name251},
        {"name of 256 characters", [] {}, fs::path("savedgames") / name256, "der Name ist zu lang", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes links without following them, so after the case that turned
        // savedgames into a link, the outside folder survives.
        fs::remove_all(inside_);
        fs::create_directories(saves());
        testsupport::writeFile(saves() / "alt.sav", "alt");
        c.setUp();
        // Taken after the set-up, so the links and files it made belong to the expected state.
        const auto outsideBefore = snapshot(outside_);
        const auto insideBefore = snapshot(inside_);
        const std::string error = saveError(scope(), inside_ / c.target, "neu");
        EXPECT_EQ(snapshot(outside_), outsideBefore);
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            EXPECT_EQ(readFileBytes(inside_ / c.written), "neu");
        } else {
            // Searches for a part of the message, since the path is in it too. That path must be
            // the one asked for, not the place a link leads to.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(error.find("Datei " + (inside_ / c.target).string()), std::string::npos) << error;
            // Refused: the target, a link included, is as it was.
            EXPECT_EQ(snapshot(inside_), insideBefore);
        }
        // This check follows links, so where savedgames points outside, leftovers are looked for
        // in the outside folder.
        if (fs::is_directory(saves())) {
            EXPECT_EQ(temporaryFiles(saves()), 0u);
        }
    }
}

TEST_F(SafeWrite, AnEmptyScopeOrAMissingRootAdmitsNothing) {
    // One scope has no roots, the other a root that does not exist. Neither may be taken to mean
    // that everything is allowed.
    for (const WriteScope& none : {WriteScope(), WriteScope({scratch_.path() / "fehlt"})})
        EXPECT_NE(saveError(none, saves() / "alt.sav", "neu").find(kOutsideFolder), std::string::npos);
    EXPECT_EQ(readFileBytes(saves() / "alt.sav"), "alt");
    // Any root of the scope will do.
    EXPECT_EQ(saveError(WriteScope({outside_ / "bashrc", saves()}), saves() / "alt.sav", "neu"), "");
}

// Set-user-ID and set-group-ID bits are dropped and the rest stays: 04755 becomes 0755 and 06775
// becomes 0775, while the sticky bit of 01777 is kept. 0775 also has group write, which a common
// umask of 022 would clear from a newly created file.
TEST_F(SafeWrite, KeepsTheModeWithoutSetIdBits) {
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{0600, 0600}, {0640, 0640}, {04755, 0755}, {02750, 0750}, {06775, 0775}, {01777, 01777}};
    const fs::path file = saves() / "alt.sav";
    for (const auto& c : cases) {
        // Set anew in each round, because the previous save may have left a different mode.
        ASSERT_EQ(::chmod(file.c_str(), c.before), 0);
        writeFileSafely(scope(), file, "neu");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask removes the file type bits that st_mode also carries, leaving permissions and
        // the three special bits.
        EXPECT_EQ(info.st_mode & 07777, c.after) << std::oct << c.before;
    }
}

// Both names start as one file with two links. Writing in place would change both, so the save
// must put a new file under the target name, leaving the old one with a single link.
TEST_F(SafeWrite, AReplacedHardLinkGetsANewFileAndTheOtherNameKeepsTheOld) {
    fs::create_hard_link(saves() / "alt.sav", saves() / "zweit.sav");
    writeFileSafely(scope(), saves() / "alt.sav", "neu");
    EXPECT_EQ(readFileBytes(saves() / "alt.sav"), "neu");
    EXPECT_EQ(readFileBytes(saves() / "zweit.sav"), "alt");
    EXPECT_EQ(fs::hard_link_count(saves() / "zweit.sav"), 1u);
}

// Replacing a file needs write permission on its folder, whatever the file's own mode. The
// superuser passes such checks, hence the save runs as an ordinary user.
TEST_F(SafeWrite, AReadOnlyFolderRefusesAndKeepsTheFile) {
    fs::permissions(saves(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string error;
    EXPECT_TRUE(testsupport::asOrdinaryUser([&] {
        error = saveError(scope(), saves() / "alt.sav", "neu");
        // The message is judged inside the callback, and the assertion rests on that result.
        return error.find("keine Berechtigung") != std::string::npos;
    }));
    // Gives write permission back, without which an ordinary user could not delete the folder's
    // contents.
    fs::permissions(saves(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(readFileBytes(saves() / "alt.sav"), "alt");
    EXPECT_EQ(temporaryFiles(saves()), 0u);
}

// Of the six entries only the stale one may go. Each other entry differs from it in one way: its
// age, a held lock, its name or its kind.
TEST_F(SafeWrite, RemovesOnlyStaleUnlockedTemporaryFilesOfOurOwn) {
    const std::time_t old = std::time(nullptr) - 2 * 3600;
    const auto age = [&](const fs::path& p) {
        const timespec times[2] = {{old, 0}, {old, 0}};
        // Without the no-follow flag the link would keep its new time and the sentinel outside
        // would be aged instead.
        ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    const fs::path stale = saves() / ".vallorn-0123456789abcdef.tmp";
    const fs::path fresh = saves() / ".vallorn-fedcba9876543210.tmp";
    const fs::path locked = saves() / ".vallorn-00000000000000ff.tmp";
    const fs::path foreign = saves() / ".vallorn-0123456789abcdeX.tmp"; // not our pattern
    const fs::path folder = saves() / ".vallorn-aaaaaaaaaaaaaaaa.tmp";  // not a file
    const fs::path link = saves() / ".vallorn-bbbbbbbbbbbbbbbb.tmp";    // not a file
    for (const fs::path& p : {stale, fresh, locked, foreign})
        testsupport::writeFile(p, "halb");
    fs::create_directory(folder);
    fs::create_symlink(outside_ / "bashrc", link);
    // The fresh file is left out, so its recent time is the one thing that protects it.
    for (const fs::path& p : {stale, locked, foreign, folder, link})
        age(p);
    // A save still writing holds the lock on its temporary file.
    const int holder = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // The lock belongs to this open file description, so it also conflicts with a second open in
    // the same process. It has to be held until the save has returned.
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    // Clearing up happens as part of an ordinary save, here of an unrelated file in the same
    // folder.
    writeFileSafely(scope(), saves() / "neu.sav", "neu");
    ::close(holder);

    // Asks about the entry itself; a plain exists() would follow the link and answer for the
    // sentinel.
    EXPECT_FALSE(fs::exists(fs::symlink_status(stale)));
    for (const fs::path& p : {fresh, locked, foreign, folder, link})
        EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p;
    EXPECT_EQ(readFileBytes(outside_ / "bashrc"), "sentinel\n");
}

TEST(SafeWriteNames, TemporaryNamesAreShortAndOurOwn) {
    EXPECT_TRUE(isSafeWriteTemporaryName(".vallorn-0123456789abcdef.tmp"));
    // The rejected names cover an empty name, missing digits, an extra ending, a missing leading
    // dot, upper-case digits and a different pattern.
    for (const char* other :
         {"", ".vallorn-.tmp", ".vallorn-0123456789abcdef.tmpx", "vallorn-0123456789abcdef.tmp",
          ".vallorn-0123456789ABCDEF.tmp", ".alt.sav.12345.tmp"})
        EXPECT_FALSE(isSafeWriteTemporaryName(other)) << other;
}

// Some numbers share a text, such as EACCES and EPERM. A number without a text of its own, like
// 123456, must give a general text with the number in it.
TEST(SystemErrors, AreToldInGermanForEveryNumber) {
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {EROFS, "der Datentr\xE4ger ist schreibgesch\xFCtzt"},
        {ENOSPC, "der Datentr\xE4ger ist voll"},
        {EACCES, "keine Berechtigung"},
        {EPERM, "keine Berechtigung"},
        {ELOOP, "zu viele symbolische Verkn\xFCpfungen"},
        {ENAMETOOLONG, "der Name ist zu lang"},
        {EISDIR, "ist ein Verzeichnis"},
        {ENOTDIR, "ein Teil des Pfades ist kein Verzeichnis"},
        {EEXIST, "die Datei existiert bereits"},
        {EXDEV, "Quelle und Ziel liegen auf verschiedenen Datentr\xE4gern"},
        {EIO, "Ein-/Ausgabefehler"},
        {EDQUOT, "das Speicherkontingent ist ersch\xF6pft"},
        {ETXTBSY, "die Datei ist in Benutzung"},
        {EBUSY, "die Datei ist in Benutzung"},
        {EMLINK, "zu viele Verkn\xFCpfungen"},
        {123456, "Systemfehler 123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemErrorText(c.number), c.text) << c.number;
    // No number gives the system's English text.
    for (int number = 1; number < 200; ++number) {
        const std::string text = systemErrorText(number);
        EXPECT_EQ(text.find(std::strerror(number)), std::string::npos) << number << ": " << text;
        EXPECT_FALSE(text.empty()) << number;
    }
}

} // namespace

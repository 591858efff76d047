// SPDX-License-Identifier: GPL-2.0-or-later
// Creating and replacing files inside the allowed folders only.
//
// The target's folder is found with every link resolved and checked against
// the scope; then it is opened by walking down from the scope folder one
// component at a time without following links, and the temporary file, the
// check of the target and the rename all happen relative to that open folder.
// A link swapped into the path after the check therefore makes the walk (or
// the last step) fail instead of leading the write elsewhere.
#include "document/safe_write.h"

#include "document/file_descriptor.h"

#include "document/system_error_text.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vallorn {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempPrefix = ".vallorn-";
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempDigits = 16;
// A temporary file this much older than now belongs to a save that was
// killed; a running save also holds a lock on it.
constexpr std::time_t kStaleSeconds = 3600;
constexpr int kMaxLinkHops = 40;

std::string describe(const fs::path& path) {
    return text::utf8ToCp1252(path.string());
}

// Raises the FileError of one save: "Datei X kann nicht <what> werden: <why>".
class SaveFailure {
  public:
    explicit SaveFailure(const fs::path& path) : path_(path) {}
    [[noreturn]] void operator()(const char* what, const std::string& why) const {
        throw FileError("Datei " + describe(path_) + " kann nicht " + what + " werden: " + why);
    }
    [[noreturn]] void operator()(const char* what, int err) const { (*this)(what, systemErrorText(err)); }

  private:
    const fs::path& path_;
};

// Where a save ends up: a folder given by its real path, and the name in it,
// which is no link (or did not exist) when it was looked at.
struct Target {
    fs::path folder;
    std::string leaf;
    bool throughLink = false;
};

Target resolveTarget(const fs::path& requested, const SaveFailure& fail) {
    std::error_code ec;
    fs::path path = fs::absolute(requested, ec);
    if (ec) fail("erstellt", ec.value());
    Target target;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        target.leaf = path.filename().string();
        if (target.leaf.empty() || target.leaf == "." || target.leaf == "..") fail("geschrieben", EISDIR);
        target.folder = fs::canonical(path.parent_path(), ec);
        if (ec) fail("erstellt", ec.value());
        const fs::path full = target.folder / target.leaf;
        struct stat info {};
        if (::lstat(full.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
        const fs::path link = fs::read_symlink(full, ec);
        if (ec) fail("geschrieben", ec.value());
        path = link.is_absolute() ? link : target.folder / link;
        target.throughLink = true;
    }
    fail("geschrieben", ELOOP);
}

bool lies_within(const fs::path& folder, const fs::path& root) {
    auto f = folder.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == folder.end() || *f != *r) return false;
    return true;
}

// The scope folder (by its real path) that holds `folder`, or empty.
fs::path enclosingRoot(const WriteScope& scope, const fs::path& folder) {
    for (const fs::path& root : scope.roots()) {
        std::error_code ec;
        const fs::path real = fs::canonical(root, ec);
        if (!ec && lies_within(folder, real)) return real;
    }
    return {};
}

// Opens `folder` by walking from `root` without following any link.
FileDescriptor openFolder(const fs::path& root, const fs::path& folder, const SaveFailure& fail) {
    FileDescriptor current(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (current.get() < 0) fail("geschrieben", errno);
    for (const fs::path& part : folder.lexically_relative(root)) {
        if (part == ".") continue;
        FileDescriptor next(
            ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            const int err = errno;
            if (err == ELOOP || err == ENOTDIR)
                fail("geschrieben", "ein Ordner des Pfades wurde w\xE4hrend des Speicherns ver\xE4ndert");
            fail("geschrieben", err);
        }
        current = std::move(next);
    }
    return current;
}

void removeStaleTemporaries(int folder) {
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isSafeWriteTemporaryName(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);

    const std::time_t now = std::time(nullptr);
    for (const std::string& name : names) {
        struct stat info {};
        if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        if (now - info.st_mtime < kStaleSeconds) continue;
        FileDescriptor file(
            ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (file.get() < 0) continue;
        // A save still writing holds the lock until its rename.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat held {};
        struct stat again {};
        if (::fstat(file.get(), &held) != 0 ||
            ::fstatat(folder, name.c_str(), &again, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (held.st_dev == again.st_dev && held.st_ino == again.st_ino) ::unlinkat(folder, name.c_str(), 0);
    }
}

std::string temporaryName() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kTempPrefix);
    std::uint64_t bits = rng();
    for (std::size_t i = 0; i < kTempDigits; ++i, bits >>= 4)
        name += kHex[bits & 0xF];
    name += kTempSuffix;
    return name;
}

} // namespace

WriteScope WriteScope::folderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    return WriteScope({folder.empty() ? fs::path(".") : folder});
}

bool isSafeWriteTemporaryName(std::string_view name) {
    if (name.size() != kTempPrefix.size() + kTempDigits + kTempSuffix.size()) return false;
    if (!name.starts_with(kTempPrefix) || !name.ends_with(kTempSuffix)) return false;
    for (const char c : name.substr(kTempPrefix.size(), kTempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void writeFileSafely(const WriteScope& scope, const fs::path& path, std::string_view bytes) {
    const SaveFailure fail(path);
    const Target target = resolveTarget(path, fail);
    const fs::path root = enclosingRoot(scope, target.folder);
    if (root.empty())
        fail("geschrieben", target.throughLink ? "die Verkn\xFCpfung zeigt au\xDF"
                                                 "erhalb der erlaubten Ordner"
                                               : "der Ordner liegt au\xDF"
                                                 "erhalb der erlaubten Ordner");
    const FileDescriptor folder = openFolder(root, target.folder, fail);
    const char* leaf = target.leaf.c_str();

    // The permission bits of a replaced file carry over, without set-user-ID
    // and set-group-ID; a new file gets rw-r--r-- less the umask.
    bool replacing = false;
    mode_t mode = 0644;
    struct stat old {};
    if (::fstatat(folder.get(), leaf, &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            fail("geschrieben",
                 "die Datei wurde w\xE4hrend des Speicherns durch eine Verkn\xFCpfung ersetzt");
        if (S_ISDIR(old.st_mode)) fail("geschrieben", EISDIR);
        if (!S_ISREG(old.st_mode)) fail("geschrieben", "ist keine gew\xF6hnliche Datei");
        replacing = true;
        mode = old.st_mode & 01777;
    } else if (errno != ENOENT) {
        fail("geschrieben", errno);
    }

    removeStaleTemporaries(folder.get());

    std::string temp;
    int rawFd = -1;
    for (int attempt = 0; attempt < 16 && rawFd < 0; ++attempt) {
        temp = temporaryName();
        rawFd = ::openat(folder.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         replacing ? 0600 : mode);
        if (rawFd < 0 && errno != EEXIST) break;
    }
    if (rawFd < 0) fail("erstellt", errno);
    FileDescriptor file(rawFd);
    // Held until the rename, so that a cleaner in another save leaves it alone
    // (where the file system has no such locks, the age alone protects it).
    ::flock(file.get(), LOCK_EX);
    const auto abandon = [&](int err) {
        file.close();
        ::unlinkat(folder.get(), temp.c_str(), 0);
        fail("geschrieben", err);
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(file.get(), data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) abandon(errno);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (replacing && ::fchmod(file.get(), mode) != 0) abandon(errno);
    if (::fsync(file.get()) != 0) abandon(errno);
    if (::renameat(folder.get(), temp.c_str(), folder.get(), leaf) != 0) abandon(errno);
    if (!file.close()) fail("geschrieben", errno);
    // The rename is durable only once the folder is on disk too. File systems
    // that cannot sync a folder say EINVAL; that is no failure of the save.
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != EROFS) fail("geschrieben", errno);
}

void writeFileAtomically(const fs::path& path, std::string_view bytes) {
    writeFileSafely(WriteScope::folderOf(path), path, bytes);
}

} // namespace vallorn

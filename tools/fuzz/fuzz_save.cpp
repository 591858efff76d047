// SPDX-License-Identifier: GPL-2.0-or-later
// Fuzz target: the safe write (document/safe_write.h) over random file-system
// set-ups and random save names. Each input is a list of steps in a scratch
// folder with two parts: "inside", the folder saves may write to, and
// "outside", sentinel files no save may change. The steps make links (to
// files and folders inside and outside, dangling ones, chains), FIFOs,
// folders (some read-only), files with set-id bits, hard links to outside
// files, stale temporary files, and saves under names made of a few parts.
//
// After every step the outside folder must be exactly as it was made, and a
// refused save must leave the inside folder as it was (apart from stale
// temporary files of ours, which a save may clear). Everything the harness
// itself makes lies in the scratch folder: names are single parts from a
// fixed alphabet and no link or save path climbs above it.
#include "document/line_store.h"
#include "document/safe_write.h"
#include "text/errors.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace vallorn;

namespace {

const char* const kNames[] = {"a",        "b.sav", "savedgames", "options.dat", "x", "autosave-start.sav",
                              "Spiel.sav"};

struct Scratch {
    fs::path root;
    fs::path inside;
    fs::path outside;
};

const Scratch& scratch() {
    static const Scratch made = [] {
        std::string pattern = (fs::temp_directory_path() / "vallorn-fuzz-save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        Scratch s;
        s.root = pattern;
        s.inside = s.root / "inside";
        s.outside = s.root / "outside";
        return s;
    }();
    return made;
}

void collect(const fs::path& folder, const fs::path& base, std::map<std::string, std::string>& out) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        const std::string rel = path.lexically_relative(base).string();
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) continue;
        std::string kind = std::to_string(info.st_mode);
        if (S_ISLNK(info.st_mode)) {
            out[rel] = "link " + fs::read_symlink(path, ec).string();
        } else if (S_ISREG(info.st_mode)) {
            std::string bytes;
            if (FILE* f = std::fopen(path.c_str(), "rb")) {
                char buffer[4096];
                for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                    bytes.append(buffer, n);
                std::fclose(f);
            }
            out[rel] = kind + " " + bytes;
        } else if (S_ISDIR(info.st_mode)) {
            out[rel] = kind;
            collect(path, base, out);
        } else {
            out[rel] = kind;
        }
    }
}

std::map<std::string, std::string> snapshot(const fs::path& folder, bool withoutTemporaries) {
    std::map<std::string, std::string> out;
    collect(folder, folder, out);
    if (withoutTemporaries)
        std::erase_if(out, [](const auto& entry) {
            return isSafeWriteTemporaryName(fs::path(entry.first).filename().string());
        });
    return out;
}

void makeFresh(const Scratch& s) {
    std::error_code ec;
    // Read-only folders from the last input must be writable to be removed.
    for (fs::recursive_directory_iterator it(s.root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    fs::remove_all(s.inside, ec);
    fs::remove_all(s.outside, ec);
    fs::create_directories(s.inside / "savedgames");
    fs::create_directories(s.outside / "ordner");
    for (const char* name : {"bashrc", "ordner/profile"}) {
        FILE* f = std::fopen((s.outside / name).c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fputs("sentinel", f);
        std::fclose(f);
    }
    ::mkfifo((s.outside / "rohr").c_str(), 0600);
}

// A folder inside: the inside root or one of its parts.
fs::path insideFolder(FuzzedDataProvider& in, const Scratch& s) {
    fs::path folder = s.inside;
    const int depth = in.ConsumeIntegralInRange(0, 2);
    for (int k = 0; k < depth; ++k)
        folder /= in.PickValueInArray(kNames);
    return folder;
}

// A path a link points at: inside, outside, missing, relative or absolute,
// never above the scratch folder.
fs::path linkTarget(FuzzedDataProvider& in, const Scratch& s) {
    switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0:
        return s.outside / "bashrc";
    case 1:
        return s.outside / "ordner";
    case 2:
        return s.outside / in.PickValueInArray(kNames); // mostly missing
    case 3:
        return s.outside / "rohr";
    case 4:
        return "../outside/bashrc"; // relative from the inside root
    case 5:
        return in.PickValueInArray(kNames); // beside the link
    default:
        return insideFolder(in, s) / in.PickValueInArray(kNames);
    }
}

// A save path below inside, with "." and ".." parts that stay inside the
// scratch folder as written.
fs::path savePath(FuzzedDataProvider& in, const Scratch& s) {
    fs::path path = s.inside;
    int depth = 1; // inside lies one below the scratch root
    const int parts = in.ConsumeIntegralInRange(1, 4);
    for (int k = 0; k < parts; ++k) {
        const int pick = in.ConsumeIntegralInRange(0, 9);
        if (pick == 0 && depth > 0) {
            path /= "..";
            --depth;
        } else if (pick == 1) {
            path /= ".";
        } else if (pick == 2) {
            path /= std::string(in.ConsumeIntegralInRange<std::size_t>(230, 260), 'n');
            ++depth;
        } else {
            path /= in.PickValueInArray(kNames);
            ++depth;
        }
    }
    if (depth == 0) path /= "inside";
    return path;
}

// Whether the folder `place` would be made in lies inside, links resolved: the
// harness never makes anything through a link that leads out.
bool madeInside(const fs::path& place, const Scratch& s) {
    std::error_code ec;
    const fs::path folder = fs::canonical(place.parent_path(), ec);
    if (ec) return false;
    const fs::path root = fs::canonical(s.inside, ec);
    const auto [r, f] = std::mismatch(root.begin(), root.end(), folder.begin(), folder.end());
    return !ec && r == root.end();
}

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz-save: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& s = scratch();
    makeFresh(s);
    const auto outsideMade = snapshot(s.outside, false);
    FuzzedDataProvider in(data, size);
    const WriteScope scope({s.inside});
    std::error_code ec;
    for (int step = 0; step < 24 && in.remaining_bytes() > 0; ++step) {
        const fs::path place = insideFolder(in, s) / in.PickValueInArray(kNames);
        const int kind = in.ConsumeIntegralInRange(0, 8);
        if (kind < 7 && !madeInside(place, s)) continue;
        switch (kind) {
        case 0:
            fs::create_symlink(linkTarget(in, s), place, ec);
            break;
        case 1:
            ::mkfifo(place.c_str(), 0600);
            break;
        case 2:
            if (fs::create_directory(place, ec) && in.ConsumeBool()) ::chmod(place.c_str(), 0500);
            break;
        case 3: {
            const int fd = ::open(place.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::fchmod(fd, in.ConsumeIntegralInRange<mode_t>(0, 07777));
                ::close(fd);
            }
            break;
        }
        case 4:
            fs::create_hard_link(s.outside / "bashrc", place, ec);
            break;
        case 5: {
            // A temporary file a killed save left, old or fresh.
            char name[] = ".vallorn-0123456789abcdef.tmp";
            for (int k = 9; k < 25; ++k)
                name[k] = "0123456789abcdef"[in.ConsumeIntegralInRange(0, 15)];
            const fs::path temp = place.parent_path() / name;
            const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                if (in.ConsumeBool()) {
                    const std::time_t old = std::time(nullptr) - 7200;
                    const timespec times[2] = {{old, 0}, {old, 0}};
                    ::futimens(fd, times);
                }
                ::close(fd);
            }
            break;
        }
        case 6: {
            // A folder swapped for a link.
            fs::remove_all(place, ec);
            fs::create_symlink(in.ConsumeBool() ? s.outside / "ordner" : s.inside / "savedgames", place, ec);
            break;
        }
        default: {
            const fs::path target = savePath(in, s);
            const std::string bytes = in.ConsumeRandomLengthString(64);
            const auto insideBefore = snapshot(s.inside, true);
            bool refused = false;
            try {
                writeFileSafely(scope, target, bytes);
            } catch (const FileError&) {
                refused = true;
            }
            if (refused) check(snapshot(s.inside, true) == insideBefore, "a refused save changed the inside");
            break;
        }
        }
        check(snapshot(s.outside, false) == outsideMade, "a file outside changed");
    }
    return 0;
}

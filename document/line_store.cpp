// Line store operations and atomic file I/O.
#include "document/line_store.h"

#include "text/cp1252.h"
#include "text/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace vallorn {
namespace {
const std::string kEmpty;

// Messages are CP1252 like every text of the core; file names come from the
// file system in UTF-8.
std::string describe(const std::filesystem::path& path) { return text::utf8ToCp1252(path.string()); }
} // namespace

const std::string& LineStore::Get(int i) const { return valid(i) ? lines_[static_cast<std::size_t>(i)] : kEmpty; }

void LineStore::Put(int i, std::string s) {
    if (valid(i)) lines_[static_cast<std::size_t>(i)] = std::move(s);
}

void LineStore::Insert(int i, std::string s) {
    if (i < 0 || i > Count()) return;
    lines_.insert(lines_.begin() + i, std::move(s));
}

void LineStore::Add(std::string s) { lines_.push_back(std::move(s)); }

void LineStore::Delete(int i) {
    if (valid(i)) lines_.erase(lines_.begin() + i);
}

void LineStore::Move(int from, int to) {
    if (!valid(from) || !valid(to) || from == to) return;
    std::string line = std::move(lines_[static_cast<std::size_t>(from)]);
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, std::move(line));
}

void LineStore::Clear() {
    lines_.clear();
    endsWithLineBreak_ = true;
}

void LineStore::SetText(std::string_view bytes) {
    lines_.clear();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines_.emplace_back(bytes.substr(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    endsWithLineBreak_ = start == bytes.size();
    if (start < bytes.size()) lines_.emplace_back(bytes.substr(start));
    if (bytes.empty()) endsWithLineBreak_ = true;
}

std::string LineStore::Text() const {
    std::size_t total = 0;
    for (const auto& line : lines_) total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i];
        if (i + 1 < lines_.size() || endsWithLineBreak_) out += "\r\n";
    }
    return out;
}

void LineStore::LoadFromFile(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    SetText(bytes);
}

void LineStore::SaveToFile(const std::filesystem::path& path) const { writeFileAtomically(path, Text()); }

const std::string& lineAt(const std::vector<std::string>& lines, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(lines.size())) return kEmpty;
    return lines[static_cast<std::size_t>(index)];
}

int findLine(const std::vector<std::string>& lines, std::string_view text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<int>(i);
    return static_cast<int>(lines.size());
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw FileError("Datei " + describe(path) + " kann nicht ge\xF6" "ffnet werden: ist ein Verzeichnis");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Datei " + describe(path) + " nicht gefunden.");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw FileError("Lesefehler in Datei " + describe(path));
    return bytes;
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // Built piece by piece: g++ 12 warns falsely (-Wrestrict) about a literal + string chain here.
        std::string name(1, '.');
        name += path.filename().string();
        name += '.';
        name += std::to_string(rng() % 1000000000ULL);
        name += ".tmp";
        temp = dir / name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0)
        throw FileError("Datei " + describe(path) + " kann nicht erstellt werden: " + std::strerror(errno));
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    const int savedErrno = errno;
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        const int err = errno ? errno : savedErrno;
        ::unlink(temp.c_str());
        throw FileError("Datei " + describe(path) + " kann nicht geschrieben werden: " + std::strerror(err));
    }
}

} // namespace vallorn

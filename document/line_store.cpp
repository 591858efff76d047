// SPDX-License-Identifier: GPL-2.0-or-later
// Line store operations and reading files.
#include "document/line_store.h"

#include "document/file_descriptor.h"

#include "text/cp1252.h"
#include "text/errors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vallorn {
namespace {
// Keeps an ordered list of text lines together with two lazily built indexes of its bracket and
// structure lines, and reads and writes that list as files. Put, the inserts and the deletes share
// one order of work: the layout revision or the list of rewritten lines and the indexes are
// updated first, the lines last, because the indexes are checked against the old length and the
// old text. Operations that replace or reorder lines wholesale drop the indexes, and the next
// query scans again. Loading runs from readFileBytes through SetText to assign, while saving joins
// the lines with Text and hands the bytes to the file writers.
const std::string kEmpty;

// Messages are CP1252 like every text of the core; file names come from the
// file system in UTF-8.
std::string describe(const std::filesystem::path& path) {
    return text::utf8ToCp1252(path.string());
}
} // namespace

// The atomic add gives every caller a different number, which is all a revision needs, so relaxed
// ordering is enough. Counting starts at 1, so a default Mark, whose layout is 0, matches no
// store.
std::uint64_t LineStore::freshLayoutRevision() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Both steps belong together: a Mark holds an offset into rewritten_, and once that list is
// cleared only the changed revision stops an old mark from reading it at the wrong place.
void LineStore::newLayout() {
    layoutRevision_ = freshLayoutRevision();
    rewritten_.clear();
}

// Self-assignment returns before newLayout(), so marks taken on the store still hold after it.
LineStore& LineStore::operator=(const LineStore& other) {
    if (this == &other) return *this;
    lines_ = other.lines_;
    endsWithLineBreak_ = other.endsWithLineBreak_;
    newLayout();
    copyIndexes(other);
    return *this;
}

// The indexes are copied before the other store forgets its own. The other store ends up with no
// lines, a new layout and unknown indexes, so marks taken on it no longer hold either.
LineStore& LineStore::operator=(LineStore&& other) noexcept {
    if (this == &other) return *this;
    endsWithLineBreak_ = other.endsWithLineBreak_;
    newLayout();
    copyIndexes(other);
    lines_ = std::move(other.lines_);
    other.newLayout();
    other.forgetIndexes();
    return *this;
}

// True for "[army]", for an unclosed "[07-12" and for "[1-2-3]", whose second dash is not a digit;
// false for "[07-12]" and "[7-123]". Only text with digits on both sides of a single dash counts
// as a position key.
bool LineStore::isBracketLine(std::string_view text) {
    if (text.empty() || text.front() != '[') return false;
    // A position key: "[", digits, "-", digits, "]"; most are "[dd-dd]".
    const auto digit = [&](std::size_t k) { return text[k] >= '0' && text[k] <= '9'; };
    // A shortcut for the common key length; the general test below would give the same answer for
    // such a text.
    if (text.size() == 7 && text[3] == '-' && text[6] == ']' && digit(1) && digit(2) && digit(4) && digit(5))
        return false;
    // The shortest position key, such as "[1-2]", has five characters, so anything shorter that
    // opens with "[" is a bracket line.
    if (text.size() < 5 || text.back() != ']') return true;
    const std::string_view inner = text.substr(1, text.size() - 2);
    const std::size_t dash = inner.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == inner.size()) return true;
    for (std::size_t k = 0; k < inner.size(); ++k)
        if (k != dash && (inner[k] < '0' || inner[k] > '9')) return true;
    return false;
}

// Length is the only check against the lines passed in, so a change that keeps the length must
// update or forget the index itself. The scan runs upwards, which leaves lines_ sorted for the
// binary searches in inserted(), deleted() and rewritten().
const std::vector<int>& LineStore::LineIndex::of(LineView lines) {
    const int count = static_cast<int>(lines.size());
    if (!known_ || count_ != count) {
        lines_.clear();
        tags_.clear();
        for (int i = 0; i < count; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            // Both indexes pick only lines that open with "[" or "#"; the
            // first byte turns away nearly every other line without a call.
            if (line.empty() || (line[0] != '[' && line[0] != '#') || !picks_(line)) continue;
            // Entry k of lines_ and entry k of tags_ describe the same line; every update has to
            // change both lists at the same position.
            lines_.push_back(i);
            tags_.push_back(lineTag(line));
        }
        known_ = true;
        count_ = count;
    }
    return lines_;
}

// Tests only the candidates of the wider index, so a line that index misses would be missed here
// too. Candidates come in ascending order, which keeps this list sorted as well.
const std::vector<int>& LineStore::LineIndex::of(LineView lines, LineIndex& wider) {
    const int count = static_cast<int>(lines.size());
    if (known_ && count_ == count) return lines_;
    const std::vector<int>& candidates = wider.of(lines);
    lines_.clear();
    tags_.clear();
    for (const int i : candidates) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        if (!picks_(line)) continue;
        lines_.push_back(i);
        tags_.push_back(lineTag(line));
    }
    known_ = true;
    count_ = count;
    return lines_;
}

// Callers pass the store's length from before their change. A true answer obliges them to update
// the index for that change.
bool LineStore::LineIndex::keeps(int count) {
    // An index made for another length of the store is made anew at the
    // next use.
    if (known_ && count_ != count) known_ = false;
    return known_;
}

// With lines_ {0, 5}, inserting two lines at 3 of which the first is picked turns 5 into 7 and
// gives {0, 3, 7}. The old entries are shifted before the new ones go in, since the new ones
// already carry their final numbers. An entry equal to i is shifted too, because the old line i
// ends up below the block.
void LineStore::LineIndex::inserted(int i, std::span<const std::string> block) {
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), i);
    const auto tagAt = tags_.begin() + (at - lines_.begin());
    const int n = static_cast<int>(block.size());
    for (auto later = at; later != lines_.end(); ++later)
        *later += n;
    std::vector<int> added;
    std::vector<std::uint64_t> addedTags;
    for (int k = 0; k < n; ++k) {
        const std::string& line = block[static_cast<std::size_t>(k)];
        if (!picks_(line)) continue;
        added.push_back(i + k);
        addedTags.push_back(lineTag(line));
    }
    tags_.insert(tagAt, addedTags.begin(), addedTags.end());
    lines_.insert(at, added.begin(), added.end());
    count_ += n;
}

// Drops the entries in i up to but not including i + count and lowers the later ones: {0, 3, 7}
// with two lines deleted from 3 becomes {0, 5}. Tags go first, as their positions are worked out
// from iterators that erasing from lines_ makes invalid.
void LineStore::LineIndex::deleted(int i, int count) {
    const auto first = std::lower_bound(lines_.begin(), lines_.end(), i);
    const auto end = std::lower_bound(first, lines_.end(), i + count);
    tags_.erase(tags_.begin() + (first - lines_.begin()), tags_.begin() + (end - lines_.begin()));
    for (auto later = lines_.erase(first, end); later != lines_.end(); ++later)
        *later -= count;
    count_ -= count;
}

// A line picked both before and after keeps its entry and gets a new tag; one picked only before
// loses its entry, and one picked only after gains one. No other entry moves, because a rewrite
// leaves the length alone.
void LineStore::LineIndex::rewritten(int i, std::string_view before, std::string_view text) {
    const bool was = picks_(before);
    const bool becomes = picks_(text);
    if (!was && !becomes) return;
    const auto at = std::lower_bound(lines_.begin(), lines_.end(), i);
    const auto tagAt = tags_.begin() + (at - lines_.begin());
    const bool listed = at != lines_.end() && *at == i;
    if (was && becomes) {
        if (listed) *tagAt = lineTag(text);
    } else if (was && listed) {
        tags_.erase(tagAt);
        lines_.erase(at);
    } else if (becomes && !listed) {
        tags_.insert(tagAt, lineTag(text));
        lines_.insert(at, i);
    }
}

// Unlike forget(), this leaves the index known, for zero lines, so lines added afterwards are
// indexed as they arrive instead of by a later scan.
void LineStore::LineIndex::clear() {
    lines_.clear();
    tags_.clear();
    known_ = true;
    count_ = 0;
}

// The test itself is not copied, so both indexes must use the same one. When the other index is
// unknown, the old lists stay here unused until of() clears them.
void LineStore::LineIndex::copy(const LineIndex& other) {
    known_ = other.known_;
    if (!known_) return;
    lines_ = other.lines_;
    tags_ = other.tags_;
    count_ = other.count_;
}

void LineStore::forgetIndexes() {
    bracketIndex_.forget();
    structureIndex_.forget();
}

void LineStore::copyIndexes(const LineStore& other) {
    bracketIndex_.copy(other.bracketIndex_);
    structureIndex_.copy(other.structureIndex_);
}

// For the lines "[army]", "[07-12]", "5" and "##", structureLines() gives 0, 1, 3 and this gives
// 0.
const std::vector<int>& LineStore::bracketLines() const {
    // Every bracket line is a structure line: one scan of the store makes both indexes.
    return bracketIndex_.of(lines(), structureIndex_);
}

const std::vector<int>& LineStore::structureLines() const {
    return structureIndex_.of(lines());
}

std::span<const std::uint64_t> LineStore::structureTags() const {
    // Called for its effect: it brings the tags up to date before they are handed out.
    structureIndex_.of(lines());
    return structureIndex_.tags();
}

// An empty span means that nothing was rewritten, whereas nullopt means that it can't be told.
// With rewritten_ {4, 9, 4} and a mark at 2 rewrites, the result is {4}. The span points into
// rewritten_, so a later Put may invalidate it.
std::optional<std::span<const int>> LineStore::rewrittenSince(Mark mark) const {
    if (mark.layout != layoutRevision_ || mark.rewrites > rewritten_.size()) return std::nullopt;
    return std::span<const int>(rewritten_).subspan(mark.rewrites);
}

const std::string& LineStore::Get(int i) const {
    return valid(i) ? lines_[static_cast<std::size_t>(i)] : kEmpty;
}

// Must run while line i still holds its old text, and i must be valid. The result tells Put
// whether to store s: a value equal to the old one is skipped, but a bracket line on either side
// starts a new layout and returns true even when the texts are equal.
bool LineStore::noteRewrite(int i, const std::string& s) {
    const std::string& line = lines_[static_cast<std::size_t>(i)];
    // Tested here, inline: nearly every write is a value over a value. A
    // structure line rewritten as one (a troop's key when it moves) keeps
    // its place in the index and takes a new tag.
    if ((isStructureLine(line) || isStructureLine(s)) && structureIndex_.keeps(Count()))
        structureIndex_.rewritten(i, line, s);
    // A position key rewritten (a troop that moved) is a value like any
    // other; a header written or overwritten changes the layout.
    const bool was = line[0] == '[' && isBracketLine(line); // [0] of "" is its terminating 0
    const bool becomes = s[0] == '[' && isBracketLine(s);
    if (was || becomes) {
        newLayout();
        if (bracketIndex_.keeps(Count())) bracketIndex_.rewritten(i, line, s);
        return true;
    }
    if (line == s) return false;
    // At 65536 entries the list starts over with i as the first rewrite of a new layout, and
    // rewrittenSince() gives nullopt for all earlier marks.
    if (rewritten_.size() == kMaxRewrites) newLayout();
    rewritten_.push_back(i);
    return true;
}

void LineStore::Put(int i, const std::string& s) {
    if (valid(i) && noteRewrite(i, s)) lines_[static_cast<std::size_t>(i)] = s;
}

// noteRewrite() compares and indexes s, so it has to come before the move.
void LineStore::Put(int i, std::string&& s) {
    if (valid(i) && noteRewrite(i, s)) lines_[static_cast<std::size_t>(i)] = std::move(s);
}

void LineStore::noteInserted(int i, std::span<const std::string> block) {
    newLayout();
    // Count() is still the old length here. Called after the lines went in, keeps() would see a
    // mismatch and drop both indexes.
    for (LineIndex* index : {&bracketIndex_, &structureIndex_})
        if (index->keeps(Count())) index->inserted(i, block);
}

void LineStore::Insert(int i, std::string s) {
    if (i < 0 || i > Count()) return;
    noteInserted(i, std::span<const std::string>(&s, 1));
    lines_.insert(static_cast<std::size_t>(i), std::span<std::string>(&s, 1));
}

void LineStore::InsertLines(int i, std::vector<std::string> block) {
    if (i < 0 || i > Count() || block.empty()) return;
    // The block is noted first because LineArray::insert moves the texts out of it.
    noteInserted(i, block);
    lines_.insert(static_cast<std::size_t>(i), block);
}

void LineStore::Add(std::string s) {
    Insert(Count(), std::move(s));
}

void LineStore::Delete(int i) {
    DeleteLines(i, 1);
}

void LineStore::DeleteLines(int i, int count) {
    if (!valid(i) || count <= 0) return;
    count = std::min(count, Count() - i);
    newLayout();
    for (LineIndex* index : {&bracketIndex_, &structureIndex_})
        if (index->keeps(Count())) index->deleted(i, count);
    lines_.erase(static_cast<std::size_t>(i), static_cast<std::size_t>(count));
}

// `to` counts in the list after the removal: moving 0 to 2 in a, b, c, d gives b, c, a, d. The
// largest valid `to` equals the shortened length, where the insert appends.
void LineStore::Move(int from, int to) {
    if (!valid(from) || !valid(to) || from == to) return;
    newLayout();
    forgetIndexes();
    std::string line = std::move(lines_[static_cast<std::size_t>(from)]);
    lines_.erase(static_cast<std::size_t>(from));
    lines_.insert(static_cast<std::size_t>(to), std::span<std::string>(&line, 1));
}

void LineStore::Clear() {
    newLayout();
    bracketIndex_.clear();
    structureIndex_.clear();
    lines_.clear();
    // Lines added to the cleared store are then written with a break after the last one, whatever
    // the earlier text ended with.
    endsWithLineBreak_ = true;
}

// Leaves endsWithLineBreak_ as it is; SetText sets it before calling here.
void LineStore::assign(std::vector<std::string> lines) {
    newLayout();
    forgetIndexes();
    lines_.assign(std::move(lines));
}

// The indexes are cleared rather than forgotten, since the store is known to be empty afterwards.
std::vector<std::string> LineStore::takeLines() {
    newLayout();
    bracketIndex_.clear();
    structureIndex_.clear();
    return lines_.release();
}

// CR LF counts as one break, any other CR or LF as a break of its own: "a\r\n\nb" gives "a", ""
// and "b", without a final break.
void LineStore::SetText(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    // After a break start is just past it, so it equals the size only when no text follows the
    // last break.
    endsWithLineBreak_ = start == bytes.size();
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    if (bytes.empty()) endsWithLineBreak_ = true;
    assign(std::move(lines));
}

// Every line is joined with CR LF, whichever break it was read with. The two bytes added per line
// make the reserve large enough for the whole result.
std::string LineStore::Text() const {
    const LineView all = lines();
    std::size_t total = 0;
    for (const auto& line : all)
        total += line.size() + 2;
    std::string out;
    out.reserve(total);
    for (std::size_t i = 0; i < all.size(); ++i) {
        out += all[i];
        if (i + 1 < all.size() || endsWithLineBreak_) out += "\r\n";
    }
    return out;
}

// The file is read completely before SetText runs, so a read that throws leaves the store as it
// was.
void LineStore::LoadFromFile(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    SetText(bytes);
}

void LineStore::SaveToFile(const std::filesystem::path& path, const WriteScope& scope) const {
    writeFileSafely(scope, path, Text());
}

void LineStore::SaveToFile(const std::filesystem::path& path) const {
    writeFileAtomically(path, Text());
}

// The range is checked in 64 bits before the cast, so a huge index isn't cut down to a valid one.
// The reference points into the viewed lines and lives no longer than they do.
const std::string& lineAt(LineView lines, std::int64_t index) {
    if (index < 0 || index >= static_cast<std::int64_t>(lines.size())) return kEmpty;
    return lines[static_cast<std::size_t>(index)];
}

int findLine(LineView lines, std::string_view text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text) return static_cast<int>(i);
    return static_cast<int>(lines.size());
}

namespace {

// Closes a descriptor when the reading or writing function leaves.
[[noreturn]] void cannotOpen(const std::filesystem::path& path, const std::string& why) {
    // The literal is split after \xF6 because the "ff" that follows would be read as more hex
    // digits of the escape.
    throw FileError("Datei " + describe(path) +
                    " kann nicht ge\xF6"
                    "ffnet werden: " +
                    why);
}

} // namespace

// The size from fstat is only a first guess for the buffer; the end of the file is where read()
// returns 0.
std::string readFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; only regular files are read.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Saved at once, since building the message may change errno.
        const int err = errno;
        if (err == ENOENT) throw FileError("Datei " + describe(path) + " nicht gefunden.");
        cannotOpen(path, systemErrorText(err));
    }
    struct stat info {};
    // Type and size are asked of the open descriptor, not the path, so they describe the very file
    // that is read below.
    if (::fstat(fd.get(), &info) != 0) cannotOpen(path, systemErrorText(errno));
    if (S_ISDIR(info.st_mode)) cannotOpen(path, systemErrorText(EISDIR));
    if (!S_ISREG(info.st_mode)) cannotOpen(path, "ist keine gew\xF6hnliche Datei");
    const auto tooLarge = [&] {
        throw FileError("Datei " + describe(path) +
                        " ist zu gro\xDF (h\xF6"
                        "chstens " +
                        std::to_string(maxBytes) + " Bytes)");
    };
    // Refused before the buffer is allocated.
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) tooLarge();
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t used = 0;
    for (;;) {
        // The file may have grown since fstat; read on until its end, within the limit.
        if (used == bytes.size()) {
            // A full buffer at the limit may be the whole file or just its start, and reading one
            // more byte tells which. With a limit of 100, a file of 100 bytes probes 0 and is
            // accepted, while one of 101 probes 1 and is refused.
            if (bytes.size() >= maxBytes) {
                char probe = 0;
                const ssize_t more = ::read(fd.get(), &probe, 1);
                if (more > 0) tooLarge();
                if (more < 0 && errno == EINTR) continue;
                if (more < 0)
                    throw FileError("Lesefehler in Datei " + describe(path) + ": " + systemErrorText(errno));
                break;
            }
            // An unchanged file gets here too, because its buffer is full before read() has
            // reported the end: 10000 bytes grow to 20000, the next read gives 0, and the surplus
            // is cut off after the loop. A reported size of 0 starts at 4096, within the limit.
            bytes.resize(static_cast<std::size_t>(
                std::min<std::uint64_t>(maxBytes, std::max<std::uint64_t>(4096, bytes.size() * 2))));
        }
        const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("Lesefehler in Datei " + describe(path) + ": " + systemErrorText(errno));
        if (n == 0) break;
        // A read may return fewer bytes than asked for; the next one carries on from here.
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

} // namespace vallorn

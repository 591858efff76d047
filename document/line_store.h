// SPDX-License-Identifier: GPL-2.0-or-later
// An ordered list of single-byte (CP1252) text lines with the operations of a
// string list: reads past the end give "", writes there do nothing. Every
// start-up table and the level document are line stores.
#pragma once

#include "document/line_array.h"
#include "document/safe_write.h"
#include "document/system_error_text.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {

class LineStore {
  public:
    LineStore() = default;
    explicit LineStore(std::vector<std::string> lines) : lines_(std::move(lines)) { forgetIndexes(); }
    // A copy starts a layout of its own: a mark taken on the store it was
    // copied from (see mark()) never holds for it. It takes that store's
    // indexes of bracket and structure lines where that store knows them.
    LineStore(const LineStore& other) : lines_(other.lines_), endsWithLineBreak_(other.endsWithLineBreak_) {
        copyIndexes(other);
    }
    LineStore(LineStore&& other) noexcept : endsWithLineBreak_(other.endsWithLineBreak_) {
        copyIndexes(other);
        lines_ = std::move(other.lines_);
        other.newLayout();
        other.forgetIndexes();
    }
    // An assignment is a change of every line: a new layout, so no mark
    // taken before holds for the result. Like a copy, it takes the other
    // store's indexes where that store knows them.
    LineStore& operator=(const LineStore& other);
    LineStore& operator=(LineStore&& other) noexcept;
    ~LineStore() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    // Line i; an index outside the list (negative or at/past the end) gives "".
    const std::string& Get(int i) const;
    // Replaces line i; no effect outside the list. A copied text is written
    // into the line's own memory, so rewriting a number allocates nothing.
    void Put(int i, const std::string& s);
    void Put(int i, std::string&& s);
    // Inserts s so that it becomes line i; i = Count appends. Outside 0..Count: no effect.
    void Insert(int i, std::string s);
    void Add(std::string s);
    // Inserts the lines so that the first becomes line i, moving the lines
    // below once; i = Count appends. Outside 0..Count: no effect.
    void InsertLines(int i, std::vector<std::string> block);
    // Removes line i; no effect outside the list.
    void Delete(int i);
    // Removes `count` lines from line i, moving the lines below once; lines
    // past the end are not there to remove. No effect when i is outside the
    // list.
    void DeleteLines(int i, int count);
    // Removes line `from` and inserts it so that it becomes line `to`; no effect
    // when either index is outside the list.
    void Move(int from, int to);
    void Clear();

    // Replaces the lines by the file's lines (CR LF, LF or CR end a line).
    // Throws FileError when the file cannot be read.
    void LoadFromFile(const std::filesystem::path& path);
    // Writes all lines with CR LF through writeFileSafely: only inside the
    // scope, through a temporary file that then replaces the target, so a
    // failed or refused save leaves the old file intact. Throws FileError.
    void SaveToFile(const std::filesystem::path& path, const WriteScope& scope) const;
    // SaveToFile within the folder that holds `path` (tools and tests).
    void SaveToFile(const std::filesystem::path& path) const;

    // The same as Load/Save but on an in-memory byte string.
    void SetText(std::string_view bytes);
    std::string Text() const;

    // Whether the text ended with a line break after its last line; kept so
    // that a loaded file is saved back byte for byte.
    bool endsWithLineBreak() const { return endsWithLineBreak_; }

    // The lines, in order. Valid until the next change of the store.
    LineView lines() const { return lines_.view(); }
    // Every line, to rewrite in place. Counts as a change of the layout: a
    // caller may rewrite any line through it, so it must not keep the span
    // past its own operation.
    std::span<std::string> editLines() {
        newLayout();
        forgetIndexes();
        return lines_.span();
    }
    // Replaces every line.
    void assign(std::vector<std::string> lines);
    // Hands out every line without a copy, leaving the store empty.
    std::vector<std::string> takeLines();

    // The indexes, in order, of the lines that open with "[" and are no
    // position key ("[07-12]"): a level's section headers, a table's
    // records. Made by one scan when first asked for (a copy takes the
    // original's) and kept up to date by every insert, delete and write, so
    // a search for a header reads a few dozen lines instead of the whole
    // store; made anew after a move of a line or a hand-out of editLines().
    const std::vector<int>& bracketLines() const;
    // Whether a line of this text belongs to bracketLines().
    static bool isBracketLine(std::string_view text);
    // The indexes, in order, of the lines that open with "[" (headers,
    // records and the keys of entries) or read "##" (the end of a section):
    // every line a walk for an entry key stops at. Kept like bracketLines(),
    // so such a walk reads one line of each entry instead of all of them.
    const std::vector<int>& structureLines() const;
    // The tags (lineTag) of the structureLines(), in the same order, kept
    // with them: a walk for a key compares these and reads a line only where
    // the tag is the key's.
    std::span<const std::uint64_t> structureTags() const;
    // Whether a line of this text belongs to structureLines().
    static bool isStructureLine(std::string_view text) {
        return (!text.empty() && text.front() == '[') || text == "##";
    }
    // A line's length (up to 255) in the top byte and its first seven bytes
    // below, zero-padded. Two lines with one tag are the same line when
    // the tag decides (they are seven bytes or shorter, as nearly every
    // position key is); otherwise they are to be compared.
    static constexpr std::uint64_t lineTag(std::string_view text) {
        std::uint64_t tag = std::uint64_t{std::min<std::size_t>(text.size(), 255)} << 56;
        for (std::size_t k = 0; k < text.size() && k < 7; ++k)
            tag |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
        return tag;
    }
    static constexpr bool tagDecides(std::string_view text) { return text.size() <= 7; }
    // The tag of "##", where a walk over a section's structure lines ends.
    static constexpr std::uint64_t sectionEndTag() { return lineTag("##"); }

    // Changes with every change that may have moved a line or written or
    // overwritten a bracket line (a section header), so the sections stay
    // where they were while this stays the same. Rewriting any other line,
    // a value or an entry's position key, the common write of a running game,
    // leaves it alone. The values are unique in the process: no two stores,
    // and no two layouts of one store, share one.
    std::uint64_t layoutRevision() const { return layoutRevision_; }

    // A point in the store's history: its layout and how many lines Put had
    // rewritten in it.
    struct Mark {
        std::uint64_t layout = 0;
        std::size_t rewrites = 0;
    };
    Mark mark() const { return {layoutRevision_, rewritten_.size()}; }
    // The lines Put has changed since `mark`, in the order written (a line
    // may appear more than once), while the layout is still the mark's; so a
    // copy kept in step with the store compares only those. Nothing when the
    // layout has changed since: then any line may differ.
    std::optional<std::span<const int>> rewrittenSince(Mark mark) const;

    bool operator==(const LineStore& other) const { return lines() == other.lines(); }

  private:
    bool valid(int i) const { return i >= 0 && i < Count(); }
    // Takes a fresh layout revision and forgets the rewritten lines.
    void newLayout();
    // Notes that line i is about to become s: a new layout when either opens
    // with "[", line i rewritten otherwise; whether the two differ.
    bool noteRewrite(int i, const std::string& s);

    // The most rewritten lines kept for one layout; one more starts a new
    // layout, so a long run of writes costs bounded memory.
    static constexpr std::size_t kMaxRewrites = std::size_t{1} << 16;

    LineArray lines_;
    bool endsWithLineBreak_ = true;
    std::uint64_t layoutRevision_ = freshLayoutRevision();
    std::vector<int> rewritten_; // the lines Put changed in this layout

    // The indexes, in order, of the lines a test picks: made by one scan when
    // first asked for, then kept up to date by every insert, delete and
    // write.
    class LineIndex {
      public:
        using Picks = bool (*)(std::string_view);
        explicit LineIndex(Picks picks) : picks_(picks) {}
        // The indexes for `lines`, made anew when not known for them.
        const std::vector<int>& of(LineView lines);
        // The same, picked from the lines of `wider` (made first when not
        // known), which picks every line this index picks and more.
        const std::vector<int>& of(LineView lines, LineIndex& wider);
        // Whether the indexes are known for a store of `count` lines, and so
        // are to be kept up to date.
        bool keeps(int count);
        void inserted(int i, std::span<const std::string> block);
        void deleted(int i, int count);
        // Line i, picked or not before, is rewritten to `text`.
        void rewritten(int i, std::string_view before, std::string_view text);
        std::span<const std::uint64_t> tags() const { return tags_; }
        void forget() { known_ = false; }
        void clear();
        void copy(const LineIndex& other);

      private:
        Picks picks_;
        std::vector<int> lines_;
        std::vector<std::uint64_t> tags_; // lineTag of each of lines_
        bool known_ = true;               // of no lines: none
        int count_ = 0;
    };
    static bool picksBracketLine(std::string_view text) { return !text.empty() && isBracketLine(text); }
    mutable LineIndex bracketIndex_{picksBracketLine};
    mutable LineIndex structureIndex_{isStructureLine};
    // Forgets both indexes (made anew at the next use).
    void forgetIndexes();
    // A new layout for lines about to go in at i, and the indexes moved and
    // added for them.
    void noteInserted(int i, std::span<const std::string> block);
    // Takes other's indexes where it knows them (a copy of its lines).
    void copyIndexes(const LineStore& other);

    static std::uint64_t freshLayoutRevision();
};

// Line `index` of a list of lines; "" outside it, also for an index beyond the
// int range (offsets taken from tables and levels can be any number). Every
// reader that adds an offset to a line index reads through this.
const std::string& lineAt(LineView lines, std::int64_t index);
inline const std::string& lineAt(const LineStore& store, std::int64_t index) {
    return lineAt(store.lines(), index);
}

// The first line equal to text, scanning from line 0; Count() when there is
// none, where every read gives "" and every write does nothing. Section
// headers, table records and names picked from lists are all found this way.
// The same over a plain list of lines (a working copy such as the drawing
// list): the list's size when there is none.
int findLine(LineView lines, std::string_view text);
inline int findLine(const LineStore& store, std::string_view text) {
    return findLine(store.lines(), text);
}

// The most bytes a text file (table, level, saved game, options) may hold:
// the largest level is far below it, and a damaged or foreign file is refused
// before it fills memory.
inline constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t{64} << 20;

// Reads a whole regular file as bytes. A folder, a FIFO, a device or a file
// larger than maxBytes is refused at once. Throws FileError naming the file and
// saying, in German, what is wrong.
std::string readFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes = kMaxTextFileBytes);

} // namespace vallorn

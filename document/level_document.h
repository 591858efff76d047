// SPDX-License-Identifier: GPL-2.0-or-later
// The level document: a level file, a saved game and the live game state are
// all one list of lines divided into sections ("[army]" ... "##") that hold
// entries ("[07-12]" ... "#"). Every rule finds what it needs by scanning for
// a header and reading lines at fixed offsets below it.
#pragma once

#include "document/line_store.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vallorn {

class LevelDocument : public LineStore {
  public:
    using LineStore::LineStore;

    // Index of the first line equal to header; Count() when there is none
    // (reads there give "", writes do nothing). A header that opens with "["
    // and is no position key is looked for among bracketLines() only, which
    // the store keeps up to date, so the many look-ups of a computer
    // player's turn read a few dozen lines each; any other text is a scan
    // from line 0. The answers for such headers are kept while the layout
    // (layoutRevision) and the line count stay the same: asked again, a
    // header costs one comparison with each header asked before and one
    // with the line found.
    int FindSection(std::string_view header) const;
    // FindSection of each header. Operations that need several sections
    // find them all at once.
    std::vector<int> FindSections(const std::vector<std::string>& headers) const;
    // Index of the last line equal to header, or -1.
    int FindLastSection(std::string_view header) const;
    // Get(FindSection(header) + k); "" for any k when the section is missing,
    // so no offset reaches back from the end into the last lines.
    const std::string& SectionLine(std::string_view header, std::int64_t k) const;
    // Put(FindSection(header) + k, s); nothing when the section is missing.
    void SetSectionLine(std::string_view header, std::int64_t k, std::string s);
    // The lines after every line equal to header up to, not including, the
    // next "##" (a copying flag walk over the whole document).
    std::vector<std::string> SectionBody(std::string_view header) const;
    // From line `start` downwards: the first line equal to key; -1 as soon as a
    // line "##" is met or the document ends.
    int FindEntry(int start, std::string_view key) const;

    // Calls visit(keyIndex) for every entry key (sections::isEntryKey) of the
    // list section whose header line is at sectionIndex: lines from
    // sectionIndex + 1 up to "##". Stray lines are skipped.
    // Returning false from visit stops the walk.
    void ForEachEntry(int sectionIndex, const std::function<bool(int)>& visit) const;

    // "[" + zeropad(x, 2) + "-" + zeropad(y, 2) + "]".
    static std::string CellKey(std::int64_t x, std::int64_t y);

  private:
    // FindSection's answers for one layout. A copy of the document starts
    // with none: it has a layout of its own.
    class SectionAnswers {
      public:
        SectionAnswers() = default;
        SectionAnswers(const SectionAnswers&) {}
        SectionAnswers& operator=(const SectionAnswers&) {
            clear();
            return *this;
        }
        // The kept answer for header, or -1 when there is none for this layout.
        int find(std::uint64_t layout, int count, std::string_view header) const;
        void keep(std::uint64_t layout, int count, std::string_view header, int index);

      private:
        void clear() { answers_.clear(); }
        // A document asks for a few dozen different headers; the bound only
        // matters for a caller that makes up headers.
        static constexpr std::size_t kMaxAnswers = 64;
        std::uint64_t layout_ = 0;
        int count_ = -1;
        std::vector<std::pair<std::string, int>> answers_;
    };
    mutable SectionAnswers sectionAnswers_;
};

} // namespace vallorn

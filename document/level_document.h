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
#include <vector>

namespace vallorn {

class LevelDocument : public LineStore {
  public:
    using LineStore::LineStore;

    // Index of the first line equal to header, scanning from line 0; Count()
    // when there is none (reads there give "", writes do nothing). The answer
    // for a header opening with "[" is kept until the document's layout
    // changes (layoutRevision), so the many look-ups of a computer player's
    // turn between two moves scan once.
    int FindSection(std::string_view header) const;
    // The first line equal to each header, in one pass over the document;
    // Count() for a header that is absent. Operations that need several
    // sections find them all at once instead of scanning once per section.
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
    // A kept answer of FindSection. Besides the revision it is checked
    // against the lines themselves (the header still at its index, an absent
    // header still absent from a document of the same length), which also
    // catches most writes through the lines() reference of a caller that
    // held it across a search.
    struct KnownSection {
        std::string header;
        int index;
    };
    // The known answer for header, or -1.
    int knownSection(std::string_view header) const;
    void rememberSection(std::string_view header, int index) const;

    mutable std::vector<KnownSection> known_;
    mutable std::uint64_t knownRevision_ = 0;
    mutable int knownCount_ = -1;
};

} // namespace vallorn

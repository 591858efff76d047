// SPDX-License-Identifier: GPL-2.0-or-later
// Section and entry access over the level document.
#include "document/level_document.h"

#include "document/sections.h"
#include "text/delphi.h"
#include "text/same_text.h"

#include <algorithm>
#include <cstdint>

namespace vallorn {

int LevelDocument::SectionAnswers::find(std::uint64_t layout, int count, std::string_view header) const {
    if (layout != layout_ || count != count_) return -1;
    for (const auto& [asked, index] : answers_)
        if (text::sameText(asked, header)) return index;
    return -1;
}

void LevelDocument::SectionAnswers::keep(std::uint64_t layout, int count, std::string_view header,
                                         int index) {
    if (layout != layout_ || count != count_) {
        clear();
        layout_ = layout;
        count_ = count;
    }
    if (answers_.size() < kMaxAnswers) answers_.emplace_back(header, index);
}

int LevelDocument::FindSection(std::string_view header) const {
    // Only headers among the bracket lines are kept, so a kept answer needs no
    // second look at the header's form. A kept line is read again: a caller
    // may have rewritten it through editLines() (the walk below reads it too).
    if (const int kept = sectionAnswers_.find(layoutRevision(), Count(), header);
        kept == Count() || (kept >= 0 && text::sameText(Get(kept), header)))
        return kept;
    if (!isBracketLine(header)) return findLine(*this, header);
    // Every line equal to such a header is one of bracketLines(), in order.
    const auto& all = lines();
    int found = Count();
    for (const int i : bracketLines())
        if (text::sameText(all[static_cast<std::size_t>(i)], header)) {
            found = i;
            break;
        }
    sectionAnswers_.keep(layoutRevision(), Count(), header, found);
    return found;
}

std::vector<int> LevelDocument::FindSections(const std::vector<std::string>& headers) const {
    std::vector<int> found(headers.size());
    for (std::size_t h = 0; h < headers.size(); ++h)
        found[h] = FindSection(headers[h]);
    return found;
}

int LevelDocument::FindLastSection(std::string_view header) const {
    const auto& all = lines();
    for (int i = Count() - 1; i >= 0; --i)
        if (all[static_cast<std::size_t>(i)] == header) return i;
    return -1;
}

namespace {
// FindSection(header) + k without overflow: an offset taken from a level or
// table line can be any number, and a sum outside the document, or any line
// of a missing section, is a line that does not exist (-1 reads "" and
// writes nothing).
int offsetLine(int section, std::int64_t k, int count) {
    if (section >= count || k > count || k < -std::int64_t{count}) return -1;
    const std::int64_t line = section + k;
    return line < 0 || line >= count ? -1 : static_cast<int>(line);
}
} // namespace

const std::string& LevelDocument::SectionLine(std::string_view header, std::int64_t k) const {
    return Get(offsetLine(FindSection(header), k, Count()));
}

void LevelDocument::SetSectionLine(std::string_view header, std::int64_t k, std::string s) {
    Put(offsetLine(FindSection(header), k, Count()), std::move(s));
}

std::vector<std::string> LevelDocument::SectionBody(std::string_view header) const {
    std::vector<std::string> body;
    bool copying = false;
    for (const auto& line : lines()) {
        if (line == "##") copying = false;
        if (copying) body.push_back(line);
        if (line == header) copying = true;
    }
    return body;
}

int LevelDocument::FindEntry(int start, std::string_view key) const {
    const auto& all = lines();
    const int first = start < 0 ? 0 : start;
    // A line equal to such a key, and every "##" the walk stops at, is one of
    // structureLines(): only their tags are read, and a line only where its
    // tag is the key's and does not decide.
    if (isStructureLine(key)) {
        const std::vector<int>& marked = structureLines();
        const std::span<const std::uint64_t> tags = structureTags();
        const std::uint64_t keyTag = lineTag(key);
        const bool decides = tagDecides(key);
        for (std::size_t k = static_cast<std::size_t>(std::lower_bound(marked.begin(), marked.end(), first) -
                                                      marked.begin());
             k < tags.size(); ++k) {
            if (tags[k] == keyTag &&
                (decides || text::sameText(all[static_cast<std::size_t>(marked[k])], key)))
                return marked[k];
            if (tags[k] == sectionEndTag()) return -1;
        }
        return -1;
    }
    for (int i = first; i < Count(); ++i) {
        const std::string& line = all[static_cast<std::size_t>(i)];
        if (text::sameText(line, key)) return i;
        if (line.size() == 2 && line[0] == '#' && line[1] == '#') return -1;
    }
    return -1;
}

void LevelDocument::ForEachEntry(int sectionIndex, const std::function<bool(int)>& visit) const {
    if (sectionIndex + 1 < 1) return;
    // Every entry key and the "##" that ends the walk are structure lines. A
    // visit may change the document: the place in the index is checked
    // before each step and looked up anew when the index moved under it.
    int last = sectionIndex;
    std::size_t next = 0;
    bool placed = false;
    for (;;) {
        const std::vector<int>& marked = structureLines();
        if (!placed || next > marked.size() || (next < marked.size() && marked[next] <= last) ||
            (next > 0 && marked[next - 1] > last)) {
            next = static_cast<std::size_t>(std::upper_bound(marked.begin(), marked.end(), last) -
                                            marked.begin());
            placed = true;
        }
        if (next >= marked.size()) return;
        const int i = marked[next++];
        last = i;
        const std::string& line = Get(i);
        if (line.size() == 2 && line[0] == '#' && line[1] == '#') return;
        if (sections::isEntryKey(line))
            if (!visit(i)) return;
    }
}

namespace {
// positionText(value) appended to key; the two digits of a position on any
// map are written directly, other values go through positionText.
void appendPosition(std::string& key, std::int64_t value) {
    if (value >= 0 && value <= 99) {
        key += static_cast<char>('0' + value / 10);
        key += static_cast<char>('0' + value % 10);
    } else {
        key += sections::positionText(value);
    }
}
} // namespace

std::string LevelDocument::CellKey(std::int64_t x, std::int64_t y) {
    // Appended piece by piece: g++ 12 warns falsely (-Wrestrict) about a literal + string chain here.
    std::string key(1, '[');
    appendPosition(key, x);
    key += '-';
    appendPosition(key, y);
    key += ']';
    return key;
}

} // namespace vallorn

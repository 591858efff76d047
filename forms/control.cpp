// SPDX-License-Identifier: GPL-2.0-or-later
// Control properties; every change raises the revisions the view watches.
#include "forms/control.h"

#include "forms/control_kinds.h"
#include "forms/file_list.h"
#include "forms/form.h"
#include "text/same_text.h"

#include <algorithm>
#include <utility>

namespace vallorn::forms {
namespace {
// item and cell return references, so their "" for a place outside the list or grid needs a string
// that outlives the call.
const std::string kEmpty;
// More areas than this since a view last looked, and the view repaints everything.
constexpr std::size_t kMaxDrawnAreas = 64;

// Stacking numbers rise across all forms of the process; only their order
// among siblings matters.
std::uint64_t nextStackOrder() {
    static std::uint64_t next = 0;
    return ++next;
}
} // namespace

Control::Control(Form& form, ControlKind kind, std::string name, Control* parent)
    : form_(&form), kind_(kind), name_(std::move(name)), parent_(parent), stackOrder_(nextStackOrder()) {
    if (kind_ == ControlKind::Timer) interval_ = 1000;
    // An up-down counts with an up and a down arrow unless made horizontal.
    if (kind_ == ControlKind::UpDown) orientation_ = Orientation::Vertical;
    // The default 5 by 5 grid starts with 25 empty cells. cells_ must hold colCount_ * rowCount_
    // strings, because cell and setCell check only the column and row.
    if (kind_ == ControlKind::StringGrid) cells_.assign(static_cast<std::size_t>(colCount_ * rowCount_), {});
}

// For changes that are more than a drawn area. Moving areasFrom_ up to the new revision makes
// areasDrawnSince answer nullopt to a view that saw an earlier one, so it repaints everything.
void Control::changed() {
    ++revision_;
    drawnAreas_.clear();
    areasFrom_ = revision_;
    form_->controlChanged();
}

void Control::invalidate() {
    ++pictureRevision_;
    changed();
}

// Raises the revisions itself instead of calling changed, which would forget the areas collected
// so far.
Control& Control::invalidateArea(const PictureArea& area) {
    ++pictureRevision_;
    ++revision_;
    form_->controlChanged();
    // The area carries the revision it raised, so a view that last saw the revision before it
    // still gets this area.
    drawnAreas_.emplace_back(revision_, area);
    if (drawnAreas_.size() > kMaxDrawnAreas) {
        // The older half is forgotten: a view that saw it goes on learning the
        // areas, one still behind it repaints all.
        const auto kept = drawnAreas_.begin() + kMaxDrawnAreas / 2;
        // At 65 areas the first 32 go and 33 stay. areasFrom_ becomes the revision of the last one
        // forgotten, which has to be read before the erase.
        areasFrom_ = std::prev(kept)->first;
        drawnAreas_.erase(drawnAreas_.begin(), kept);
    }
    return *this;
}

// With areasFrom_ 5 and areas raised at 6 and 7, revision 5 gets both, 6 gets the second, 7 an
// empty list and 4 nullopt. A revision above the control's own is refused as well.
std::optional<std::vector<PictureArea>> Control::areasDrawnSince(std::uint64_t revision) const {
    if (revision < areasFrom_ || revision > revision_) return std::nullopt;
    std::vector<PictureArea> areas;
    for (const auto& [raised, area] : drawnAreas_)
        if (raised > revision) areas.push_back(area);
    return areas;
}

Control& Control::bringToFront() {
    // A new number is taken only if some sibling lies above, so calling this for the topmost
    // control raises no revision.
    for (const auto& sibling : form_->controls())
        if (sibling.get() != this && sibling->parent() == parent_ && sibling->stackOrder() > stackOrder_) {
            stackOrder_ = nextStackOrder();
            changed();
            break;
        }
    return *this;
}

std::vector<Control*> stackedChildren(const Form& form, const Control* parent) {
    std::vector<Control*> children;
    for (const auto& control : form.controls())
        if (control->parent() == parent) children.push_back(control.get());
    // Stack numbers are never shared between controls, so the order is definite although std::sort
    // does not keep equal elements in place.
    std::sort(children.begin(), children.end(),
              [](const Control* a, const Control* b) { return a->stackOrder() < b->stackOrder(); });
    return children;
}

// The common path of the plain setters: an equal value leaves the revisions alone, so views have
// nothing to refresh. Setters that clamp do so before the call, and it is the clamped value that
// is compared.
template <typename T, typename U> Control& Control::assign(T& field, U&& value) {
    if (!(field == value)) {
        field = std::forward<U>(value);
        changed();
    }
    return *this;
}

// The break stands between lines, not after the last: {"a", "b"} gives "a\r\nb", and no lines give
// "".
std::string Control::text() const {
    if (traitsOf(kind_).content == Content::Lines) {
        std::string joined;
        for (int i = 0; i < lines_.Count(); ++i) {
            if (i > 0) joined += "\r\n";
            joined += lines_.Get(i);
        }
        return joined;
    }
    return text_;
}

Control& Control::setText(std::string_view value) {
    // Kinds that hold lines never store into text_ here; the value is split and compared as lines.
    if (traitsOf(kind_).content == Content::Lines) {
        LineStore parsed;
        parsed.SetText(value);
        return setLines(parsed);
    }
    // Labels are mostly given what they show already; a short text compares without a call.
    if (text::sameText(text_, value)) return *this;
    text_.assign(value);
    changed();
    return *this;
}

Control& Control::setVisible(bool value) {
    return assign(visible_, value);
}
Control& Control::setEnabled(bool value) {
    return assign(enabled_, value);
}
Control& Control::setLeft(int value) {
    return assign(left_, value);
}
Control& Control::setTop(int value) {
    return assign(top_, value);
}
Control& Control::setWidth(int value) {
    return assign(width_, std::max(0, value));
}
Control& Control::setHeight(int value) {
    return assign(height_, std::max(0, value));
}

// Each part that differs raises its own revision, so one call can raise up to four.
Control& Control::setBounds(int left, int top, int width, int height) {
    setLeft(left);
    setTop(top);
    setWidth(width);
    return setHeight(height);
}

Control& Control::setAlign(Align value) {
    return assign(align_, value);
}
Control& Control::setColor(std::uint32_t value) {
    return assign(color_, value);
}

Control& Control::setFont(int size, bool bold, std::uint32_t color) {
    assign(fontSize_, size);
    assign(fontBold_, bold);
    return assign(fontColor_, color);
}

Control& Control::setTextAlign(TextAlign value) {
    return assign(textAlign_, value);
}
Control& Control::setWordWrap(bool value) {
    return assign(wordWrap_, value);
}
Control& Control::setElide(bool value) {
    return assign(elide_, value);
}
Control& Control::setAutoSize(bool value) {
    return assign(autoSize_, value);
}
Control& Control::setTransparent(bool value) {
    return assign(transparent_, value);
}
Control& Control::setScrollBars(ScrollBars value) {
    return assign(scrollBars_, value);
}
Control& Control::setReadOnly(bool value) {
    return assign(readOnly_, value);
}
Control& Control::setMaxLength(int value) {
    return assign(maxLength_, std::max(0, value));
}
Control& Control::setEditMask(std::string_view value) {
    return assign(editMask_, std::string(value));
}
Control& Control::setTag(int value) {
    return assign(tag_, value);
}

bool Control::setChecked(bool value) {
    if (checked_ == value) return false;
    checked_ = value;
    changed();
    // Unchecking leaves the siblings alone, so a group may end up with none checked. Speed buttons
    // and menu items exclude each other only with a group index other than 0; radio buttons do so
    // with 0 too.
    if (value &&
        (kind_ == ControlKind::RadioButton ||
         ((kind_ == ControlKind::SpeedButton || kind_ == ControlKind::MenuItem) && groupIndex_ != 0)))
        uncheckRadioSiblings();
    return true;
}

// A sibling must share parent, kind and group index to be unchecked, so radio buttons with
// different group indexes do not affect each other.
void Control::uncheckRadioSiblings() {
    for (Control* sibling : form_->children(parent_)) {
        if (sibling == this || sibling->kind_ != kind_ || sibling->groupIndex_ != groupIndex_) continue;
        if (sibling->checked_) {
            // Set directly, with a revision for each sibling that really changes.
            sibling->checked_ = false;
            sibling->changed();
        }
    }
}

Control& Control::setGroupIndex(int value) {
    return assign(groupIndex_, value);
}
Control& Control::setModalResult(int value) {
    return assign(modalResult_, value);
}
Control& Control::setAutoCheck(bool value) {
    return assign(autoCheck_, value);
}
Control& Control::setRadioItem(bool value) {
    return assign(radioItem_, value);
}
Control& Control::setShortcut(std::string_view value) {
    return assign(shortcut_, std::string(value));
}
Control& Control::setPopupMenu(std::string_view menuName) {
    return assign(popupMenu_, std::string(menuName));
}

Control& Control::setLines(const LineStore& lines) {
    if (lines_ == lines) return *this;
    lines_ = lines;
    changed();
    return *this;
}

Control& Control::setLines(std::vector<std::string> lines) {
    // Compared as they come: the same lines again make no store at all.
    if (lines_.lines() == lines) return *this;
    lines_ = LineStore(std::move(lines));
    changed();
    return *this;
}

Control& Control::setSingleLine(std::string_view line) {
    // The count is checked first, because an empty memo is not the same as a memo with one empty
    // line.
    if (lines_.Count() == 1 && text::sameText(lines_.Get(0), line)) return *this;
    return setLines(std::vector<std::string>{std::string(line)});
}

// `update` works on the control's own lines. If it changes them it must return true, or no
// revision rises and the view keeps showing the old ones.
Control& Control::updateLines(const std::function<bool(LineStore&)>& update) {
    if (update(lines_)) changed();
    return *this;
}

Control& Control::addLine(std::string value) {
    lines_.Add(std::move(value));
    changed();
    return *this;
}

// An index past the end does not extend the list; addLine does that.
Control& Control::putLine(int i, std::string value) {
    if (i < 0 || i >= lines_.Count() || lines_.Get(i) == value) return *this;
    lines_.Put(i, std::move(value));
    changed();
    return *this;
}

Control& Control::deleteLine(int i) {
    if (i < 0 || i >= lines_.Count()) return *this;
    lines_.Delete(i);
    changed();
    return *this;
}

Control& Control::clearLines() {
    if (lines_.Count() == 0) return *this;
    lines_.Clear();
    changed();
    return *this;
}

const std::string& Control::item(int i) const {
    if (i < 0 || i >= itemCount()) return kEmpty;
    return items_[static_cast<std::size_t>(i)];
}

// selected_ must stay as long as items_, since both are read with the same index. The choice is
// dropped and a revision raised even when the new items equal the old.
Control& Control::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    selected_.assign(items_.size(), false);
    itemIndex_ = -1;
    changed();
    return *this;
}

Control& Control::addItem(std::string value) {
    items_.push_back(std::move(value));
    // Keeps the two lists the same length; the present choice stays.
    selected_.push_back(false);
    changed();
    return *this;
}

Control& Control::clearItems() {
    return setItems({});
}

// In a multi-selection list only the index moves and the selected flags stay. Otherwise all flags
// are cleared and the chosen one set, so -1 leaves nothing selected. A revision rises even for the
// same index.
Control& Control::setItemIndex(int value) {
    if (value < -1 || value >= itemCount()) value = -1;
    if (!multiSelect_) std::fill(selected_.begin(), selected_.end(), false);
    if (value >= 0 && !multiSelect_) selected_[static_cast<std::size_t>(value)] = true;
    itemIndex_ = value;
    changed();
    // The linked edit follows each choice: the file's name, or the mask when nothing is chosen.
    if (kind_ == ControlKind::FileListBox) updateLinkedEdit();
    return *this;
}

Control& Control::setMultiSelect(bool value) {
    return assign(multiSelect_, value);
}

bool Control::selected(int i) const {
    if (i < 0 || i >= itemCount()) return false;
    return selected_[static_cast<std::size_t>(i)];
}

Control& Control::setSelected(int i, bool value) {
    if (i < 0 || i >= itemCount()) return *this;
    // In a single-selection list, deselecting matters only for the chosen item: with item 3
    // chosen, deselecting 3 gives -1, while deselecting 1 keeps 3.
    if (!multiSelect_) return setItemIndex(value ? i : (itemIndex_ == i ? -1 : itemIndex_));
    selected_[static_cast<std::size_t>(i)] = value;
    // The index moves to the item touched last, even when it was deselected.
    itemIndex_ = i;
    changed();
    return *this;
}

// The comparison is exact, letter case included.
int Control::indexOfItem(std::string_view value) const {
    const auto found = std::find(items_.begin(), items_.end(), value);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

Control& Control::setColumns(int value) {
    return assign(columns_, std::max(1, value));
}

// Not compared with the old value, so setting the same directory again reads the disk again and
// picks up new files.
Control& Control::setDirectory(const std::filesystem::path& value) {
    directory_ = value;
    return updateFileList();
}

Control& Control::setMask(std::string_view value) {
    mask_.assign(value);
    return updateFileList();
}

Control& Control::updateFileList() {
    std::vector<std::string> names = listMatchingFiles(directory_, mask_);
    // Taken before the extra names are added: with three names in the directory, the extra
    // folder's items start at index 3.
    extraFrom_ = static_cast<int>(names.size());
    if (!extraDirectory_.empty())
        for (const std::string& name : listMatchingFiles(extraDirectory_, mask_))
            names.push_back(extraMark_ + name);
    // This also resets the choice to -1, so the update after it puts the mask into the linked
    // edit.
    setItems(std::move(names));
    updateLinkedEdit();
    return *this;
}

Control& Control::setExtraDirectory(const std::filesystem::path& folder, std::string_view mark) {
    extraDirectory_ = folder;
    extraMark_.assign(mark);
    return updateFileList();
}

// The index decides as well as the mark, because a file in the main directory may itself have a
// name that begins with the mark.
std::string Control::chosenFileName() const {
    const std::string name = fileName();
    // The directory's names come first; the extra folder's follow, marked.
    if (!extraDirectory_.empty() && itemIndex_ >= extraFrom_ && name.starts_with(extraMark_))
        return name.substr(extraMark_.size());
    return name;
}

std::filesystem::path Control::chosenFile() const {
    const std::string name = fileName();
    if (name.empty()) return {};
    // Two files of the same name can be listed, one from each folder; the index tells which folder
    // the path needs.
    const bool extra = !extraDirectory_.empty() && itemIndex_ >= extraFrom_;
    return (extra ? extraDirectory_ : directory_) / fileNamePath(chosenFileName());
}

Control& Control::setFileEdit(std::string_view editName) {
    return assign(fileEdit_, std::string(editName));
}

// Compares with the names as listed, so a file of the extra folder is found only with its mark.
Control& Control::chooseFile(std::string_view name) {
    return setItemIndex(indexOfItem(name));
}

// The edit is looked up by name each time, so it may be created after the list; until it exists
// nothing is written.
void Control::updateLinkedEdit() {
    if (fileEdit_.empty()) return;
    if (Control* edit = form_->find(fileEdit_)) edit->setText(itemIndex_ >= 0 ? fileName() : mask_);
}

Control& Control::setPosition(int value) {
    // std::clamp needs its lower bound not to exceed the upper one, hence the inner max.
    assign(position_, std::clamp(value, min_, std::max(min_, max_)));
    if (!associate_.empty())
        if (Control* edit = form_->find(associate_)) edit->setText(std::to_string(position_));
    return *this;
}

// A max below min is raised to it: (5, 2) gives the range 5 to 5. The position is then brought
// inside, and both limits must be stored before that.
Control& Control::setRange(int min, int max) {
    assign(min_, min);
    assign(max_, std::max(min, max));
    return setPosition(position_);
}

Control& Control::setOrientation(Orientation value) {
    return assign(orientation_, value);
}
Control& Control::setAssociate(std::string_view editName) {
    assign(associate_, std::string(editName));
    return setPosition(position_);
}

// Cells inside both the old and the new size keep their text, the rest are dropped or start empty.
// The selected cell is not adjusted.
Control& Control::setGridSize(int cols, int rows, int fixedCols, int fixedRows) {
    cols = std::max(0, cols);
    rows = std::max(0, rows);
    std::vector<std::string> resized(static_cast<std::size_t>(cols * rows));
    for (int r = 0; r < std::min(rows, rowCount_); ++r)
        for (int c = 0; c < std::min(cols, colCount_); ++c)
            resized[static_cast<std::size_t>(r * cols + c)] =
                std::move(cells_[static_cast<std::size_t>(r * colCount_ + c)]);
    cells_ = std::move(resized);
    colCount_ = cols;
    rowCount_ = rows;
    fixedCols_ = std::clamp(fixedCols, 0, cols);
    fixedRows_ = std::clamp(fixedRows, 0, rows);
    changed();
    return *this;
}

Control& Control::setColWidths(std::vector<int> widths) {
    for (int& width : widths)
        width = std::max(0, width);
    return assign(colWidths_, std::move(widths));
}

int Control::colWidth(int col) const {
    constexpr int kDefaultColWidth = 64;
    // Columns without a width of their own come here, and so do negative ones.
    if (col < 0 || static_cast<std::size_t>(col) >= colWidths_.size()) return kDefaultColWidth;
    return colWidths_[static_cast<std::size_t>(col)];
}

Control& Control::setDefaultRowHeight(int value) {
    return assign(defaultRowHeight_, std::max(1, value));
}

const std::string& Control::cell(int col, int row) const {
    // Column and row are checked separately, since in a grid 5 wide, column 5 of row 0 would
    // otherwise read index 5, the first cell of row 1.
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return kEmpty;
    return cells_[static_cast<std::size_t>(row * colCount_ + col)];
}

Control& Control::setCell(int col, int row, std::string value) {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return *this;
    return assign(cells_[static_cast<std::size_t>(row * colCount_ + col)], std::move(value));
}

// The position is stored as given, without a check against the grid size.
Control& Control::setSelectedCell(int col, int row) {
    assign(col_, col);
    return assign(row_, row);
}

// Only TabSheet children count, so with three sheets 0 to 2 are accepted and the rest become -1. A
// sheet must exist before it can be made the active one.
Control& Control::setActivePage(int value) {
    int pages = 0;
    for (const Control* child : form_->children(this))
        if (child->kind() == ControlKind::TabSheet) ++pages;
    return assign(activePage_, value >= 0 && value < pages ? value : -1);
}

Control& Control::setPicture(std::shared_ptr<const Bitmap> picture, const std::filesystem::path& file) {
    picture_ = std::move(picture);
    pictureFile_ = file;
    // Done even when the same bitmap is set again, so pictureRevision_ rises with every call.
    invalidate();
    return *this;
}

Control& Control::setStretch(bool value) {
    return assign(stretch_, value);
}
Control& Control::setInterval(int milliseconds) {
    return assign(interval_, std::max(0, milliseconds));
}

} // namespace vallorn::forms

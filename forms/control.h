// SPDX-License-Identifier: GPL-2.0-or-later
// A control: the plain data of one window element (caption or text,
// visibility, position, checked state, list items and selection, scroll
// position, picture, timer interval, ...). The view shows it; rules read and
// change it; nothing here draws.
//
// Every setter that changes a value raises the control's revision and its
// form's revision, so a view can refresh only what changed. Setters return
// the control so a form can build its layout in one expression:
//     add(ControlKind::Button, "ok1", info).setBounds(10, 200, 120, 36).setCaption("OK");
//
// Coordinates are relative to the parent control (the form's client area for
// top-level controls). Texts are CP1252. Colours
// are 0x00BBGGRR; kDefaultColor means "the platform's usual colour".
//
// Which properties a kind uses:
//  - GroupBox/Panel: caption (group boxes show it as their title), color, font.
//  - Label: caption, wordWrap, elide, autoSize, textAlign, font, transparent.
//  - Button/PictureButton/SpeedButton: caption, picture (the glyph), modalResult,
//    checked + groupIndex for speed buttons that stay down.
//  - CheckBox/RadioButton: caption, checked. Checking a radio button unchecks the
//    radio buttons with the same parent.
//  - RadioGroup: caption, items, itemIndex, columns.
//  - Edit/MaskEdit: text, readOnly, maxLength, editMask (MaskEdit; "9" a digit).
//  - Memo/RichEdit: lines (reads past the end give "", writes there do nothing),
//    wordWrap, scrollBars, readOnly.
//  - ListBox/ComboBox: items, itemIndex, multiSelect with selected(i).
//  - FileListBox: directory, mask, items = matching file names sorted,
//    fileEdit (the edit that shows the chosen name).
//  - ScrollBar/UpDown/TrackBar/ProgressBar: position, min, max, orientation;
//    UpDown: associate (the edit showing its position).
//  - StringGrid: colCount, rowCount, fixedCols, fixedRows, cells, col/row selected.
//  - PageControl: activePage (index among its TabSheet children in order).
//  - TabSheet: caption.
//  - Image: picture, stretch, align.
//  - Timer: interval, enabled; never shown.
//  - MainMenu/PopupMenu: MenuItem children. MenuItem: caption ("-" is a
//    separator), shortcut ("F2", "Ctrl+S"), checked, autoCheck, radioItem
//    (+ groupIndex), MenuItem children.
#pragma once

#include "document/line_store.h"
#include "forms/events.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn {
class Bitmap;
}

namespace vallorn::forms {

class Form;

enum class ControlKind {
    GroupBox,
    Panel,
    Label,
    Button,
    PictureButton,
    SpeedButton,
    CheckBox,
    RadioButton,
    RadioGroup,
    Edit,
    MaskEdit,
    Memo,
    RichEdit,
    ListBox,
    FileListBox,
    ComboBox,
    ScrollBar,
    UpDown,
    TrackBar,
    ProgressBar,
    StringGrid,
    PageControl,
    TabSheet,
    Image,
    Timer,
    MainMenu,
    PopupMenu,
    MenuItem,
};

// "GroupBox", "Label", ... (used by script listings).
std::string_view kindName(ControlKind kind);

enum class Align { None, Top, Bottom, Left, Right, Client };
enum class TextAlign { Left, Center, Right };
enum class ScrollBars { None, Horizontal, Vertical, Both };
enum class Orientation { Horizontal, Vertical };

// A rectangle of a control's picture, in picture pixels.
struct PictureArea {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

inline constexpr std::uint32_t kDefaultColor = 0xFF000000u;
inline constexpr std::uint32_t kBlack = 0x000000u;
inline constexpr std::uint32_t kWhite = 0xFFFFFFu;

// Modal results; the numbers are the ones level tools and scripts see.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;

class Control;
// The children of `parent` (nullptr: the form's top-level controls) from the
// bottom of the stack to its top.
std::vector<Control*> stackedChildren(const Form& form, const Control* parent);

class Control {
  public:
    Control(Form& form, ControlKind kind, std::string name, Control* parent);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return *form_; }
    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    // Raised by every change; the form's revision rises with it.
    std::uint64_t revision() const { return revision_; }
    // Marks the control changed without a property change (a picture drawn into).
    void invalidate();
    // Raised when the picture is replaced or drawn into (setPicture,
    // invalidate, invalidateArea), not by the other properties: whoever
    // draws into the picture can tell whether someone else did since.
    std::uint64_t pictureRevision() const { return pictureRevision_; }
    // Marks only an area of the picture drawn into; a view that showed the
    // picture before may repaint just the areas drawn into since.
    Control& invalidateArea(const PictureArea& area);
    // The areas drawn into since `revision` when nothing else changed since
    // then (empty when nothing changed at all); nullopt when anything else
    // may have changed, or the revision is too old to tell.
    std::optional<std::vector<PictureArea>> areasDrawnSince(std::uint64_t revision) const;

    // Stacking among the siblings (the controls with the same parent): a
    // higher number lies above. New controls lie above the ones before them.
    std::uint64_t stackOrder() const { return stackOrder_; }
    // Puts the control above all its siblings; a control already on top
    // stays as it is.
    Control& bringToFront();

    // Caption and text are one value (labels, buttons, boxes: caption; edits: text).
    // For memos text() joins the lines with CR LF and setText splits them.
    std::string text() const;
    const std::string& caption() const { return text_; }
    Control& setText(std::string_view value);
    Control& setCaption(std::string_view value) { return setText(value); }

    bool visible() const { return visible_; }
    Control& setVisible(bool value);
    Control& show() { return setVisible(true); }
    Control& hide() { return setVisible(false); }
    bool enabled() const { return enabled_; }
    Control& setEnabled(bool value);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Control& setLeft(int value);
    Control& setTop(int value);
    Control& setWidth(int value);
    Control& setHeight(int value);
    Control& setBounds(int left, int top, int width, int height);
    Align align() const { return align_; }
    Control& setAlign(Align value);

    std::uint32_t color() const { return color_; }
    Control& setColor(std::uint32_t value);
    int fontSize() const { return fontSize_; } // points; 0 = default
    bool fontBold() const { return fontBold_; }
    std::uint32_t fontColor() const { return fontColor_; }
    Control& setFont(int size, bool bold, std::uint32_t color = kDefaultColor);
    TextAlign textAlign() const { return textAlign_; }
    Control& setTextAlign(TextAlign value);
    bool wordWrap() const { return wordWrap_; }
    Control& setWordWrap(bool value);
    // A one-line label whose text is longer than its width ends in "..."
    // and shows its whole text as a tool tip; the caption stays whole.
    bool elide() const { return elide_; }
    Control& setElide(bool value);
    bool autoSize() const { return autoSize_; }
    Control& setAutoSize(bool value);
    bool transparent() const { return transparent_; }
    Control& setTransparent(bool value);
    ScrollBars scrollBars() const { return scrollBars_; }
    Control& setScrollBars(ScrollBars value);
    bool readOnly() const { return readOnly_; }
    Control& setReadOnly(bool value);
    int maxLength() const { return maxLength_; } // 0 = no limit
    Control& setMaxLength(int value);
    const std::string& editMask() const { return editMask_; }
    Control& setEditMask(std::string_view value);
    int tag() const { return tag_; }
    Control& setTag(int value);

    bool checked() const { return checked_; }
    // Changes the state only; runs no handler (see Form::setCheckedAndClick).
    // Returns whether the state changed.
    bool setChecked(bool value);
    int groupIndex() const { return groupIndex_; }
    Control& setGroupIndex(int value);
    int modalResult() const { return modalResult_; }
    Control& setModalResult(int value);
    // Menu items: an auto-check item toggles when clicked, a radio item (with
    // a group index) becomes the checked one of its group.
    bool autoCheck() const { return autoCheck_; }
    Control& setAutoCheck(bool value);
    bool radioItem() const { return radioItem_; }
    Control& setRadioItem(bool value);
    const std::string& shortcut() const { return shortcut_; }
    Control& setShortcut(std::string_view value);
    const std::string& popupMenu() const { return popupMenu_; }
    Control& setPopupMenu(std::string_view menuName);

    // Memo lines.
    const LineStore& lines() const { return lines_; }
    int lineCount() const { return lines_.Count(); }
    const std::string& line(int i) const { return lines_.Get(i); }
    Control& setLines(const LineStore& lines);
    Control& setLines(std::vector<std::string> lines);
    // setLines with the one line given: a memo showing one text, compared
    // before anything is copied.
    Control& setSingleLine(std::string_view line);
    // Lets `update` change the lines in place; it tells whether it changed
    // any. A long list kept in step with a document costs no copy this way.
    Control& updateLines(const std::function<bool(LineStore&)>& update);
    Control& addLine(std::string value);
    Control& putLine(int i, std::string value);
    Control& deleteLine(int i);
    Control& clearLines();

    // List items (list, combo, radio group, file list).
    const std::vector<std::string>& items() const { return items_; }
    int itemCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int i) const; // "" outside the list
    Control& setItems(std::vector<std::string> items);
    Control& addItem(std::string value);
    Control& clearItems();
    // -1 = nothing chosen; an index outside the list chooses nothing. In a
    // single-selection list the chosen item is the selected one.
    int itemIndex() const { return itemIndex_; }
    Control& setItemIndex(int value);
    bool multiSelect() const { return multiSelect_; }
    Control& setMultiSelect(bool value);
    bool selected(int i) const;
    Control& setSelected(int i, bool value);
    // Index of the first item equal to value, or -1.
    int indexOfItem(std::string_view value) const;
    int columns() const { return columns_; }
    Control& setColumns(int value);

    // File list. Items are the names (CP1252) of the regular files in the
    // directory matching the mask ("*.lev"; letter case ignored; several masks
    // separated by ";"), sorted without regard to case. Re-read on every change
    // of directory or mask and by updateFileList(); re-reading chooses nothing
    // and puts the mask into the linked edit. A missing directory gives no items.
    const std::filesystem::path& directory() const { return directory_; }
    Control& setDirectory(const std::filesystem::path& value);
    const std::string& mask() const { return mask_; }
    Control& setMask(std::string_view value);
    Control& updateFileList();
    const std::string& fileEdit() const { return fileEdit_; }
    Control& setFileEdit(std::string_view editName);
    // The chosen file name, "" when none; chooseFile sets itemIndex to it (-1
    // when absent) and updates the linked edit.
    std::string fileName() const { return item(itemIndex_); }
    Control& chooseFile(std::string_view name);
    // A second folder whose matching files follow the directory's, each
    // shown as `mark` + its name (the game lists the player's own levels
    // beside the data set's); an empty path lists none.
    Control& setExtraDirectory(const std::filesystem::path& folder, std::string_view mark);
    const std::filesystem::path& extraDirectory() const { return extraDirectory_; }
    // The chosen file's name without the mark, and its path in its folder;
    // "" and an empty path when none is chosen.
    std::string chosenFileName() const;
    std::filesystem::path chosenFile() const;

    // Scroll bars, up-downs, track bars, progress bars. setPosition keeps the
    // value within min..max.
    int position() const { return position_; }
    Control& setPosition(int value);
    int min() const { return min_; }
    int max() const { return max_; }
    Control& setRange(int min, int max);
    Orientation orientation() const { return orientation_; }
    Control& setOrientation(Orientation value);
    const std::string& associate() const { return associate_; }
    Control& setAssociate(std::string_view editName);

    // String grid. Cells outside the grid read "" and ignore writes.
    int colCount() const { return colCount_; }
    int rowCount() const { return rowCount_; }
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }
    Control& setGridSize(int cols, int rows, int fixedCols = 1, int fixedRows = 1);
    const std::string& cell(int col, int row) const;
    Control& setCell(int col, int row, std::string value);
    // Column widths in pixels, one per column from the left; columns past
    // the list take the default width 64. The row height applies to every row.
    const std::vector<int>& colWidths() const { return colWidths_; }
    Control& setColWidths(std::vector<int> widths);
    int colWidth(int col) const;
    int defaultRowHeight() const { return defaultRowHeight_; }
    Control& setDefaultRowHeight(int value);
    int col() const { return col_; }
    int row() const { return row_; }
    Control& setSelectedCell(int col, int row);

    // Page control: the index of the shown tab sheet among its TabSheet
    // children, -1 for none; an index outside them shows none.
    int activePage() const { return activePage_; }
    Control& setActivePage(int value);

    // Image, picture button, speed button.
    const std::shared_ptr<const Bitmap>& picture() const { return picture_; }
    const std::filesystem::path& pictureFile() const { return pictureFile_; }
    // file: where the picture came from (shown by a view that cannot show the
    // bitmap itself); may be empty.
    Control& setPicture(std::shared_ptr<const Bitmap> picture, const std::filesystem::path& file = {});
    bool stretch() const { return stretch_; }
    Control& setStretch(bool value);

    // Timer.
    int interval() const { return interval_; }
    Control& setInterval(int milliseconds);

  private:
    template <typename T, typename U> Control& assign(T& field, U&& value);
    // Raises the revisions (the control's and its form's).
    void changed();
    void uncheckRadioSiblings();
    void updateLinkedEdit();

    Form* form_;
    ControlKind kind_;
    std::string name_;
    Control* parent_;
    std::uint64_t revision_ = 0;
    std::uint64_t pictureRevision_ = 0;
    std::uint64_t stackOrder_;
    // The areas drawn into since revision areasFrom_, each with the revision it raised.
    std::vector<std::pair<std::uint64_t, PictureArea>> drawnAreas_;
    std::uint64_t areasFrom_ = 0;

    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    Align align_ = Align::None;
    std::uint32_t color_ = kDefaultColor;
    int fontSize_ = 0;
    bool fontBold_ = false;
    std::uint32_t fontColor_ = kDefaultColor;
    TextAlign textAlign_ = TextAlign::Left;
    bool wordWrap_ = false;
    bool elide_ = false;
    bool autoSize_ = false;
    bool transparent_ = false;
    ScrollBars scrollBars_ = ScrollBars::None;
    bool readOnly_ = false;
    int maxLength_ = 0;
    std::string editMask_;
    int tag_ = 0;

    bool checked_ = false;
    int groupIndex_ = 0;
    int modalResult_ = mrNone;
    std::string shortcut_;
    std::string popupMenu_;
    bool autoCheck_ = false;
    bool radioItem_ = false;

    LineStore lines_;
    std::vector<std::string> items_;
    std::vector<bool> selected_;
    int itemIndex_ = -1;
    bool multiSelect_ = false;
    int columns_ = 1;

    std::filesystem::path directory_;
    std::filesystem::path extraDirectory_;
    std::string extraMark_;
    int extraFrom_ = 0; // the index of the first item of the extra folder
    std::string mask_ = "*.*";
    std::string fileEdit_;

    int position_ = 0, min_ = 0, max_ = 100;
    Orientation orientation_ = Orientation::Horizontal;
    std::string associate_;

    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    std::vector<std::string> cells_; // row-major, colCount_ * rowCount_
    int col_ = 1, row_ = 1;
    std::vector<int> colWidths_;
    int defaultRowHeight_ = 24;

    int activePage_ = 0;

    std::shared_ptr<const Bitmap> picture_;
    std::filesystem::path pictureFile_;
    bool stretch_ = false;

    int interval_ = 1000;
};

} // namespace vallorn::forms

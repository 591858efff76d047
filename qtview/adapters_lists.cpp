// SPDX-License-Identifier: GPL-2.0-or-later
// Adapters of the controls the player picks from: list boxes, file lists,
// combo boxes and string grids.
#include "forms/control_kinds.h"
#include "qtview/adapter_families.h"
#include "qtview/qt_text.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

namespace vallorn::qtview {
namespace {

using forms::Control;
using forms::ControlKind;

// Shows lists, combo boxes and grids as Qt item widgets and carries the player's choice back to
// the control. A sync brings the contents up to date first and the selection afterwards, because
// refilling a Qt list loses its selection. The handlers give UserInput one function that stores
// the choice and one that reports it. List and grid signals also fire when sync itself moves the
// selection, whereas the combo box uses a signal that Qt sends for user choices only.
QStringList itemTexts(const Control& control) {
    QStringList texts;
    texts.reserve(control.itemCount());
    for (const std::string& item : control.items())
        texts << toQString(item);
    return texts;
}

// List boxes and file lists; a file list's choice also names the file in its linked edit.
class ListAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new QListWidget(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& list = static_cast<QListWidget&>(widget);
        const QStringList texts = itemTexts(control);
        // The lengths are compared first, so the loop indexes both lists within range; it stops at
        // the first difference.
        bool same = list.count() == texts.size();
        for (int i = 0; same && i < list.count(); ++i)
            same = list.item(i)->text() == texts[i];
        if (!same) {
            // Clearing also drops the selection and the current row, so it happens only on a real
            // difference, and the steps below restore both.
            list.clear();
            list.addItems(texts);
        }
        const auto mode =
            control.multiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
        // The mode is settled before rows are marked, since it decides how many may be selected at
        // once.
        if (list.selectionMode() != mode) list.setSelectionMode(mode);
        for (int i = 0; i < list.count(); ++i) {
            // With multiple selection each row has its own flag. Otherwise only the item index
            // counts, and -1 matches no row, which deselects them all.
            const bool selected = control.multiSelect() ? control.selected(i) : i == control.itemIndex();
            if (list.item(i)->isSelected() != selected) list.item(i)->setSelected(selected);
        }
        // An index outside the list, such as -1 for no choice, leaves the current row where it is.
        if (control.itemIndex() >= 0 && control.itemIndex() < list.count() &&
            list.currentRow() != control.itemIndex()) {
            // NoUpdate moves the current row without touching the selection made above; the plain
            // call could change it.
            list.setCurrentRow(control.itemIndex(), QItemSelectionModel::NoUpdate);
            list.scrollToItem(list.currentItem());
        }
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* list = static_cast<QListWidget*>(&widget);
        // The signal does not say which rows changed, so choose reads them from the list. The list
        // is also the connection's context, so the handler goes away with it.
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [c, in, list] {
            in->fromUser(
                *c, [c, list] { choose(*c, *list); }, [c, in] { in->changed(*c); });
        });
        // A double click has nothing to store, hence the empty first function; a changed selection
        // arrives through the signal above.
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [c, in] {
            in->fromUser(*c, {}, [c, in] { in->fire(*c, forms::Event::DblClick); });
        });
    }
    PaletteRoles roles() const override { return textBoxRoles(); }

  private:
    // Copies the list's selection into the control; it runs as the storing function of the
    // selection handler.
    static void choose(Control& c, const QListWidget& list) {
        if (c.multiSelect()) {
            // Every row is copied, selected or not, so that rows the player has just deselected
            // are cleared in the control too.
            for (int i = 0; i < list.count(); ++i)
                c.setSelected(i, list.item(i)->isSelected());
            c.setItemIndex(list.currentRow());
            return;
        }
        const QList<QListWidgetItem*> chosen = list.selectedItems();
        // An empty selection counts as row -1.
        const int row = chosen.isEmpty() ? -1 : list.row(chosen.front());
        // A kind whose value is a file name is given the text of the row, the others its number.
        if (forms::traitsOf(c).value == forms::ScriptValue::FileName)
            c.chooseFile(c.item(row));
        else
            c.setItemIndex(row);
    }
};

class ComboAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new QComboBox(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& combo = static_cast<QComboBox&>(widget);
        const QStringList texts = itemTexts(control);
        bool same = combo.count() == texts.size();
        for (int i = 0; same && i < combo.count(); ++i)
            same = combo.itemText(i) == texts[i];
        if (!same) {
            combo.clear();
            combo.addItems(texts);
        }
        // Must follow the refill: Qt selects the first entry when an empty combo box gets items,
        // so a control with index -1 would otherwise show entry 0.
        if (combo.currentIndex() != control.itemIndex()) combo.setCurrentIndex(control.itemIndex());
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* combo = static_cast<QComboBox*>(&widget);
        // activated is sent when the player picks an entry, even the one already shown, and not
        // for setCurrentIndex, so a sync does not reach this handler.
        QObject::connect(combo, &QComboBox::activated, combo, [c, in](int index) {
            in->fromUser(
                *c, [c, index] { c->setItemIndex(index); }, [c, in] { in->changed(*c); });
        });
    }
    PaletteRoles roles() const override { return textBoxRoles(); }
};

// String grids: fixed rows and columns in the button colour, not selectable.
class GridAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override {
        auto* grid = new QTableWidget(&parent);
        // Qt's own headers are hidden because the fixed rows and columns are ordinary cells of the
        // grid.
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        return grid;
    }
    void sync(const Control& control, QWidget& widget) const override {
        auto& grid = static_cast<QTableWidget&>(widget);
        // The counts come first: the loops below address cells by the control's size, and setItem
        // needs the cell to exist.
        if (grid.columnCount() != control.colCount()) grid.setColumnCount(control.colCount());
        if (grid.rowCount() != control.rowCount()) grid.setRowCount(control.rowCount());
        const QColor fixed = grid.palette().color(QPalette::Button);
        for (int row = 0; row < control.rowCount(); ++row) {
            for (int col = 0; col < control.colCount(); ++col) {
                // The control takes the column first, Qt's item functions the row.
                const QString text = toQString(control.cell(col, row));
                QTableWidgetItem* item = grid.item(row, col);
                // A cell that has not been filled yet has no item. It is made here once and then
                // belongs to the grid.
                if (item == nullptr) {
                    item = new QTableWidgetItem(text);
                    grid.setItem(row, col, item);
                    // A grid disabled for input is a table to read: its text keeps the active colour.
                    item->setForeground(grid.palette().brush(QPalette::Active, QPalette::Text));
                } else if (item->text() != text) {
                    item->setText(text);
                }
                // With one fixed row and no fixed column, all of row 0 is fixed and row 1 is
                // selectable from column 0 on.
                const bool isFixed = row < control.fixedRows() || col < control.fixedCols();
                const Qt::ItemFlags flags =
                    isFixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
                // A new item starts with more flags than either set used here, editable among
                // them, so its first pass always sets flags and background together.
                if (item->flags() != flags) {
                    item->setFlags(flags);
                    // The empty brush gives a cell that is no longer fixed its normal background
                    // back.
                    item->setBackground(isFixed ? QBrush(fixed) : QBrush());
                }
            }
        }
        for (int col = 0; col < control.colCount(); ++col)
            if (grid.columnWidth(col) != control.colWidth(col))
                grid.setColumnWidth(col, control.colWidth(col));
        for (int row = 0; row < control.rowCount(); ++row)
            if (grid.rowHeight(row) != control.defaultRowHeight())
                grid.setRowHeight(row, control.defaultRowHeight());
        const forms::ScrollBars bars = control.scrollBars();
        const bool vertical = bars == forms::ScrollBars::Vertical || bars == forms::ScrollBars::Both;
        const bool horizontal = bars == forms::ScrollBars::Horizontal || bars == forms::ScrollBars::Both;
        // A direction the control does not name gets no bar even when the cells overflow; a named
        // one shows its bar only when needed.
        grid.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        grid.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // setCurrentCell also selects the cell, so the clearing for a disabled grid has to come
        // after it.
        if (grid.currentRow() != control.row() || grid.currentColumn() != control.col())
            grid.setCurrentCell(control.row(), control.col());
        // No cell stands out in a grid that takes no input.
        if (!control.enabled()) grid.clearSelection();
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* grid = static_cast<QTableWidget*>(&widget);
        QObject::connect(grid, &QTableWidget::currentCellChanged, grid, [c, in](int row, int col) {
            // Qt reports -1 when no cell is current, for example after the grid has lost its rows;
            // the control then keeps its cell.
            if (row < 0 || col < 0) return;
            // The cell is stored with the column first, and the move is reported as a Click event,
            // not through changed.
            in->fromUser(
                *c, [c, row, col] { c->setSelectedCell(col, row); },
                [c, in] { in->fire(*c, forms::Event::Click); });
        });
    }
    PaletteRoles roles() const override { return textBoxRoles(); }
};

} // namespace

// List boxes and file lists share one adapter; choose tells them apart by the control's traits.
// The adapters are static and hold no state of a control, so one object serves many widgets at
// once.
const ControlAdapter* listAdapter(ControlKind kind) {
    static const ListAdapter list;
    static const ComboAdapter combo;
    static const GridAdapter grid;
    switch (kind) {
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
        return &list;
    case ControlKind::ComboBox:
        return &combo;
    case ControlKind::StringGrid:
        return &grid;
    default:
        return nullptr;
    }
}

} // namespace vallorn::qtview

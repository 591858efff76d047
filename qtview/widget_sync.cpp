// Control state to widget state, kind by kind.
#include "qtview/widget_sync.h"

#include "forms/form.h"
#include "qtview/control_widgets.h"
#include "qtview/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVariant>

#include <algorithm>

namespace vallorn::qtview {

using forms::Control;
using forms::ControlKind;

namespace {

// The size of the area a control's children lie in: its parent control's, or
// the form's client area.
QSize parentArea(const Control& control) {
    if (const Control* parent = control.parent()) return {parent->width(), parent->height()};
    return {control.form().width(), control.form().height()};
}

template <typename T> T* as(QWidget& widget) {
    return dynamic_cast<T*>(&widget);
}

bool isTextBox(ControlKind kind) {
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
    case ControlKind::Memo:
    case ControlKind::RichEdit:
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
    case ControlKind::ComboBox:
    case ControlKind::StringGrid:
        return true;
    default:
        return false;
    }
}

bool isButton(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::PictureButton ||
           kind == ControlKind::SpeedButton;
}

// Whether the values last applied to the widget under `key` differ from
// `value`; remembers the new ones. Comparing with the widget's own palette or
// font would not do: those hold what the parent passed down.
bool changedSince(QWidget& widget, const char* key, const QString& value) {
    if (widget.property(key).toString() == value) return false;
    widget.setProperty(key, value);
    return true;
}

void syncPalette(const Control& control, QWidget& widget) {
    const QString applied = QStringLiteral("%1/%2/%3")
                                .arg(control.color())
                                .arg(control.fontColor())
                                .arg(control.transparent() ? 1 : 0);
    if (!changedSince(widget, "vallornPalette", applied)) return;
    const QColor background = toQColor(control.color());
    const QColor foreground = toQColor(control.fontColor());
    const ControlKind kind = control.kind();
    // A palette with only the roles the control sets: the rest comes from the
    // parent, as the window library's ParentColor and ParentFont did.
    QPalette palette;
    if (isTextBox(kind)) {
        if (background.isValid()) palette.setColor(QPalette::Base, background);
        if (foreground.isValid()) palette.setColor(QPalette::Text, foreground);
    } else if (isButton(kind)) {
        if (background.isValid()) palette.setColor(QPalette::Button, background);
        if (foreground.isValid()) palette.setColor(QPalette::ButtonText, foreground);
    } else {
        if (background.isValid()) palette.setColor(QPalette::Window, background);
        if (foreground.isValid()) palette.setColor(QPalette::WindowText, foreground);
    }
    widget.setPalette(palette);
    const bool fill = background.isValid() && !control.transparent() && !isTextBox(kind) && !isButton(kind);
    if (widget.autoFillBackground() != fill) widget.setAutoFillBackground(fill);
}

void syncFont(const Control& control, QWidget& widget) {
    const QString applied = QStringLiteral("%1/%2").arg(control.fontSize()).arg(control.fontBold() ? 1 : 0);
    if (!changedSince(widget, "vallornFont", applied)) return;
    QFont font;
    if (control.fontSize() == 0 && !control.fontBold() && isTextBox(control.kind())) {
        // Typed and listed text keeps the plain font; a panel's large bold title
        // font is meant for its title and captions.
        const QFont plain = QApplication::font();
        font.setFamily(plain.family());
        font.setPointSize(plain.pointSize());
        font.setBold(false);
    } else if (control.fontSize() > 0) {
        font.setPointSize(control.fontSize());
        font.setBold(control.fontBold());
    } else if (control.fontBold()) {
        font.setBold(true);
    }
    widget.setFont(font);
}

Qt::Alignment labelAlignment(const Control& control) {
    switch (control.textAlign()) {
    case forms::TextAlign::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case forms::TextAlign::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case forms::TextAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QStringList itemTexts(const Control& control) {
    QStringList texts;
    texts.reserve(control.itemCount());
    for (const std::string& item : control.items())
        texts << toQString(item);
    return texts;
}

void syncLabel(const Control& control, QLabel& label) {
    const QString text = toQString(control.caption());
    if (label.text() != text) label.setText(text);
    if (label.wordWrap() != control.wordWrap()) label.setWordWrap(control.wordWrap());
    const Qt::Alignment alignment =
        control.kind() == ControlKind::Panel ? Qt::Alignment(Qt::AlignCenter) : labelAlignment(control);
    if (label.alignment() != alignment) label.setAlignment(alignment);
    if (control.autoSize() && control.align() == forms::Align::None) {
        // The label grows with its text as the window library's AutoSize did.
        const QSize size = control.wordWrap() ? QSize(control.width(), label.heightForWidth(control.width()))
                                              : label.sizeHint();
        if (label.size() != size) label.resize(size);
    }
}

void syncLineEdit(const Control& control, QLineEdit& edit) {
    if (control.kind() == ControlKind::MaskEdit) {
        const QString mask = toQtInputMask(control.editMask());
        if (edit.inputMask() != mask) edit.setInputMask(mask);
    }
    const QString text = toQString(control.text());
    if (edit.text() != text) edit.setText(text);
    if (edit.isReadOnly() != control.readOnly()) edit.setReadOnly(control.readOnly());
    const int maxLength = control.maxLength() > 0 ? control.maxLength() : 32767;
    if (edit.maxLength() != maxLength) edit.setMaxLength(maxLength);
}

void syncMemo(const Control& control, QPlainTextEdit& memo) {
    QString text = toQString(control.text());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (memo.toPlainText() != text) memo.setPlainText(text);
    if (memo.isReadOnly() != control.readOnly()) memo.setReadOnly(control.readOnly());
    const auto wrap = control.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
    if (memo.lineWrapMode() != wrap) memo.setLineWrapMode(wrap);
    const forms::ScrollBars bars = control.scrollBars();
    const bool vertical = bars == forms::ScrollBars::Vertical || bars == forms::ScrollBars::Both;
    const bool horizontal = bars == forms::ScrollBars::Horizontal || bars == forms::ScrollBars::Both;
    memo.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    memo.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void syncList(const Control& control, QListWidget& list) {
    const QStringList texts = itemTexts(control);
    bool same = list.count() == texts.size();
    for (int i = 0; same && i < list.count(); ++i)
        same = list.item(i)->text() == texts[i];
    if (!same) {
        list.clear();
        list.addItems(texts);
    }
    const auto mode =
        control.multiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
    if (list.selectionMode() != mode) list.setSelectionMode(mode);
    for (int i = 0; i < list.count(); ++i) {
        const bool selected = control.multiSelect() ? control.selected(i) : i == control.itemIndex();
        if (list.item(i)->isSelected() != selected) list.item(i)->setSelected(selected);
    }
    if (control.itemIndex() >= 0 && control.itemIndex() < list.count()) {
        if (list.currentRow() != control.itemIndex()) {
            list.setCurrentRow(control.itemIndex(), QItemSelectionModel::NoUpdate);
            list.scrollToItem(list.currentItem());
        }
    }
}

void syncCombo(const Control& control, QComboBox& combo) {
    const QStringList texts = itemTexts(control);
    bool same = combo.count() == texts.size();
    for (int i = 0; same && i < combo.count(); ++i)
        same = combo.itemText(i) == texts[i];
    if (!same) {
        combo.clear();
        combo.addItems(texts);
    }
    if (combo.currentIndex() != control.itemIndex()) combo.setCurrentIndex(control.itemIndex());
}

template <typename Range> void syncRange(const Control& control, Range& range) {
    const int max = std::max(control.min(), control.max());
    if (range.minimum() != control.min() || range.maximum() != max) range.setRange(control.min(), max);
    if (range.value() != control.position()) range.setValue(control.position());
    const Qt::Orientation orientation =
        control.orientation() == forms::Orientation::Horizontal ? Qt::Horizontal : Qt::Vertical;
    if (range.orientation() != orientation) range.setOrientation(orientation);
}

void syncGrid(const Control& control, QTableWidget& grid) {
    if (grid.columnCount() != control.colCount()) grid.setColumnCount(control.colCount());
    if (grid.rowCount() != control.rowCount()) grid.setRowCount(control.rowCount());
    const QColor fixed = grid.palette().color(QPalette::Button);
    for (int row = 0; row < control.rowCount(); ++row) {
        for (int col = 0; col < control.colCount(); ++col) {
            const QString text = toQString(control.cell(col, row));
            QTableWidgetItem* item = grid.item(row, col);
            if (item == nullptr) {
                item = new QTableWidgetItem(text);
                grid.setItem(row, col, item);
            } else if (item->text() != text) {
                item->setText(text);
            }
            const bool isFixed = row < control.fixedRows() || col < control.fixedCols();
            const Qt::ItemFlags flags =
                isFixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (item->flags() != flags) {
                item->setFlags(flags);
                item->setBackground(isFixed ? QBrush(fixed) : QBrush());
            }
        }
    }
    if (grid.currentRow() != control.row() || grid.currentColumn() != control.col())
        grid.setCurrentCell(control.row(), control.col());
}

void syncTabs(const Control& control, QTabWidget& tabs) {
    if (tabs.currentIndex() != control.activePage() && control.activePage() < tabs.count())
        tabs.setCurrentIndex(control.activePage());
}

void syncTabSheet(const Control& control, QWidget& page) {
    auto* tabs =
        qobject_cast<QTabWidget*>(page.parentWidget() ? page.parentWidget()->parentWidget() : nullptr);
    if (tabs == nullptr) return;
    const int index = tabs->indexOf(&page);
    const QString text = toQString(control.caption());
    if (index >= 0 && tabs->tabText(index) != text) tabs->setTabText(index, text);
}

} // namespace

QRect controlGeometry(const Control& control) {
    const QSize area = parentArea(control);
    const int w = control.width(), h = control.height();
    switch (control.align()) {
    case forms::Align::Client:
        return {0, 0, area.width(), area.height()};
    case forms::Align::Top:
        return {0, 0, area.width(), h};
    case forms::Align::Bottom:
        return {0, area.height() - h, area.width(), h};
    case forms::Align::Left:
        return {0, 0, w, area.height()};
    case forms::Align::Right:
        return {area.width() - w, 0, w, area.height()};
    case forms::Align::None:
        break;
    }
    return {control.left(), control.top(), w, h};
}

void syncCommon(const Control& control, QWidget& widget) {
    // Tab sheets are placed and shown by their page control.
    if (control.kind() != ControlKind::TabSheet) {
        const QRect geometry = controlGeometry(control);
        const bool autoSized = control.autoSize() && control.kind() == ControlKind::Label;
        if (autoSized) {
            if (widget.pos() != geometry.topLeft()) widget.move(geometry.topLeft());
        } else if (widget.geometry() != geometry) {
            widget.setGeometry(geometry);
        }
        if (widget.isHidden() == control.visible()) widget.setVisible(control.visible());
    }
    if (widget.isEnabled() != control.enabled()) widget.setEnabled(control.enabled());
    syncPalette(control, widget);
    syncFont(control, widget);
}

void syncKind(const Control& control, QWidget& widget) {
    switch (control.kind()) {
    case ControlKind::GroupBox:
        if (auto* box = as<QGroupBox>(widget); box && box->title() != toQString(control.caption()))
            box->setTitle(toQString(control.caption()));
        return;
    case ControlKind::Panel:
    case ControlKind::Label:
        if (auto* label = as<QLabel>(widget)) syncLabel(control, *label);
        return;
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::SpeedButton:
        if (auto* button = as<PictureButton>(widget)) {
            const QString text = toQString(control.caption());
            if (button->text() != text) button->setText(text);
            button->setPicture(control.picture(), control.revision());
            const bool checkable = control.kind() == ControlKind::SpeedButton && control.groupIndex() != 0;
            if (button->isCheckable() != checkable) button->setCheckable(checkable);
            if (checkable && button->isChecked() != control.checked()) button->setChecked(control.checked());
        }
        return;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        if (auto* button = as<QAbstractButton>(widget)) {
            const QString text = toQString(control.caption());
            if (button->text() != text) button->setText(text);
            if (button->isChecked() != control.checked()) button->setChecked(control.checked());
        }
        return;
    case ControlKind::RadioGroup:
        if (auto* group = as<RadioGroupBox>(widget)) {
            if (group->title() != toQString(control.caption())) group->setTitle(toQString(control.caption()));
            const QStringList texts = itemTexts(control);
            group->setItems(std::vector<QString>(texts.begin(), texts.end()), control.columns());
            group->setItemIndex(control.itemIndex());
        }
        return;
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
        if (auto* edit = as<QLineEdit>(widget)) syncLineEdit(control, *edit);
        return;
    case ControlKind::Memo:
    case ControlKind::RichEdit:
        if (auto* memo = as<QPlainTextEdit>(widget)) syncMemo(control, *memo);
        return;
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
        if (auto* list = as<QListWidget>(widget)) syncList(control, *list);
        return;
    case ControlKind::ComboBox:
        if (auto* combo = as<QComboBox>(widget)) syncCombo(control, *combo);
        return;
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar:
        if (auto* slider = as<QAbstractSlider>(widget)) syncRange(control, *slider);
        return;
    case ControlKind::ProgressBar:
        if (auto* bar = as<QProgressBar>(widget)) syncRange(control, *bar);
        return;
    case ControlKind::UpDown:
        if (auto* arrows = as<UpDownArrows>(widget))
            arrows->setHorizontal(control.orientation() == forms::Orientation::Horizontal);
        return;
    case ControlKind::StringGrid:
        if (auto* grid = as<QTableWidget>(widget)) syncGrid(control, *grid);
        return;
    case ControlKind::PageControl:
        if (auto* tabs = as<QTabWidget>(widget)) syncTabs(control, *tabs);
        return;
    case ControlKind::TabSheet:
        syncTabSheet(control, widget);
        return;
    case ControlKind::Image:
        if (auto* image = as<ImageView>(widget)) {
            image->setPicture(control.picture(), control.revision());
            image->setStretch(control.stretch());
        }
        return;
    case ControlKind::Timer:
    case ControlKind::MainMenu:
    case ControlKind::PopupMenu:
    case ControlKind::MenuItem:
        return;
    }
}

QString toQtInputMask(std::string_view editMask) {
    const QString mask = toQString(editMask);
    const QStringList fields = mask.split(QLatin1Char(';'));
    const QString pattern = fields.value(0);
    const QString blank =
        fields.size() >= 3 && !fields[2].isEmpty() ? fields[2].left(1) : QStringLiteral("_");
    if (pattern.isEmpty()) return {};
    static const QString qtSpecial = QStringLiteral("AaNnXx90Dd#HhBb><!\\;[]{}");
    QString result;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        switch (c.unicode()) {
        case 'L':
            result += QLatin1Char('A');
            break;
        case 'l':
            result += QLatin1Char('a');
            break;
        case 'A':
            result += QLatin1Char('N');
            break;
        case 'a':
            result += QLatin1Char('n');
            break;
        case 'C':
            result += QLatin1Char('X');
            break;
        case 'c':
            result += QLatin1Char('x');
            break;
        case '0':
            result += QLatin1Char('9');
            break;
        case '9':
            result += QLatin1Char('0');
            break;
        case '#':
            result += QLatin1Char('#');
            break;
        case '>':
            // "<>" switches case conversion off.
            if (i > 0 && pattern[i - 1] == QLatin1Char('<')) {
                result.chop(1);
                result += QLatin1Char('!');
            } else {
                result += QLatin1Char('>');
            }
            break;
        case '<':
            result += QLatin1Char('<');
            break;
        case '!':
            break; // blank trimming is the view's business, not the mask's
        case '\\':
            if (i + 1 < pattern.size()) {
                result += QLatin1Char('\\');
                result += pattern[++i];
            }
            break;
        default:
            if (qtSpecial.contains(c)) result += QLatin1Char('\\');
            result += c;
        }
    }
    return result + QLatin1Char(';') + blank;
}

} // namespace vallorn::qtview

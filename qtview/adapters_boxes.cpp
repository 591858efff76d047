// SPDX-License-Identifier: GPL-2.0-or-later
// Adapters of the controls that hold others or show something: group boxes,
// panels, labels, page controls with their tab sheets, images.
#include "forms/control_kinds.h"
#include "qtview/adapter_families.h"
#include "qtview/control_widgets.h"
#include "qtview/qt_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>

namespace vallorn::qtview {
namespace {

using forms::Control;
using forms::ControlKind;

// Shows container and display controls as Qt widgets. For a control, create builds the widget,
// sync copies the control's state into it, and the page control's connect carries a change of tab
// back through UserInput. The adapters keep no state of a single control, so one constant object
// per kind, handed out by boxAdapter, serves every control of that kind. Most sync steps compare
// first and write only a difference, which spares needless repaints and signals.
class GroupBoxAdapter : public ControlAdapter {
  public:
    // The Qt parent owns the new widget and deletes it; the adapter keeps no pointer to it.
    QWidget* create(Control&, QWidget& parent) const override { return new QGroupBox(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        // The unchecked cast relies on the widget having come from this adapter's own create.
        auto& box = static_cast<QGroupBox&>(widget);
        const QString title = toQString(control.caption());
        if (box.title() != title) box.setTitle(title);
    }
};

// A one-line label that paints a text longer than its width cut off with
// "..." at the end; its text stays whole.
class ElidingLabel : public QLabel {
  public:
    using QLabel::QLabel;

  protected:
    // The cut is worked out anew at each paint, so a change of width needs no extra step. As
    // text() stays whole, the comparison with the caption in LabelAdapter::sync still holds.
    void paintEvent(QPaintEvent* event) override {
        const QRect area = contentsRect();
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        // elidedText returns the text unchanged when it fits, and QLabel then does the ordinary
        // painting.
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        // Painting past QLabel means passing on what it would have applied itself: the alignment
        // mirrored for right-to-left layouts, the disabled look and the text colour.
        style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                              palette(), isEnabled(), shown, foregroundRole());
    }
};

// Labels and panels: plain text (texts from tables and levels are never
// markup); a panel centres its caption inside a raised frame.
class LabelAdapter : public ControlAdapter {
  public:
    explicit LabelAdapter(bool panel) : panel_(panel) {}
    QWidget* create(Control& control, QWidget& parent) const override {
        // The widget class is chosen once, here; a later sync cannot turn a plain label into an
        // eliding one.
        auto* label = control.elide() ? new ElidingLabel(&parent) : new QLabel(&parent);
        label->setTextFormat(Qt::PlainText);
        if (panel_) label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return label;
    }
    void sync(const Control& control, QWidget& widget) const override {
        auto& label = static_cast<QLabel&>(widget);
        const QString text = toQString(control.caption());
        if (label.text() != text) label.setText(text);
        // A cut-off text shows whole as the tool tip; the sync runs again
        // whenever the caption or the width changes.
        const bool cut = control.elide() && label.fontMetrics().horizontalAdvance(text) > control.width();
        // The empty tip removes an old one once the text fits again. A text 120 pixels wide in a
        // control of 100 gets a tip, one of exactly 100 does not.
        const QString tip = cut ? text : QString();
        if (label.toolTip() != tip) label.setToolTip(tip);
        if (label.wordWrap() != control.wordWrap()) label.setWordWrap(control.wordWrap());
        // A panel ignores the control's own text alignment.
        const Qt::Alignment alignment = panel_ ? Qt::Alignment(Qt::AlignCenter) : alignmentOf(control);
        if (label.alignment() != alignment) label.setAlignment(alignment);
        // The size follows the text only when the control asks for it, its kind allows it and it
        // is not aligned; otherwise the size is left alone here.
        if (control.autoSize() && forms::traitsOf(control).growsWithText &&
            control.align() == forms::Align::None) {
            // A wrapped text keeps the control's width and grows in height, an unwrapped one takes
            // its natural size both ways. Text and wrapping must be set by now, since both
            // measurements depend on them.
            const QSize size = control.wordWrap()
                                   ? QSize(control.width(), label.heightForWidth(control.width()))
                                   : label.sizeHint();
            if (label.size() != size) label.resize(size);
        }
    }

  private:
    static Qt::Alignment alignmentOf(const Control& control) {
        switch (control.textAlign()) {
        case forms::TextAlign::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case forms::TextAlign::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case forms::TextAlign::Left:
            break;
        }
        // Also the result for a value that the switch does not name.
        return Qt::AlignLeft | Qt::AlignTop;
    }

    bool panel_;
};

class PageControlAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new QTabWidget(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& tabs = static_cast<QTabWidget&>(widget);
        // The active page may be set before its tab exists: with two tabs, page 2 is skipped and
        // left to a later sync.
        if (tabs.currentIndex() != control.activePage() && control.activePage() < tabs.count())
            tabs.setCurrentIndex(control.activePage());
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* tabs = static_cast<QTabWidget*>(&widget);
        // currentChanged also fires when code changes the page, as sync does, and not just on a
        // click. UserInput therefore gets two separate functions, one that stores the page and one
        // that reports the change. The connection ends with the tab widget, but the control and
        // the input are held as bare pointers and must outlive it.
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [c, in](int index) {
            in->fromUser(
                *c, [c, index] { c->setActivePage(index); }, [c, in] { in->changed(*c); });
        });
    }
};

// A tab sheet is a page of its page control's tabs; its caption is the tab's text.
class TabSheetAdapter : public ControlAdapter {
  public:
    QWidget* create(Control& control, QWidget& parent) const override {
        // Made without a parent because addTab places the page in the tab widget's stack; under
        // another parent the else branch supplies the owner.
        auto* page = new QWidget;
        if (auto* tabs = qobject_cast<QTabWidget*>(&parent))
            tabs->addTab(page, toQString(control.caption()));
        else
            page->setParent(&parent);
        return page;
    }
    void sync(const Control& control, QWidget& page) const override {
        // A page lies in the tab widget's stack, inside the tab widget.
        auto* tabs =
            qobject_cast<QTabWidget*>(page.parentWidget() ? page.parentWidget()->parentWidget() : nullptr);
        // A page that create placed in some other kind of widget has no tab text to update.
        if (tabs == nullptr) return;
        const int index = tabs->indexOf(&page);
        const QString text = toQString(control.caption());
        // indexOf gives -1 for a widget that is not one of the tabs.
        if (index >= 0 && tabs->tabText(index) != text) tabs->setTabText(index, text);
    }
};

class ImageAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new ImageView(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& image = static_cast<ImageView&>(widget);
        // The view's revision is read before setPicture runs, so the drawn areas are counted from
        // the picture the view holds at that moment.
        image.setPicture(control.picture(), control.revision(), control.areasDrawnSince(image.revision()));
        image.setStretch(control.stretch());
    }
};

} // namespace

// The static adapters are built at the first call and live until the program ends, so callers may
// keep the pointers without owning them. Labels and panels share a class and differ only in the
// constructor flag.
const ControlAdapter* boxAdapter(ControlKind kind) {
    static const GroupBoxAdapter groupBox;
    static const LabelAdapter label(false);
    static const LabelAdapter panel(true);
    static const PageControlAdapter pageControl;
    static const TabSheetAdapter tabSheet;
    static const ImageAdapter image;
    switch (kind) {
    case ControlKind::GroupBox:
        return &groupBox;
    case ControlKind::Panel:
        return &panel;
    case ControlKind::Label:
        return &label;
    case ControlKind::PageControl:
        return &pageControl;
    case ControlKind::TabSheet:
        return &tabSheet;
    case ControlKind::Image:
        return &image;
    default:
        return nullptr;
    }
}

} // namespace vallorn::qtview

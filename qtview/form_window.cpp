// SPDX-License-Identifier: GPL-2.0-or-later
// Form windows: frame, caption, bounds, colour and closing.
#include "qtview/form_window.h"

#include "forms/program.h"
#include "qtview/map_canvas.h"
#include "qtview/qt_text.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMetaObject>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace vallorn::qtview {

using forms::BorderStyle;

namespace {
// How long a window may take to reach the size the form asked for.
constexpr int kSizeSettleMilliseconds = 250;
} // namespace

// Keeps one native window in step with its form, and carries the player's scrolling, resizing and
// closing back to that form. refresh() drives the first direction: when the form's revision has
// moved, it syncs the controls, the map canvas, the window itself and the scroll position, in that
// order. The other direction starts in scrolled(), resizeEvent() and closeEvent(). The two share
// syncing_, which is set for the whole refresh so that the signals and resize events it causes are
// not mistaken for the player's input.
QPoint formOrigin() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

FormWindow::FormWindow(forms::Program& program, forms::Form& form, WidgetRegistry& registry)
    : program_(program), form_(form), client_(new QWidget) {
    if (form_.autoScroll()) {
        // The client keeps the size its controls need; the area scrolls over it.
        scrollArea_ = new QScrollArea;
        scrollArea_->setWidgetResizable(false);
        scrollArea_->setFrameShape(QFrame::NoFrame);
        scrollArea_->setWidget(client_);
        setCentralWidget(scrollArea_);
        for (QScrollBar* bar : {scrollArea_->horizontalScrollBar(), scrollArea_->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] { scrolled(); });
    } else {
        setCentralWidget(client_);
    }
    binder_ = std::make_unique<FormBinder>(program, form, *this, *client_, registry);
    if (form_.handlerFor(nullptr, forms::Event::ToggleFullScreen)) addFullScreenKey();
}

// The binder is destroyed with the members, before the QMainWindow base deletes the child widgets,
// so the client it refers to still exists at that point.
FormWindow::~FormWindow() = default;

void FormWindow::refresh() {
    if (seen_ && seenRevision_ == form_.revision()) return;
    seen_ = true;
    // Taken before the syncing starts, so a change that moves the revision meanwhile is picked up
    // by the next refresh.
    seenRevision_ = form_.revision();
    // The former value is put back at the end, rather than false, so a nested refresh does not
    // lift the guard of the outer one.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    binder_->refresh();
    syncMapCanvas();
    syncWindow();
    // Comes after syncWindow(), which may resize the client and with it the range of the bars; a
    // bar clamps values outside its range.
    syncScrollPosition();
    syncing_ = wasSyncing;
}

void FormWindow::syncScrollPosition() {
    if (scrollArea_ == nullptr) return;
    QScrollBar* horizontal = scrollArea_->horizontalScrollBar();
    QScrollBar* vertical = scrollArea_->verticalScrollBar();
    if (horizontal->value() != form_.scrollLeft()) horizontal->setValue(form_.scrollLeft());
    if (vertical->value() != form_.scrollTop()) vertical->setValue(form_.scrollTop());
}

void FormWindow::scrolled() {
    // Only the player's scrolling changes the form; the form's own position
    // is what refresh shows.
    if (syncing_) return;
    const int left = scrollArea_->horizontalScrollBar()->value();
    const int top = scrollArea_->verticalScrollBar()->value();
    if (left == form_.scrollLeft() && top == form_.scrollTop()) return;
    // The lambda captures the form and the two numbers but not the window, so the operation does
    // not depend on this object.
    forms::Form& form = form_;
    program_.dispatcher().run([&form, left, top] {
        form.setScrollPosition(left, top);
        form.fire(nullptr, forms::Event::Scroll);
    });
}

void FormWindow::attachMapCanvas(std::string_view area, std::string_view picture) {
    // Later calls keep the canvas and only change the two names. Those are not part of the form's
    // revision, hence the invalidate().
    if (canvas_ == nullptr) {
        canvas_ = new MapCanvas(client_);
        canvas_->attach(program_, form_, *client_);
    }
    canvasArea_.assign(area);
    canvasPicture_.assign(picture);
    invalidate();
}

void FormWindow::syncMapCanvas() {
    if (canvas_ == nullptr) return;
    const forms::Control* area = form_.find(canvasArea_);
    const forms::Control* picture = form_.find(canvasPicture_);
    // The names are looked up at every sync, so the canvas disappears while either control is
    // missing and returns once both are found.
    if (area == nullptr || picture == nullptr) {
        canvas_->hide();
        return;
    }
    const QRect geometry(form_.absoluteLeft(*area), form_.absoluteTop(*area), area->width(), area->height());
    if (canvas_->geometry() != geometry) canvas_->setGeometry(geometry);
    // The canvas still holds the revision it showed last, so the areas asked for are those drawn
    // since then.
    canvas_->setPicture(picture->picture(), picture->revision(),
                        picture->areasDrawnSince(canvas_->revision()));
    // A picture moved to left -30 gives offset 30: its pixel column 30 appears at the canvas's
    // left edge.
    canvas_->setScrollOffset(QPoint(-picture->left(), -picture->top()));
    // Beneath every control: the form's own painting.
    canvas_->lower();
    // A child added to an already visible parent starts out hidden and needs its own show().
    if (canvas_->isHidden()) canvas_->show();
}

int FormWindow::menuHeight() const {
    const QWidget* bar = menuWidget();
    // isHidden() is false for a bar whose window is merely not shown yet, so its height counts
    // before the first show too.
    return bar != nullptr && !bar->isHidden() ? bar->sizeHint().height() : 0;
}

void FormWindow::applyBorderStyle() {
    // appliedBorder_ starts as Sizeable, so borderApplied_ is what lets the first call through for
    // a sizeable form.
    if (borderApplied_ && appliedBorder_ == form_.borderStyle()) return;
    borderApplied_ = true;
    appliedBorder_ = form_.borderStyle();
    Qt::WindowFlags flags = Qt::Window;
    switch (appliedBorder_) {
    case BorderStyle::None:
        flags |= Qt::FramelessWindowHint;
        break;
    case BorderStyle::Single:
        flags |= Qt::MSWindowsFixedSizeDialogHint;
        break;
    case BorderStyle::Dialog:
        // Assigned rather than added, because Qt::Dialog and Qt::Tool already contain the
        // Qt::Window bit.
        flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint;
        break;
    case BorderStyle::ToolWindow:
        flags = Qt::Tool;
        break;
    case BorderStyle::Sizeable:
        break;
    }
    const bool shown = isVisible();
    // Changing the flags of a shown window hides it; show it again at once.
    if (windowFlags() != flags) setWindowFlags(flags);
    if (shown && !isVisible()) show();
}

void FormWindow::syncWindow() {
    applyBorderStyle();
    const QString title = toQString(form_.caption());
    if (windowTitle() != title) setWindowTitle(title);

    QPalette palette;
    const QColor colour = toQColor(form_.color());
    if (colour.isValid()) palette.setColor(QPalette::Window, colour);
    client_->setPalette(palette);
    client_->setAutoFillBackground(colour.isValid());
    if (scrollArea_ != nullptr) {
        int width = form_.width();
        int height = form_.height();
        for (const forms::Control* control : form_.children(nullptr)) {
            if (!control->visible()) continue;
            width = std::max(width, control->left() + control->width());
            height = std::max(height, control->top() + control->height());
        }
        if (client_->size() != QSize(width, height)) client_->resize(width, height);
    }

    const QSize clientSize(form_.width(), form_.height());
    const QSize windowSize(clientSize.width(), clientSize.height() + menuHeight());
    const bool fixed =
        form_.borderStyle() == BorderStyle::Single || form_.borderStyle() == BorderStyle::Dialog;
    if (fixed) {
        setFixedSize(scrollArea_ == nullptr ? fitToScreen(windowSize) : windowSize);
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    switch (form_.windowState()) {
    case forms::WindowState::Maximized:
        if (form_.visible() && !isMaximized()) showMaximized();
        break;
    case forms::WindowState::Minimized:
        if (form_.visible() && !isMinimized()) showMinimized();
        break;
    case forms::WindowState::FullScreen:
        if (form_.visible() && !isFullScreen()) showFullScreen();
        break;
    case forms::WindowState::Normal: {
        if (isMaximized() || isMinimized() || isFullScreen()) showNormal();
        const QPoint at = formOrigin() + QPoint(form_.left(), form_.top());
        if (pos() != at) move(at);
        keepOnScreen();
        if (size() != windowSize) {
            resize(windowSize);
            awaitRequestedSize(windowSize);
        }
        break;
    }
    }

    // A form shown again while its window is open comes to the front and
    // takes the focus, as when it was first shown.
    const bool shownAgain = form_.showRequests() != seenShowRequests_;
    seenShowRequests_ = form_.showRequests();
    if (form_.visible() && (isHidden() || shownAgain)) {
        if (isHidden()) {
            show();
            keepOnScreen();
        }
        // The offscreen platform of the tests has no stacking to change.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
        activateWindow();
    } else if (!form_.visible() && !isHidden()) {
        hide();
        // A form shown modally once may later be shown as a plain window.
        setWindowModality(Qt::NonModal);
    }
}

QSize FormWindow::fitToScreen(QSize windowSize) {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return windowSize;
    // The frame the window system draws around a shown window; before the
    // first show a title bar's worth.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize(8, 32);
    const QSize room = screen->availableGeometry().size() - frame;
    const bool fits = windowSize.width() <= room.width() && windowSize.height() <= room.height();
    if (fits && fitArea_ == nullptr) return windowSize;
    if (fitArea_ == nullptr) {
        fitArea_ = new QScrollArea;
        fitArea_->setFrameShape(QFrame::NoFrame);
        fitArea_->setWidgetResizable(false);
        fitArea_->setWidget(takeCentralWidget());
        setCentralWidget(fitArea_);
    }
    client_->setFixedSize(form_.width(), form_.height());
    if (fits) return windowSize;
    // Room for the scroll bars the cut side needs.
    const int bar = fitArea_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize cut = windowSize;
    if (cut.height() > room.height()) cut = QSize(cut.width() + bar, room.height());
    if (cut.width() > room.width()) cut = QSize(room.width(), std::min(cut.height() + bar, room.height()));
    return cut;
}

void FormWindow::keepOnScreen() {
    if (fitArea_ == nullptr || screen() == nullptr || form_.windowState() != forms::WindowState::Normal)
        return;
    // A window cut to its screen stands wholly on it.
    const QRect room = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    const QPoint corner(
        std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())),
        std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
    if (corner != frame.topLeft()) move(pos() + (corner - frame.topLeft()));
}

void FormWindow::closeEvent(QCloseEvent* event) {
    // The form decides (FormCloseQuery); hiding follows from its state.
    event->ignore();
    program_.requestClose(form_);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (!isVisible() || !followsWindowSize()) return;
    if (syncing_) {
        // A normal window got the form's own size; full screen and maximised
        // sizes are the window system's, and the form learns them once the
        // sync is over.
        if (form_.windowState() != forms::WindowState::Normal)
            QMetaObject::invokeMethod(
                this, [this] { forwardClientSize(); }, Qt::QueuedConnection);
        return;
    }
    if (requestedSize_) {
        // The window system may still report sizes from before the form's
        // own request; they are not the player's. The check after the wait
        // catches a size the window system chose instead.
        if (event->size() == *requestedSize_) requestedSize_.reset();
        return;
    }
    forwardClientSize();
}

void FormWindow::awaitRequestedSize(QSize size) {
    // A scrolling form's client is the scroll area's visible part, smaller
    // than the window by its scroll bars: only the player's resizes reach it.
    if (scrollArea_ != nullptr || !followsWindowSize()) return;
    requestedSize_ = size;
    if (sizeCheck_ == nullptr) {
        sizeCheck_ = new QTimer(this);
        sizeCheck_->setSingleShot(true);
        sizeCheck_->setInterval(kSizeSettleMilliseconds);
        connect(sizeCheck_, &QTimer::timeout, this, [this] {
            requestedSize_.reset();
            forwardClientSize();
        });
    }
    sizeCheck_->start();
}

bool FormWindow::followsWindowSize() const {
    const bool fixed =
        form_.borderStyle() == BorderStyle::Single || form_.borderStyle() == BorderStyle::Dialog;
    return !fixed && form_.windowState() != forms::WindowState::Minimized;
}

void FormWindow::forwardClientSize() {
    if (!isVisible() || !followsWindowSize()) return;
    // The inverse of the window size a sync asks for, so a window at that
    // size gives the form's own size back.
    const QSize client =
        scrollArea_ != nullptr ? scrollArea_->viewport()->size() : QSize(width(), height() - menuHeight());
    program_.resize(form_, client.width(), client.height());
}

void FormWindow::addFullScreenKey() {
    auto* key = new QAction(this);
    key->setShortcut(QKeySequence(Qt::Key_F11));
    key->setShortcutContext(Qt::WindowShortcut);
    connect(key, &QAction::triggered, this, [this] { program_.toggleFullScreen(form_); });
    addAction(key);
}

} // namespace vallorn::qtview

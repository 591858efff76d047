// SPDX-License-Identifier: GPL-2.0-or-later
// The top-level window of one form: its client area holds the controls'
// widgets (through a FormBinder), its frame follows the form's border style,
// caption, bounds, colour, window state (full screen too), visibility and
// main menu. Closing it from the frame asks the program (FormCloseQuery, told
// that the player asks); it never closes on its own. A new size of the
// client area that the form did not set itself goes to the form (its
// Resize handler), and F11 runs the form's ToggleFullScreen handler when it
// has one.
#pragma once

#include "forms/form.h"
#include "qtview/form_binder.h"

#include <QMainWindow>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QScrollArea;
class QTimer;

namespace vallorn::qtview {

class MapCanvas;
class WidgetRegistry;

class FormWindow : public QMainWindow {
  public:
    FormWindow(forms::Program& program, forms::Form& form, WidgetRegistry& registry);
    ~FormWindow() override;

    forms::Form& form() const { return form_; }
    FormBinder& binder() { return *binder_; }
    QWidget& client() const { return *client_; }
    // Syncs the window and the controls when the form changed since the last refresh.
    void refresh();
    // Paints the picture of the image control `picture` in the area of the
    // control `area` (both may stay hidden), below every control, at the
    // picture's position within the area, as when the form painted it on
    // its own canvas; mouse events there go to the form.
    void attachMapCanvas(std::string_view area, std::string_view picture);
    MapCanvas* mapCanvas() const { return canvas_; }

    // Makes the next refresh sync everything, changed or not.
    void invalidate() { seen_ = false; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void syncWindow();
    void syncMapCanvas();
    // The form's scroll position into the scroll area's bars.
    void syncScrollPosition();
    // The player moved a scroll bar: the form's position follows and its
    // Scroll event runs.
    void scrolled();
    void applyBorderStyle();
    // Whether the form's size follows the window's: not for a fixed frame
    // or a minimised window.
    bool followsWindowSize() const;
    // The client area's size into the form (Program::resize).
    void forwardClientSize();
    void addFullScreenKey();
    // The window was asked for this size: until it reports it (or a short
    // wait is over, when the client size goes to the form) other sizes the
    // window system reports are stale.
    void awaitRequestedSize(QSize size);
    int menuHeight() const;
    // The size a fixed window may take on its screen: a window larger than
    // the screen's free area is cut to it, and its client, kept at the
    // form's size, scrolls inside it so every control can still be reached.
    QSize fitToScreen(QSize windowSize);
    // Moves a window cut to its screen back onto it where it stands partly off.
    void keepOnScreen();

    forms::Program& program_;
    forms::Form& form_;
    QWidget* client_;
    QScrollArea* scrollArea_ = nullptr; // around the client of a scrolling form
    QScrollArea* fitArea_ = nullptr;    // around the client of a fixed window too large for its screen
    std::unique_ptr<FormBinder> binder_;
    std::uint64_t seenRevision_ = 0;
    bool seen_ = false;
    MapCanvas* canvas_ = nullptr;
    std::string canvasArea_;
    std::string canvasPicture_;
    bool syncing_ = false;
    std::uint64_t seenShowRequests_ = 0; // the form's showRequests() when last synced
    bool borderApplied_ = false;
    forms::BorderStyle appliedBorder_ = forms::BorderStyle::Sizeable;
    std::optional<QSize> requestedSize_;
    QTimer* sizeCheck_ = nullptr;
};

// Where form coordinate (0, 0) lies on the screen: the top-left corner of the
// primary screen's usable area.
QPoint formOrigin();

} // namespace vallorn::qtview

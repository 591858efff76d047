// SPDX-License-Identifier: GPL-2.0-or-later
// The Qt view of a whole program: one window per form that has ever been
// shown, real timers for every timer control, mouse and key input routed to
// the forms, and the host services the forms ask for (modal loops, repaint).
//
// After every dispatched operation the view brings all windows up to date; a
// closed main form (or a terminated program) ends the application's event
// loop. The main window's FormActivate runs once the window is first shown,
// and again whenever the player comes back to the program from another one;
// the focus returning from one of the program's own dialogs does not count,
// so a start-up that keeps failing cannot ask its question in an endless loop.
#pragma once

#include "forms/form_host.h"
#include "qtview/form_window.h"
#include "qtview/input_router.h"
#include "qtview/timer_driver.h"
#include "qtview/widget_registry.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QEventLoop;

namespace vallorn::forms {
class Program;
}

namespace vallorn::qtview {

class QtPlatform;

class ProgramView : public forms::FormHost {
  public:
    // platform: the program's platform when it is the Qt one (it tells the
    // view when its dialogs close); may be nullptr.
    ProgramView(forms::Program& program, QtPlatform* platform);
    ~ProgramView() override;
    ProgramView(const ProgramView&) = delete;
    ProgramView& operator=(const ProgramView&) = delete;

    // Shows the forms that are visible and, from the event loop, runs the
    // main window's first activation.
    void start();
    // Brings every window, widget and timer up to date with the forms.
    void refresh();

    // The form paints the picture of the image control `picture` in the area
    // of the control `area` (the game's map: "xmap", "iland"); see
    // FormWindow::attachMapCanvas. Takes effect when the window exists.
    void attachMapCanvas(const forms::Form& form, std::string area, std::string picture);

    // The window of a form, nullptr while the form has never been shown.
    FormWindow* window(const forms::Form& form) const;
    // The widget of a control of a shown form, nullptr otherwise.
    QWidget* widget(const forms::Form& form, std::string_view control) const;
    const TimerDriver& timers() const { return timers_; }
    // How many times the view ran the main window's activation.
    int activations() const { return activations_; }

    void runModal(forms::Form& form) override;
    void repaint(forms::Form& form) override;

  private:
    FormWindow& ensureWindow(forms::Form& form);
    void activateMainForm();
    void applicationStateChanged(Qt::ApplicationState state);
    bool modalDone(const forms::Form& form) const;

    forms::Program& program_;
    QtPlatform* platform_;
    // Declared before the windows: the windows' widgets unregister themselves from it.
    WidgetRegistry registry_;
    std::map<const forms::Form*, std::unique_ptr<FormWindow>> windows_;
    TimerDriver timers_;
    InputRouter input_;
    QObject context_; // owns the signal connections of the view
    struct ModalLoop {
        const forms::Form* form;
        QEventLoop* loop;
    };
    std::vector<ModalLoop> modalLoops_;
    struct CanvasRequest {
        const forms::Form* form;
        std::string area;
        std::string picture;
    };
    std::vector<CanvasRequest> canvases_;
    // Guards the dispatcher's refresh listener against a view that is gone.
    std::shared_ptr<ProgramView*> self_;
    bool refreshing_ = false;
    bool started_ = false;
    bool wasActive_ = false;
    bool reactivationArmed_ = false;
    int activations_ = 0;
};

} // namespace vallorn::qtview

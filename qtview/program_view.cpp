// SPDX-License-Identifier: GPL-2.0-or-later
// Windows, timers, input, modal loops and activation of a program.
#include "qtview/program_view.h"

#include "forms/program.h"
#include "qtview/qt_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

namespace vallorn::qtview {

namespace {
// A focus change this soon after one of the program's dialogs closed is that
// dialog handing the focus back, not the player returning.
constexpr std::int64_t kDialogSettleMilliseconds = 500;
} // namespace

ProgramView::ProgramView(forms::Program& program, QtPlatform* platform)
    : program_(program), platform_(platform), timers_(program), input_(program, registry_),
      self_(std::make_shared<ProgramView*>(this)) {
    program_.setHost(this);
    std::weak_ptr<ProgramView*> weak = self_;
    program_.dispatcher().addRefreshListener([weak] {
        if (const auto self = weak.lock(); self && *self) (*self)->refresh();
    });
    if (platform_ != nullptr)
        platform_->setBeforeDialog([weak] {
            if (const auto self = weak.lock(); self && *self) (*self)->refresh();
        });
    qApp->installEventFilter(&input_);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &context_,
                     [this](Qt::ApplicationState state) { applicationStateChanged(state); });
}

ProgramView::~ProgramView() {
    *self_ = nullptr;
    if (platform_ != nullptr) platform_->setBeforeDialog({});
    qApp->removeEventFilter(&input_);
    if (program_.host() == this) program_.setHost(nullptr);
    for (const ModalLoop& modal : modalLoops_)
        modal.loop->quit();
}

void ProgramView::start() {
    started_ = true;
    refresh();
    if (FormWindow* main = window(program_.mainForm())) main->activateWindow();
    // From the event loop, once the window is on screen: the first activation.
    QTimer::singleShot(0, &context_, [this] { activateMainForm(); });
}

void ProgramView::attachMapCanvas(const forms::Form& form, std::string area, std::string picture) {
    canvases_.push_back({&form, std::move(area), std::move(picture)});
    if (FormWindow* shown = window(form)) {
        shown->attachMapCanvas(canvases_.back().area, canvases_.back().picture);
        shown->refresh();
    }
}

FormWindow* ProgramView::window(const forms::Form& form) const {
    const auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* ProgramView::widget(const forms::Form& form, std::string_view control) const {
    const FormWindow* shown = window(form);
    const forms::Control* c = form.find(control);
    if (shown == nullptr || c == nullptr) return nullptr;
    return const_cast<FormWindow*>(shown)->binder().widget(*c);
}

FormWindow& ProgramView::ensureWindow(forms::Form& form) {
    std::unique_ptr<FormWindow>& slot = windows_[&form];
    if (!slot) {
        slot = std::make_unique<FormWindow>(program_, form, registry_);
        slot->binder().setAfterInput([this] { refresh(); });
        for (const CanvasRequest& canvas : canvases_)
            if (canvas.form == &form) slot->attachMapCanvas(canvas.area, canvas.picture);
    }
    return *slot;
}

void ProgramView::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    for (const auto& owned : program_.forms()) {
        forms::Form& form = *owned;
        timers_.sync(form);
        FormWindow* shown = window(form);
        // A form gets its window when it is first shown; ge2 and fai never are.
        if (shown == nullptr && form.visible() && started_) shown = &ensureWindow(form);
        if (shown != nullptr) shown->refresh();
    }
    refreshing_ = false;
    for (const ModalLoop& modal : modalLoops_)
        if (modalDone(*modal.form)) modal.loop->quit();
    if (program_.terminated()) QCoreApplication::quit();
}

bool ProgramView::modalDone(const forms::Form& form) const {
    return form.modalResult() != forms::mrNone || !form.visible() || program_.terminated();
}

void ProgramView::runModal(forms::Form& form) {
    FormWindow& shown = ensureWindow(form);
    if (shown.isVisible()) shown.hide();
    shown.setWindowModality(Qt::ApplicationModal);
    shown.invalidate(); // shown again even when the form was visible before
    refresh();
    shown.activateWindow();
    if (modalDone(form)) return;
    QEventLoop loop;
    modalLoops_.push_back({&form, &loop});
    loop.exec();
    modalLoops_.pop_back();
}

void ProgramView::repaint(forms::Form& form) {
    FormWindow* shown = window(form);
    if (shown == nullptr) return;
    shown->refresh();
    // Paints now what the refresh marked (the changed parts, not the whole
    // window), so a long operation shows its steps before it returns.
    if (shown->isVisible()) QCoreApplication::sendPostedEvents(shown, QEvent::UpdateRequest);
}

void ProgramView::activateMainForm() {
    if (program_.terminated()) return;
    // Not in the middle of another operation (a dialog's own loop): afterwards.
    if (program_.dispatcher().depth() > 0) {
        QTimer::singleShot(50, &context_, [this] { activateMainForm(); });
        return;
    }
    ++activations_;
    program_.activate();
}

void ProgramView::applicationStateChanged(Qt::ApplicationState state) {
    if (!started_ || activations_ == 0) return;
    if (state != Qt::ApplicationActive) {
        const bool ownDialog =
            platform_ != nullptr &&
            (platform_->dialogOpen() ||
             (platform_->lastDialogClosed() >= 0 &&
              platform_->clockMilliseconds() - platform_->lastDialogClosed() < kDialogSettleMilliseconds));
        if (wasActive_ && !ownDialog && modalLoops_.empty() && program_.dispatcher().depth() == 0)
            reactivationArmed_ = true;
        return;
    }
    wasActive_ = true;
    if (!reactivationArmed_) return;
    reactivationArmed_ = false;
    activateMainForm();
}

} // namespace vallorn::qtview

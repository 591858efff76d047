// SPDX-License-Identifier: GPL-2.0-or-later
// Painting the map at its scroll offset and passing the mouse to the form.
#include "qtview/map_canvas.h"

#include "forms/form.h"
#include "forms/program.h"
#include "graphics/bitmap.h"
#include "qtview/qt_mouse.h"
#include "qtview/qt_text.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vallorn::qtview {

namespace {
// Draws a shared picture at a scroll offset and passes mouse input on to a form. setPicture and
// setScrollOffset store what to show and merely mark areas for repainting; paintEvent later draws
// those areas from the stored picture and offset. The four mouse handlers go through forward,
// which uses these values to choose the call on the form. Until attach has been called, forward
// does nothing.
enum Action { Down, Up, Move, DoubleClick };
} // namespace

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background for such a widget, so paintEvent must cover every pixel of
    // its region itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void MapCanvas::setPicture(std::shared_ptr<const Bitmap> picture, std::uint64_t revision,
                           const std::optional<std::vector<forms::PictureArea>>& drawn) {
    if (picture == picture_ && revision == revision_) return;
    const QSize size = picture ? QSize(picture->width(), picture->height()) : QSize();
    // Compared before the members are overwritten. A new picture object or a new size needs a full
    // repaint.
    const bool onlyDrawnAreas = drawn && picture == picture_ && size == shownSize_;
    picture_ = std::move(picture);
    revision_ = revision;
    shownSize_ = size;
    if (!onlyDrawnAreas) {
        update();
        return;
    }
    for (const forms::PictureArea& area : *drawn) {
        // With offset (100, 50), an area at (120, 60) lands at (20, 10) on the canvas; whatever
        // falls outside the canvas is cut off.
        const QRect shown = QRect(area.left, area.top, area.width, area.height).translated(-offset_) & rect();
        if (!shown.isEmpty()) update(shown);
    }
}

void MapCanvas::setScrollOffset(QPoint offset) {
    if (offset == offset_) return;
    offset_ = offset;
    update();
}

void MapCanvas::attach(forms::Program& program, forms::Form& form, QWidget& client) {
    program_ = &program;
    form_ = &form;
    client_ = &client;
}

void MapCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage image = picture_ ? wrapPicture(*picture_) : QImage();
    const QRect pictureRect = image.isNull() ? QRect() : QRect(-offset_, image.size());
    for (const QRect& margin : event->region().subtracted(pictureRect))
        painter.fillRect(margin, Qt::black);
    // Adding the offset turns canvas positions back into picture pixels: with offset (100, 50),
    // canvas point (0, 0) reads pixel (100, 50).
    for (const QRect& part : event->region().intersected(pictureRect))
        painter.drawImage(part.topLeft(), image, part.translated(offset_));
}

void MapCanvas::forward(QMouseEvent& event, int action) {
    // client_ turns null by itself when its widget is destroyed. program_ and form_ do not, so
    // both must outlive the mouse events sent here.
    if (program_ == nullptr || form_ == nullptr || !client_) return;
    const QPoint at = mapTo(client_.data(), event.position().toPoint());
    forms::MouseArgs args = mouseArgs(event, at);
    forms::Form& form = *form_;
    switch (action) {
    case Down:
        program_->mouse(form, nullptr, forms::MouseAction::Down, args);
        break;
    case Up:
        program_->mouse(form, nullptr, forms::MouseAction::Up, args);
        break;
    case Move:
        program_->mouse(form, nullptr, forms::MouseAction::Move, args);
        break;
    case DoubleClick: {
        // Qt delivers the second press as a double click instead of a press, so the form gets
        // DblClick first and then the Down it would otherwise miss, marked doubleClick.
        forms::EventArgs dbl;
        dbl.mouse = args;
        program_->dispatcher().run([&] { form.fire(nullptr, forms::Event::DblClick, dbl); });
        args.doubleClick = true;
        program_->mouse(form, nullptr, forms::MouseAction::Down, args);
        break;
    }
    }
    event.accept();
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
    forward(*event, Down);
}
void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
    forward(*event, Up);
}
void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
    forward(*event, Move);
}
void MapCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    forward(*event, DoubleClick);
}

} // namespace vallorn::qtview

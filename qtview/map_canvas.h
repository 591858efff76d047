// SPDX-License-Identifier: GPL-2.0-or-later
// The map canvas: paints a picture (the map) at a scroll offset, black where
// the picture does not reach, and sends its mouse events to the form's own
// mouse handlers (FormMouseDown, ... or what the form bound to them) with
// coordinates in the form's client area, as when the map was painted directly
// on the window.
//
// The picture is painted straight from its own memory, and only the part
// that needs painting: a move on a large map repaints the areas drawn into,
// never converts the whole picture.
#pragma once

#include "forms/control.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vallorn {
class Bitmap;
}
namespace vallorn::forms {
class Form;
class Program;
} // namespace vallorn::forms

namespace vallorn::qtview {

class MapCanvas : public QWidget {
  public:
    explicit MapCanvas(QWidget* parent = nullptr);

    // revision: raised when the picture's pixels change without a new
    // picture. drawn: the areas drawn into since the revision shown before
    // when nothing else changed (only they are repainted); nullopt repaints all.
    void setPicture(std::shared_ptr<const Bitmap> picture, std::uint64_t revision,
                    const std::optional<std::vector<forms::PictureArea>>& drawn = std::nullopt);
    const std::shared_ptr<const Bitmap>& picture() const { return picture_; }
    std::uint64_t revision() const { return revision_; }
    // The picture pixel shown at the canvas's top-left corner.
    void setScrollOffset(QPoint offset);
    QPoint scrollOffset() const { return offset_; }
    // Mouse events go to the form; client is the widget of the form's client
    // area, in whose coordinates the form receives them.
    void attach(forms::Program& program, forms::Form& form, QWidget& client);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void forward(QMouseEvent& event, int action);

    std::shared_ptr<const Bitmap> picture_;
    std::uint64_t revision_ = 0;
    QSize shownSize_; // the picture's size when last shown
    QPoint offset_;
    forms::Program* program_ = nullptr;
    forms::Form* form_ = nullptr;
    QPointer<QWidget> client_;
};

} // namespace vallorn::qtview

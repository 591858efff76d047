// SPDX-License-Identifier: GPL-2.0-or-later
// Picture buttons, images, radio groups and up-down arrows.
#include "qtview/control_widgets.h"

#include "graphics/bitmap.h"
#include "qtview/qt_text.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>

namespace vallorn::qtview {

// Draws bitmaps and lays out small child buttons for the form's widgets. Setters such as
// setPicture and setItems compare with what is shown and return early when nothing differs, so
// they can be called at each sync; otherwise they drop stale copies and ask for a repaint or a new
// layout. Painting then works from the stored picture or icon. Clicks leave through the handlers
// given to onItemClicked and onStep, which may be unset.
QIcon iconOf(const Bitmap* picture) {
    if (picture == nullptr || picture->empty()) return {};
    return QIcon(QPixmap::fromImage(toQImage(*picture)));
}

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {}

void PictureButton::setPicture(const std::shared_ptr<const Bitmap>& picture, std::uint64_t revision) {
    // With no picture the revision does not count; with one, a raised revision means the same
    // bitmap has new pixels. shown_ does not own the bitmap: after this call it serves for
    // comparing and must not be read through.
    if (picture.get() == shown_ && (picture == nullptr || revision == shownRevision_)) return;
    shown_ = picture.get();
    shownRevision_ = revision;
    setIcon(iconOf(shown_));
    if (shown_ != nullptr) setIconSize(QSize(shown_->width(), shown_->height()));
    update();
}

void PictureButton::paintEvent(QPaintEvent* event) {
    if (!hasPicture()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pixmap = icon().pixmap(iconSize(), mode);
    QRect target(QPoint(0, 0), iconSize());
    target.moveCenter(rect().center());
    if (isDown() || isChecked()) target.translate(1, 1);
    painter.drawPixmap(target, pixmap);
    if (isEnabled() && underMouse() && !isDown()) painter.fillRect(rect(), QColor(255, 255, 255, 36));
    if (isChecked()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The 2-pixel pen straddles the rectangle's edge, so the inset of 1 keeps it inside the
        // button: at width 100 it covers 0 to 2 and 98 to 100.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 110), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
    if (!text().isEmpty()) {
        const QRect area = rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
        painter.setFont(font());
        // A dark copy one pixel down and right goes first, so the light caption stays readable on
        // a bright picture.
        painter.setPen(QColor(0, 0, 0, 200));
        painter.drawText(area.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        painter.setPen(isEnabled() ? QColor(Qt::white) : QColor(Qt::gray));
        painter.drawText(area, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }
}

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

void ImageView::setPicture(std::shared_ptr<const Bitmap> picture, std::uint64_t revision,
                           const std::optional<std::vector<forms::PictureArea>>& drawn) {
    if (picture == picture_ && revision == revision_) return;
    // Compared before picture_ is replaced. Areas are in the picture's own pixels, which match the
    // widget's only when it is not stretched.
    const bool samePicture = picture == picture_ && !stretch_;
    picture_ = std::move(picture);
    revision_ = revision;
    // paintEvent tests the copy's size alone, so new pixels would not show unless the copy is
    // dropped here.
    scaled_ = {};
    if (samePicture && drawn) {
        // A painted hex repaints its neighbourhood, not the map.
        for (const forms::PictureArea& area : *drawn)
            update(QRect(area.left, area.top, area.width, area.height));
        return;
    }
    update();
}

void ImageView::setStretch(bool stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    scaled_ = {};
    update();
}

void ImageView::paintEvent(QPaintEvent* event) {
    const QImage image = picture_ ? wrapPicture(*picture_) : QImage();
    if (image.isNull()) return;
    QPainter painter(this);
    if (!stretch_) {
        // Source and target share their corner because the picture lies unscaled at 0,0. What lies
        // beyond the picture is left unpainted.
        for (const QRect& part : event->region().intersected(image.rect()))
            painter.drawImage(part.topLeft(), image, part);
        return;
    }
    // Scaling on every paint would be slow for a full-screen background.
    if (scaled_.size() != size())
        scaled_ = QPixmap::fromImage(image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.drawPixmap(event->rect(), scaled_, event->rect());
}

RadioGroupBox::RadioGroupBox(QWidget* parent) : QGroupBox(parent) {}

void RadioGroupBox::setItems(const std::vector<QString>& items, int columns) {
    // layoutButtons divides by the column count, so it must be at least 1.
    columns = columns < 1 ? 1 : columns;
    // A rebuild leaves the new buttons unchecked, so setItemIndex has to follow setItems.
    if (items == items_ && columns == columns_) return;
    items_ = items;
    columns_ = columns;
    for (QRadioButton* button : buttons_)
        delete button;
    buttons_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        // In an exclusive group Qt refuses to uncheck the checked button, so index -1 could not
        // clear it. Without one, a click changes just its own button, and setItemIndex must settle
        // the others.
        button->setAutoExclusive(false);
        const int index = static_cast<int>(i);
        // clicked comes from the user, not from setChecked, so setItemIndex does not call the
        // handler.
        QObject::connect(button, &QRadioButton::clicked, this, [this, index] {
            if (clicked_) clicked_(index);
        });
        // A child added to a widget already on screen stays hidden until shown.
        button->show();
        buttons_.push_back(button);
    }
    layoutButtons();
}

void RadioGroupBox::setItemIndex(int index) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setChecked(static_cast<int>(i) == index);
}

void RadioGroupBox::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    layoutButtons();
}

void RadioGroupBox::layoutButtons() {
    if (buttons_.empty()) return;
    // Items fill the columns top to bottom, evenly spaced.
    const int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    const int top = fontMetrics().height() + 4;
    const int innerWidth = width() - 16;
    const int rowHeight = rows > 0 ? (height() - top - 4) / rows : 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Five items in two columns make (5 + 2 - 1) / 2 = 3 rows, so item 3 opens column 1 at row
        // 0.
        const int column = static_cast<int>(i) / rows;
        const int row = static_cast<int>(i) % rows;
        const int columnWidth = innerWidth / columns_;
        buttons_[i]->setGeometry(8 + column * columnWidth, top + row * rowHeight, columnWidth,
                                 std::max(rowHeight, buttons_[i]->sizeHint().height()));
    }
}

UpDownArrows::UpDownArrows(QWidget* parent)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {up_, down_}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    QObject::connect(up_, &QToolButton::clicked, this, [this] {
        if (step_) step_(+1);
    });
    QObject::connect(down_, &QToolButton::clicked, this, [this] {
        if (step_) step_(-1);
    });
}

void UpDownArrows::setHorizontal(bool horizontal) {
    if (horizontal == horizontal_) return;
    horizontal_ = horizontal;
    // Left lowers, right raises, as on a horizontal counter.
    up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    layoutArrows();
}

void UpDownArrows::resizeEvent(QResizeEvent*) {
    layoutArrows();
}

void UpDownArrows::layoutArrows() {
    if (horizontal_) {
        down_->setGeometry(0, 0, width() / 2, height());
        // The second arrow takes the odd pixel: a width of 17 gives 8 and 9.
        up_->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
        up_->setGeometry(0, 0, width(), height() / 2);
        down_->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
}

} // namespace vallorn::qtview

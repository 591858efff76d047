// SPDX-License-Identifier: GPL-2.0-or-later
// The widgets the view needs beyond Qt's own: a button that shows its
// picture at the picture's size, an image that draws a Bitmap (stretched or
// not), a radio group, and the up-down arrows of a counter.
#pragma once

#include "forms/control.h"

#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QRadioButton;
class QToolButton;

namespace vallorn {
class Bitmap;
}

namespace vallorn::qtview {

// A push, picture or speed button. With a picture it draws only the picture
// (greyed when disabled, lighter under the mouse, shifted while pressed) and
// the caption over it when there is one; without one it is a plain button.
class PictureButton : public QPushButton {
  public:
    explicit PictureButton(QWidget* parent = nullptr);
    // The picture (icon size = picture size); nullptr removes it.
    void setPicture(const std::shared_ptr<const Bitmap>& picture, std::uint64_t revision);
    bool hasPicture() const { return !icon().isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Bitmap* shown_ = nullptr;
    std::uint64_t shownRevision_ = 0;
};

// An image control: draws its picture at the top-left corner, straight from
// the picture's memory and only the part that needs painting, or stretched
// over the whole widget (the stretched copy is made once per picture and size).
class ImageView : public QWidget {
  public:
    explicit ImageView(QWidget* parent = nullptr);
    // revision: raised when the picture's pixels change without a new picture.
    // drawn: the areas drawn into since the revision shown before, when only
    // they changed (only they are repainted); nullopt repaints all.
    void setPicture(std::shared_ptr<const Bitmap> picture, std::uint64_t revision,
                    const std::optional<std::vector<forms::PictureArea>>& drawn = std::nullopt);
    std::uint64_t revision() const { return revision_; }
    void setStretch(bool stretch);
    const std::shared_ptr<const Bitmap>& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::shared_ptr<const Bitmap> picture_;
    std::uint64_t revision_ = 0;
    bool stretch_ = false;
    QPixmap scaled_;
};

// A radio group: a titled box with one radio button per item, in columns.
class RadioGroupBox : public QGroupBox {
  public:
    explicit RadioGroupBox(QWidget* parent = nullptr);
    // Rebuilds the buttons only when the items or columns change.
    void setItems(const std::vector<QString>& items, int columns);
    void setItemIndex(int index);
    // Called with the item index when the user picks an item.
    void onItemClicked(std::function<void(int)> handler) { clicked_ = std::move(handler); }
    const std::vector<QRadioButton*>& buttons() const { return buttons_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutButtons();

    std::vector<QString> items_;
    int columns_ = 1;
    std::vector<QRadioButton*> buttons_;
    std::function<void(int)> clicked_;
};

// The arrows of an up-down counter; step(+1 or -1) reports a press.
class UpDownArrows : public QWidget {
  public:
    explicit UpDownArrows(QWidget* parent = nullptr);
    void setHorizontal(bool horizontal);
    void onStep(std::function<void(int)> handler) { step_ = std::move(handler); }
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void layoutArrows();

    QToolButton* up_;
    QToolButton* down_;
    bool horizontal_ = false;
    std::function<void(int)> step_;
};

// The QIcon of a picture (an empty icon for none).
QIcon iconOf(const Bitmap* picture);

} // namespace vallorn::qtview

// SPDX-License-Identifier: GPL-2.0-or-later
// Control state to widget state: what every kind shares.
#include "qtview/widget_sync.h"

#include "forms/control_kinds.h"
#include "forms/form.h"
#include "qtview/qt_text.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace vallorn::qtview {

using forms::Control;

namespace {

// The size of the area a control's children lie in: its parent control's, or
// the form's client area.
QSize parentArea(const Control& control) {
    if (const Control* parent = control.parent()) return {parent->width(), parent->height()};
    return {control.form().width(), control.form().height()};
}

// Whether the values last applied to the widget under `key` differ from
// `value`; remembers the new ones. Comparing with the widget's own palette or
// font would not do: those hold what the parent passed down.
bool changedSince(QWidget& widget, const char* key, const QString& value) {
    if (widget.property(key).toString() == value) return false;
    widget.setProperty(key, value);
    return true;
}

void syncPalette(const Control& control, QWidget& widget, const PaletteRoles& roles) {
    const QString applied = QStringLiteral("%1/%2/%3")
                                .arg(control.color())
                                .arg(control.fontColor())
                                .arg(control.transparent() ? 1 : 0);
    if (!changedSince(widget, "vallornPalette", applied)) return;
    const QColor background = toQColor(control.color());
    const QColor foreground = toQColor(control.fontColor());
    // A palette with only the roles the control sets: the rest comes from the
    // parent, so a control without colours of its own takes its panel's.
    QPalette palette;
    if (background.isValid()) palette.setColor(roles.background, background);
    if (foreground.isValid()) palette.setColor(roles.foreground, foreground);
    widget.setPalette(palette);
    const bool fill = background.isValid() && !control.transparent() && roles.fills;
    if (widget.autoFillBackground() != fill) widget.setAutoFillBackground(fill);
}

void syncFont(const Control& control, QWidget& widget, const PaletteRoles& roles) {
    const QString applied = QStringLiteral("%1/%2").arg(control.fontSize()).arg(control.fontBold() ? 1 : 0);
    if (!changedSince(widget, "vallornFont", applied)) return;
    QFont font;
    if (control.fontSize() == 0 && !control.fontBold() && roles.plainFont) {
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

void syncCommon(const Control& control, QWidget& widget, const PaletteRoles& roles) {
    const forms::KindTraits& traits = forms::traitsOf(control);
    if (!traits.placedByParent) {
        const QRect geometry = controlGeometry(control);
        if (control.autoSize() && traits.growsWithText) {
            if (widget.pos() != geometry.topLeft()) widget.move(geometry.topLeft());
        } else if (widget.geometry() != geometry) {
            widget.setGeometry(geometry);
        }
        if (widget.isHidden() == control.visible()) widget.setVisible(control.visible());
    }
    if (widget.isEnabled() != control.enabled()) widget.setEnabled(control.enabled());
    syncPalette(control, widget, roles);
    syncFont(control, widget, roles);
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

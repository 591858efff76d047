// SPDX-License-Identifier: GPL-2.0-or-later
// Adapters of the controls the player types into: edits, mask edits, memos.
#include "qtview/adapter_families.h"
#include "qtview/qt_text.h"
#include "qtview/widget_sync.h"

#include "document/line_store.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string>

namespace vallorn::qtview {
namespace {

using forms::Control;
using forms::ControlKind;

// Edits; a mask edit also takes its mask.
class LineEditAdapter : public ControlAdapter {
  public:
    explicit LineEditAdapter(bool masked) : masked_(masked) {}
    QWidget* create(Control&, QWidget& parent) const override { return new QLineEdit(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& edit = static_cast<QLineEdit&>(widget);
        if (masked_) {
            const QString mask = toQtInputMask(control.editMask());
            // inputMask() does not give back the text it was set to, so the
            // mask set last is remembered: setting it again at every sync
            // would reformat the field under the user's typing.
            if (edit.property("vallornInputMask").toString() != mask) {
                edit.setInputMask(mask);
                edit.setProperty("vallornInputMask", mask);
            }
        }
        const QString text = toQString(control.text());
        if (edit.text() != text) {
            edit.setText(text);
            // A text the program sets shows from its start, also when it is
            // longer than the field; typing never comes here (the texts agree).
            edit.setCursorPosition(0);
        }
        if (edit.isReadOnly() != control.readOnly()) edit.setReadOnly(control.readOnly());
        const int maxLength = control.maxLength() > 0 ? control.maxLength() : 32767;
        if (edit.maxLength() != maxLength) edit.setMaxLength(maxLength);
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* edit = static_cast<QLineEdit*>(&widget);
        // The signal's text keeps an input mask's blanks; text() is what the
        // field holds, and what sync compares with, so typing never resets it.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [c, in, edit](const QString&) {
            const QString text = edit->text();
            in->fromUser(
                *c, [c, text] { c->setText(toCp1252(text)); }, [c, in] { in->changed(*c); });
        });
    }
    PaletteRoles roles() const override { return textBoxRoles(); }

  private:
    bool masked_;
};

// The widget's text as the control's CP1252 text, lines joined by CR LF.
std::string memoText(const QPlainTextEdit& memo) {
    QString text = memo.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toCp1252(text);
}

// Whether the widget's text, read into lines as the control reads it, gives
// the control's lines. A trailing line break is the empty last line the user
// is typing into; the control keeps no such line, and the widget keeps it.
bool memoHolds(const QPlainTextEdit& memo, const Control& control) {
    LineStore typed;
    typed.SetText(memoText(memo));
    return typed.lines() == control.lines().lines();
}

// Memos: the lines joined by CR LF in the control, by line feeds in the widget.
class MemoAdapter : public ControlAdapter {
  public:
    QWidget* create(Control&, QWidget& parent) const override { return new QPlainTextEdit(&parent); }
    void sync(const Control& control, QWidget& widget) const override {
        auto& memo = static_cast<QPlainTextEdit&>(widget);
        // The widget is set only when it shows other lines than the control
        // holds (the program wrote them): the user's own typing stays as typed.
        // A hidden memo (the game's drawing list, rewritten at every move)
        // shows nothing, so its text waits until it is shown: showing it
        // changes the control, and the next sync brings the text.
        if (control.visible() && !memoHolds(memo, control)) {
            QString text = toQString(control.text());
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const int cursor = memo.textCursor().position();
            memo.setPlainText(text);
            QTextCursor kept = memo.textCursor();
            kept.setPosition(std::min(cursor, static_cast<int>(memo.document()->characterCount()) - 1));
            memo.setTextCursor(kept);
        }
        if (memo.isReadOnly() != control.readOnly()) memo.setReadOnly(control.readOnly());
        const auto wrap = control.wordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (memo.lineWrapMode() != wrap) memo.setLineWrapMode(wrap);
        const forms::ScrollBars bars = control.scrollBars();
        const bool vertical = bars == forms::ScrollBars::Vertical || bars == forms::ScrollBars::Both;
        const bool horizontal = bars == forms::ScrollBars::Horizontal || bars == forms::ScrollBars::Both;
        memo.setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        memo.setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    }
    void connect(Control& control, QWidget& widget, UserInput& input) const override {
        Control* c = &control;
        UserInput* in = &input;
        auto* memo = static_cast<QPlainTextEdit*>(&widget);
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [c, in, memo] {
            in->fromUser(
                *c, [c, memo] { c->setText(memoText(*memo)); }, [c, in] { in->changed(*c); });
        });
    }
    PaletteRoles roles() const override { return textBoxRoles(); }
};

} // namespace

const ControlAdapter* textAdapter(ControlKind kind) {
    static const LineEditAdapter edit(false);
    static const LineEditAdapter maskEdit(true);
    static const MemoAdapter memo;
    switch (kind) {
    case ControlKind::Edit:
        return &edit;
    case ControlKind::MaskEdit:
        return &maskEdit;
    case ControlKind::Memo:
    case ControlKind::RichEdit:
        return &memo;
    default:
        return nullptr;
    }
}

} // namespace vallorn::qtview

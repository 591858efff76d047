// SPDX-License-Identifier: GPL-2.0-or-later
// Qt dialogs for the platform services.
#include "qtview/qt_platform.h"

#include "qtview/qt_text.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QThread>

#include <algorithm>

namespace vallorn::qtview {

using platform::MessageKind;

// Runs the program's messages, questions, text input, file and colour choices as modal Qt dialogs,
// converting texts and colours on the way in and out. Each method that opens a dialog holds a
// DialogScope while it runs: the scope calls the beforeDialog_ hook, counts the dialog as open and
// records the closing time at the end. Cancelling an input, file or colour dialog gives nullopt.
// screenSize and holdForViewer open no dialog.
class QtPlatform::DialogScope {
  public:
    explicit DialogScope(QtPlatform& platform) : platform_(platform) {
        // The hook runs before the dialog is counted or built, so its work is finished when the
        // dialog appears.
        if (platform_.beforeDialog_) platform_.beforeDialog_();
        ++platform_.openDialogs_;
    }
    ~DialogScope() {
        // A count rather than a flag, so closing a nested dialog leaves the outer one open. The
        // dialogs are declared after the scope and are therefore destroyed before this runs, on
        // every return path.
        --platform_.openDialogs_;
        platform_.lastDialogClosed_ = platform_.clockMilliseconds();
    }
    // A copy would lower the count a second time for one dialog.
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

  private:
    QtPlatform& platform_;
};

namespace {
QWidget* dialogParent() {
    // Null when none of the application's windows is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators.
    return QMessageBox::NoIcon;
}

QString applicationTitle() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Vallorn") : name;
}
} // namespace

QString messageTitle(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("Information");
    case MessageKind::Warning:
        return QStringLiteral("Warnung");
    case MessageKind::Error:
        return QStringLiteral("Fehler");
    case MessageKind::Confirmation:
        return QString::fromUtf8("Best\u00e4tigen");
    }
    return {};
}

// Turns description and pattern pairs into Qt's form: "Karten|*.map;*.bak|Alle|*.*" becomes
// "Karten (*.map *.bak);;Alle (*)".
QString toQtFileFilter(std::string_view filter) {
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // The bound needs a complete pair, so a last description without patterns is dropped and an
    // empty filter gives an empty text.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // Qt takes "*.*" literally and would hide names without a dot, hence the plain "*".
        for (QString& pattern : patterns)
            if (pattern.trimmed() == QLatin1String("*.*")) pattern = QStringLiteral("*");
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

void QtPlatform::showMessage(MessageKind kind, std::string_view text) {
    if (kind == MessageKind::Confirmation) {
        // Shown with Ja and Nein, but the answer is discarded because this method returns nothing.
        confirm(text, kind);
        return;
    }
    DialogScope scope(*this);
    QMessageBox box(iconOf(kind), messageTitle(kind), toQString(text), QMessageBox::NoButton, dialogParent());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtPlatform::confirm(std::string_view text, MessageKind icon) {
    DialogScope scope(*this);
    // The kind passed in selects only the icon; the title stays that of a confirmation.
    QMessageBox box(iconOf(icon), messageTitle(MessageKind::Confirmation), toQString(text),
                    QMessageBox::NoButton, dialogParent());
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    // Enter answers Ja, while Escape or closing the window counts as Nein and returns false.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

platform::Choice QtPlatform::askYesNoCancel(std::string_view text) {
    DialogScope scope(*this);
    QMessageBox box(QMessageBox::Question, messageTitle(MessageKind::Confirmation), toQString(text),
                    QMessageBox::NoButton, dialogParent());
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    // Escape or closing the window cancels here instead of answering Nein, so the caller can tell
    // the two apart.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return platform::Choice::Yes;
    if (box.clickedButton() == no) return platform::Choice::No;
    return platform::Choice::Cancel;
}

std::optional<std::string> QtPlatform::inputBox(std::string_view title, std::string_view prompt,
                                                std::string_view defaultValue) {
    DialogScope scope(*this);
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(toQString(title));
    dialog.setLabelText(toQString(prompt));
    dialog.setTextValue(toQString(defaultValue));
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    // nullopt means cancelled; a field accepted while empty returns an empty string instead.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return toCp1252(dialog.textValue());
}

std::optional<std::filesystem::path> QtPlatform::fileDialog(const platform::FileDialogOptions& options,
                                                            bool save) {
    DialogScope scope(*this);
    QFileDialog dialog(dialogParent(), toQString(options.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening accepts only a file that exists, while saving may name a new one.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Our callers ask their own questions before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!options.filter.empty()) dialog.setNameFilter(toQtFileFilter(options.filter));
    // Qt appends this suffix to a chosen name that has none.
    if (!options.defaultExtension.empty()) dialog.setDefaultSuffix(toQString(options.defaultExtension));
    if (!options.initialDirectory.empty())
        dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(options.initialDirectory.string())));
    // Comes after setDirectory so that a bare file name is looked up in the initial directory.
    if (!options.fileName.empty()) dialog.selectFile(toQString(options.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    // The file system's own bytes; the callers turn the name into a CP1252
    // text with forms::fileNameText.
    return std::filesystem::path(QFile::encodeName(files.front()).toStdString());
}

std::optional<std::filesystem::path> QtPlatform::openFileDialog(const platform::FileDialogOptions& options) {
    return fileDialog(options, false);
}

std::optional<std::filesystem::path> QtPlatform::saveFileDialog(const platform::FileDialogOptions& options) {
    return fileDialog(options, true);
}

std::optional<std::uint32_t> QtPlatform::colorDialog(std::uint32_t initial) {
    DialogScope scope(*this);
    QColor start = toQColor(initial);
    // QColorDialog needs a usable starting colour, so a value that converts to an invalid one
    // starts at white.
    if (!start.isValid()) start = Qt::white;
    QColorDialog dialog(start, dialogParent());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

void QtPlatform::showError(std::string_view message) {
    DialogScope scope(*this);
    QMessageBox box(QMessageBox::Critical, applicationTitle(), toQString(message), QMessageBox::NoButton,
                    dialogParent());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

platform::ScreenSize QtPlatform::screenSize() {
    // Null when no screen is connected; the result is then a default ScreenSize. Otherwise the
    // available area leaves out space the desktop reserves, such as panels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

void QtPlatform::holdForViewer(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // The body runs before the test, so pending paints are delivered once even when milliseconds
    // is zero or negative.
    do {
        // Only the posted paint requests: an event loop here would also run
        // the clicks and keys that came in, in the middle of an operation.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        const qint64 left = milliseconds - clock.elapsed();
        // Short naps let new paint requests through between them: a hold of 40 sleeps about 15, 15
        // and 10. The test on left keeps a negative rest from becoming a huge unsigned sleep.
        if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 15)));
    } while (clock.elapsed() < milliseconds);
}

} // namespace vallorn::qtview

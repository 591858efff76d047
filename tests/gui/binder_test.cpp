// SPDX-License-Identifier: GPL-2.0-or-later
// The binder: widgets of every kind at the controls' places, refreshed after
// each operation without being rebuilt, and user input forwarded to the
// operations through the dispatcher.
#include "forms/program.h"
#include "graphics/bitmap.h"
#include "qtview/control_widgets.h"
#include "qtview/form_window.h"
#include "qtview/program_view.h"
#include "test_platform.h"
#include "text/errors.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace vallorn::testing {
namespace {

using forms::Control;
using forms::ControlKind;

// A program with two forms for the tests to fill with controls: a main form that is already shown
// and a dialog that stays unshown until a test calls show or showModal on it. The sizes set here,
// 400 × 300 and 200 × 120, are what the tests later compare client areas with.
class OneFormProgram : public forms::Program {
  public:
    explicit OneFormProgram(platform::Platform& platform) : Program("test", {}, platform) {
        main = &createForm<forms::Form>("main", "Tmain");
        dialog = &createForm<forms::Form>("dialog", "Tdialog");
        main->setBounds(10, 20, 400, 300);
        // Texts in the controls are single bytes, one per character. The literal is split before
        // the last letter because a hex escape swallows all hex digits that follow: written in one
        // piece, \xDFe would be read as a single value too large for a char.
        main->setCaption("Gr\xFC\xDF"
                         "e");
        dialog->setBounds(50, 50, 200, 120);
        dialog->setBorderStyle(forms::BorderStyle::Dialog);
        main->show();
    }
    // Plain pointers to the forms that createForm returned by reference. They are set in the
    // constructor, and nothing in the tests deletes them.
    forms::Form* main;
    forms::Form* dialog;
};

// Types the text character by character, umlauts included (QTest's key
// helpers know only ASCII).
void typeText(QWidget& target, const QString& text) {
    // The key code fits the character only roughly: a letter is sent as Key_A, anything else as
    // Key_1. A line edit inserts the text carried by the event, not the key code, so an umlaut
    // still arrives as itself.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.isLetter() ? Qt::Key_A : Qt::Key_1, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack. Operations that run on a change have finished before the next character is sent.
        QApplication::sendEvent(&target, &press);
        QKeyEvent release(QEvent::KeyRelease, c.isLetter() ? Qt::Key_A : Qt::Key_1, Qt::NoModifier,
                          QString(c));
        QApplication::sendEvent(&target, &release);
    }
}

// A check box reacts to clicks on its box and caption, not on the empty space beside them.
void clickBox(QWidget* box) {
    // Without a position QTest clicks the middle of the widget, which in a wide check box with a
    // short caption can be empty space. Six pixels from the left edge, at half the height, hits
    // the box itself.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Common ground of the tests. A test first adds controls and operations to the form, then calls
// start, and from there on looks at the Qt widgets on one side and the forms controls on the
// other.
class BinderTest : public ::testing::Test {
  protected:
    // Builds the view over the form as it stands at this moment. The short wait lets the event
    // loop handle what showing the windows has queued, so that tests meet finished widgets.
    void start() {
        view = std::make_unique<qtview::ProgramView>(program, &platform);
        view->start();
        QTest::qWait(10);
    }
    // Finds the widget of a control by name, on the main form unless another is given. The
    // dynamic_cast also checks the widget class: null means that there is no such widget or that
    // it is of another kind.
    template <typename T> T* widget(std::string_view name, forms::Form* form = nullptr) {
        QWidget* w = view->widget(form ? *form : *program.main, name);
        return dynamic_cast<T*>(w);
    }

    // The order of these members matters. The program takes the platform by reference, form is
    // bound through the program's pointer, and the view refers to both. Destruction runs
    // backwards, so the view goes first.
    TestPlatform platform;
    OneFormProgram program{platform};
    forms::Form& form = *program.main;
    std::unique_ptr<qtview::ProgramView> view;
};

// Covers the first build of the widgets: everything is set on the controls before start, and
// nothing is operated afterwards. Texts go in as single bytes and are expected back as Unicode, so
// \xFC must come out as ü.
TEST_F(BinderTest, ControlsBecomeWidgetsAtTheirPlacesWithUnicodeTexts) {
    Control& box =
        form.add(ControlKind::GroupBox, "xbox").setBounds(20, 30, 200, 150).setCaption("Hauptmen\xFC");
    form.add(ControlKind::Label, "lname", &box).setBounds(10, 20, 120, 18).setCaption("Sch\xF6n <b>fett</b>");
    form.add(ControlKind::CheckBox, "cbox", &box)
        .setBounds(10, 44, 150, 20)
        .setCaption("Geb\xE4ude")
        .setChecked(true);
    form.add(ControlKind::RadioButton, "rone", &box).setBounds(10, 70, 150, 20).setCaption("Eins");
    form.add(ControlKind::Edit, "eedit").setBounds(240, 30, 100, 22).setText("\xC4rger");
    form.add(ControlKind::Memo, "mmemo")
        .setBounds(240, 60, 150, 60)
        .setLines({"eins", "zw\xF6lf"})
        .setReadOnly(true);
    form.add(ControlKind::ListBox, "llist")
        .setBounds(240, 130, 150, 60)
        .setItems({"a", "\xDF"})
        .setItemIndex(1);
    form.add(ControlKind::ScrollBar, "sbar").setBounds(0, 280, 400, 16).setRange(0, 50).setPosition(7);
    form.add(ControlKind::TrackBar, "tbar").setBounds(0, 250, 100, 20).setRange(1, 9).setPosition(3);
    form.add(ControlKind::ProgressBar, "pbar").setBounds(110, 250, 100, 20).setPosition(40);
    // The grid is 3 columns by 2 rows, and setCell names the column first, so this text lies in
    // the last column of the last row.
    form.add(ControlKind::StringGrid, "grid")
        .setBounds(0, 190, 200, 50)
        .setGridSize(3, 2)
        .setCell(2, 1, "\xE4");
    Control& pages = form.add(ControlKind::PageControl, "pages").setBounds(220, 200, 170, 40);
    form.add(ControlKind::TabSheet, "tab1", &pages).setCaption("Erste");
    form.add(ControlKind::TabSheet, "tab2", &pages).setCaption("Zw\xF6lfte");
    form.add(ControlKind::Label, "lhidden").setBounds(0, 0, 10, 10).hide();
    start();

    qtview::FormWindow* window = view->window(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Grüße"));
    // The form's width and height describe the client area, so the window frame comes on top of
    // the 400 × 300.
    EXPECT_EQ(window->client().size(), QSize(400, 300));
    auto* group = widget<QGroupBox>("xbox");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8("Hauptmenü"));
    EXPECT_EQ(group->geometry(), QRect(20, 30, 200, 150));
    auto* label = widget<QLabel>("lname");
    ASSERT_NE(label, nullptr);
    // The group box has to be the Qt parent as well, since child coordinates are counted from the
    // parent: 10, 20 inside a box at 20, 30 lies at 30, 50 of the client area.
    EXPECT_EQ(label->parentWidget(), group);
    EXPECT_EQ(label->geometry(), QRect(10, 20, 120, 18)); // relative to the group box
    EXPECT_EQ(label->text(), QString::fromUtf8("Schön <b>fett</b>"));
    // The text check alone would not notice markup, because text() returns the tags either way.
    // With QLabel's automatic detection the word would be drawn bold and the tags would vanish
    // from the screen.
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    auto* check = widget<QCheckBox>("cbox");
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->text(), QString::fromUtf8("Gebäude"));
    EXPECT_TRUE(check->isChecked());
    ASSERT_NE(widget<QRadioButton>("rone"), nullptr);
    EXPECT_FALSE(widget<QRadioButton>("rone")->isChecked());
    EXPECT_EQ(widget<QLineEdit>("eedit")->text(), QString::fromUtf8("Ärger"));
    EXPECT_EQ(widget<QLineEdit>("eedit")->cursorPosition(), 0); // a long name shows its start
    auto* memo = widget<QPlainTextEdit>("mmemo");
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("eins\nzwölf"));
    EXPECT_TRUE(memo->isReadOnly());
    auto* list = widget<QListWidget>("llist");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("ß"));
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(widget<QScrollBar>("sbar")->value(), 7);
    EXPECT_EQ(widget<QScrollBar>("sbar")->maximum(), 50);
    EXPECT_EQ(widget<QSlider>("tbar")->value(), 3);
    EXPECT_EQ(widget<QProgressBar>("pbar")->value(), 40);
    auto* grid = widget<QTableWidget>("grid");
    ASSERT_EQ(grid->columnCount(), 3);
    // Qt names the row first, the control the column first, so cell 2, 1 of the control is item 1,
    // 2 here.
    EXPECT_EQ(grid->item(1, 2)->text(), QString::fromUtf8("ä"));
    auto* tabs = widget<QTabWidget>("pages");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Zwölfte"));
    // isHidden asks for the label's own state. isVisible would also be false if merely an ancestor
    // were not shown, and so would prove less.
    EXPECT_TRUE(widget<QLabel>("lhidden")->isHidden());
}

// The two panels overlap in the square from 50 to 99 both ways, where the one added later has to
// win. The second panel also carries a font, to see which of its children take it over.
TEST_F(BinderTest, LaterControlsLieOnTopAndColoursAndFontsFollowTheControls) {
    form.add(ControlKind::Panel, "xunder").setBounds(0, 0, 100, 100).setColor(0x0000FF).setCaption("unten");
    Control& over = form.add(ControlKind::Panel, "xover").setBounds(50, 50, 100, 100).setColor(0xFF0000);
    over.setFont(14, true, 0x00FF00);
    form.add(ControlKind::Label, "linner", &over).setBounds(2, 2, 90, 20).setCaption("innen");
    form.add(ControlKind::Edit, "einner", &over).setBounds(2, 30, 90, 20);
    start();
    qtview::FormWindow* window = view->window(form);
    // childAt returns the deepest child under the point, so the point must miss the children of
    // the upper panel. In client coordinates its label covers y 52 to 71 and its edit y 80 to 99;
    // y 75 falls between them and hits the panel itself.
    EXPECT_EQ(window->client().childAt(75, 75), widget<QWidget>("xover"));
    EXPECT_EQ(window->client().childAt(25, 25), widget<QWidget>("xunder"));
    auto* under = widget<QLabel>("xunder");
    EXPECT_EQ(under->palette().color(QPalette::Window), QColor(255, 0, 0)); // 0x00BBGGRR
    // A child widget does not paint the window colour of its palette unless it fills its
    // background, so the right palette alone would leave the panel without its colour.
    EXPECT_TRUE(under->autoFillBackground());
    EXPECT_EQ(under->text(), QStringLiteral("unten"));
    auto* overWidget = widget<QLabel>("xover");
    EXPECT_EQ(overWidget->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(overWidget->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(overWidget->font().pointSize(), 14);
    EXPECT_TRUE(overWidget->font().bold());
    // Captions take their panel's font; typed text keeps the plain one.
    EXPECT_EQ(widget<QLabel>("linner")->font().pointSize(), 14);
    EXPECT_FALSE(widget<QLineEdit>("einner")->font().bold());
    EXPECT_EQ(widget<QLineEdit>("einner")->font().pointSize(), QApplication::font().pointSize());
}

// Covers the refresh after an operation: changed properties must reach the existing widgets, and a
// control added while the operation runs must get a widget of its own.
TEST_F(BinderTest, OperationsChangeWidgetsWhichAreKeptAndNewControlsAppear) {
    Control& button = form.add(ControlKind::Button, "bgo").setBounds(10, 10, 80, 24).setCaption("Los");
    Control& label = form.add(ControlKind::Label, "linfo").setBounds(10, 40, 200, 18).setCaption("vorher");
    // The operation changes the controls and never touches a widget. What the test sees on screen
    // afterwards has therefore come through the refresh.
    form.addOperation("bgoClick", "test operation", [&] {
        label.setCaption("nachher \xFC").setLeft(30);
        button.setEnabled(false);
        form.add(ControlKind::Label, "lnew").setBounds(10, 70, 100, 18).setCaption("neu");
    });
    start();
    // Kept from before the click so that the address can be compared afterwards; a rebuilt label
    // would show the same text but be another object.
    QWidget* labelWidget = widget<QLabel>("linfo");
    auto* go = widget<QPushButton>("bgo");
    ASSERT_NE(go, nullptr);
    QTest::mouseClick(go, Qt::LeftButton);

    EXPECT_EQ(widget<QLabel>("linfo"), labelWidget); // the same widget, brought up to date
    EXPECT_EQ(static_cast<QLabel*>(labelWidget)->text(), QString::fromUtf8("nachher ü"));
    EXPECT_EQ(labelWidget->x(), 30);
    EXPECT_FALSE(go->isEnabled());
    auto* added = widget<QLabel>("lnew");
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->isHidden());
    EXPECT_EQ(added->text(), QStringLiteral("neu"));
    // A disabled button does not run its operation again.
    const int made = view->window(form)->binder().createdCount();
    QTest::mouseClick(go, Qt::LeftButton);
    // The operation adds a label whenever it runs, so an unchanged number of created widgets shows
    // that the click on the disabled button led nowhere.
    EXPECT_EQ(view->window(form)->binder().createdCount(), made);
}

// Covers the way from the user to the program: each input must first change the control and then
// run its operation, since the operations here read the control's state and note it in calls.
TEST_F(BinderTest, UserInputReachesTheControlsAndTheirOperations) {
    Control& box = form.add(ControlKind::CheckBox, "cauto").setBounds(10, 10, 120, 20).setCaption("Auto");
    Control& locked =
        form.add(ControlKind::CheckBox, "clocked").setBounds(10, 34, 120, 20).setCaption("Fest");
    Control& edit = form.add(ControlKind::Edit, "ename").setBounds(10, 60, 150, 22);
    Control& width =
        form.add(ControlKind::MaskEdit, "mbreite").setBounds(170, 60, 40, 22).setEditMask("99;0; ");
    width.setText("10");
    Control& list =
        form.add(ControlKind::ListBox, "lwahl").setBounds(10, 90, 150, 60).setItems({"eins", "zwei", "drei"});
    Control& bar = form.add(ControlKind::ScrollBar, "sscroll").setBounds(10, 160, 200, 16).setRange(0, 20);
    std::vector<std::string> calls;
    form.addOperation("cautoClick", "test operation",
                      [&] { calls.push_back(std::string("auto ") + (box.checked() ? "1" : "0")); });
    // An operation that insists on its state: the widget follows the control, not the click.
    form.addOperation("clockedClick", "test operation", [&] { locked.setChecked(false); });
    form.addOperation("enameChange", "test operation", [&] { calls.push_back("name " + edit.text()); });
    // Does nothing, but it has to be there: with it an operation runs after each digit typed into
    // the masked field, which is the case the typing of 40 is about.
    form.addOperation("mbreiteChange", "test operation", [] {});
    form.addOperation("lwahlClick", "test operation",
                      [&] { calls.push_back("wahl " + std::to_string(list.itemIndex())); });
    form.addOperation("sscrollChange", "test operation",
                      [&] { calls.push_back("scroll " + std::to_string(bar.position())); });
    start();

    clickBox(widget<QCheckBox>("cauto"));
    EXPECT_TRUE(box.checked());
    // The click makes Qt check the box, and the operation then clears the control. The control
    // ends as it began, so the refresh must compare with what the widget shows and not merely look
    // for a changed control.
    clickBox(widget<QCheckBox>("clocked"));
    EXPECT_FALSE(locked.checked());
    EXPECT_FALSE(widget<QCheckBox>("clocked")->isChecked());

    auto* line = widget<QLineEdit>("ename");
    line->setFocus();
    typeText(*line, QString::fromUtf8("Bär"));
    // The umlaut is back to a single byte in the control. No split is needed in this literal,
    // because r is not a hex digit and ends the escape.
    EXPECT_EQ(edit.text(), "B\xE4r");

    // Digits typed into a masked field one after the other all stay, also
    // while its change operation runs after each (the mask is not set anew).
    auto* masked = widget<QLineEdit>("mbreite");
    masked->setFocus();
    // The field starts with 10. With everything selected the 4 replaces both digits and the 0 is
    // added behind it, giving 40.
    masked->selectAll();
    typeText(*masked, QStringLiteral("40"));
    EXPECT_EQ(width.text(), "40");
    EXPECT_EQ(masked->text(), QStringLiteral("40"));

    auto* choices = widget<QListWidget>("lwahl");
    // Item views take their mouse input through the viewport, and visualItemRect gives coordinates
    // of that viewport, so the click must be sent there and not to the list widget.
    QTest::mouseClick(choices->viewport(), Qt::LeftButton, {},
                      choices->visualItemRect(choices->item(2)).center());
    EXPECT_EQ(list.itemIndex(), 2);

    // Moves the bar as a click beside its handle would. How far depends on the page step, so the
    // test asks for a position above 0 and takes the exact number from the control.
    widget<QScrollBar>("sscroll")->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(bar.position(), 0);

    // Typing the name runs its operation once per letter, so entries 1 to 3 hold B, Bä and Bär,
    // and the list and the scroll bar follow at 4 and 5. The operations of clocked and mbreite
    // note nothing.
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], "auto 1");
    EXPECT_EQ(calls[1], "name B");
    EXPECT_EQ(calls[3], "name B\xE4r");
    EXPECT_EQ(calls[4], "wahl 2");
    EXPECT_EQ(calls[5], "scroll " + std::to_string(bar.position()));
}

// The same way from input to operation for the composite widgets. The notes of all the operations
// go into one list, which is compared as a whole at the end.
TEST_F(BinderTest, CountersGroupsGridsPagesAndMaskedEditsForwardTheirInput) {
    Control& group = form.add(ControlKind::RadioGroup, "rgart").setBounds(10, 10, 150, 90).setCaption("Art");
    group.setItems({"Wasser", "Gr\xE4s", "Berg"}).setItemIndex(0);
    Control& count = form.add(ControlKind::Edit, "ezahl").setBounds(170, 10, 50, 22);
    Control& updown = form.add(ControlKind::UpDown, "udzahl").setBounds(220, 10, 16, 22).setRange(0, 3);
    // Ties the arrows to the edit by name, so a step must change the arrows' position, the text of
    // the edit control and the text in its widget.
    updown.setAssociate("ezahl");
    Control& combo =
        form.add(ControlKind::ComboBox, "cbwahl").setBounds(170, 40, 100, 22).setItems({"a", "b"});
    Control& grid = form.add(ControlKind::StringGrid, "sgrid").setBounds(10, 110, 200, 80).setGridSize(3, 3);
    Control& pages = form.add(ControlKind::PageControl, "pseiten").setBounds(220, 110, 170, 80);
    form.add(ControlKind::TabSheet, "ts1", &pages).setCaption("Eins");
    form.add(ControlKind::TabSheet, "ts2", &pages).setCaption("Zwei");
    form.add(ControlKind::MaskEdit, "mdatum").setBounds(170, 70, 100, 22).setEditMask("99.99.9999;1;_");
    std::vector<std::string> calls;
    form.addOperation("rgartClick", "test operation",
                      [&] { calls.push_back("art " + std::to_string(group.itemIndex())); });
    form.addOperation("udzahlChange", "test operation",
                      [&] { calls.push_back("zahl " + std::to_string(updown.position())); });
    form.addOperation("cbwahlChange", "test operation",
                      [&] { calls.push_back("wahl " + std::to_string(combo.itemIndex())); });
    form.addOperation("sgridClick", "test operation", [&] {
        calls.push_back("zelle " + std::to_string(grid.col()) + "," + std::to_string(grid.row()));
    });
    form.addOperation("pseitenChange", "test operation",
                      [&] { calls.push_back("seite " + std::to_string(pages.activePage())); });
    start();

    auto* radios = widget<qtview::RadioGroupBox>("rgart");
    ASSERT_NE(radios, nullptr);
    ASSERT_EQ(radios->buttons().size(), 3u);
    EXPECT_EQ(radios->buttons()[1]->text(), QString::fromUtf8("Gräs"));
    EXPECT_TRUE(radios->buttons()[0]->isChecked());
    radios->buttons()[2]->click();
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_FALSE(radios->buttons()[0]->isChecked());

    auto* arrows = widget<qtview::UpDownArrows>("udzahl");
    ASSERT_NE(arrows, nullptr);
    // From 0 the clicks give 1, 2, 3, 3, 3. The position stops at the maximum, but the operation
    // runs for the last two clicks as well, which is why the expected list holds the 3 three
    // times.
    for (int i = 0; i < 5; ++i)
        arrows->upButton()->click(); // stops at the maximum
    EXPECT_EQ(updown.position(), 3);
    EXPECT_EQ(count.text(), "3");
    EXPECT_EQ(widget<QLineEdit>("ezahl")->text(), QStringLiteral("3"));

    auto* choice = widget<QComboBox>("cbwahl");
    choice->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it by hand. The single entry for the combo box shows that the change
    // of index by itself is not reported too.
    emit choice->activated(1);
    EXPECT_EQ(combo.itemIndex(), 1);

    // Row 2, column 1 in Qt's order. The operation notes the column first and so writes 1,2.
    widget<QTableWidget>("sgrid")->setCurrentCell(2, 1);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);

    widget<QTabWidget>("pseiten")->setCurrentIndex(1);
    EXPECT_EQ(pages.activePage(), 1);

    // The mask is translated to Qt's notation: an optional digit is 9 in the control's mask and 0
    // in Qt's, where 9 would demand a digit. The blank character moves to the end, and the middle
    // part has no place in a Qt mask.
    EXPECT_EQ(widget<QLineEdit>("mdatum")->inputMask(), QStringLiteral("00.00.0000;_"));

    const std::vector<std::string> expected = {"art 2",  "zahl 1", "zahl 2",    "zahl 3", "zahl 3",
                                               "zahl 3", "wahl 1", "zelle 1,2", "seite 1"};
    // Full equality also rules out extra entries: the starting values, the first selected page and
    // the refreshes must not be taken for user input.
    EXPECT_EQ(calls, expected);
}

// An operation that throws halfway is not rolled back. The exception must end in a dialog instead
// of passing through Qt's event handling, and the refresh must still follow, so that the screen
// shows the caption set before the throw.
TEST_F(BinderTest, AFailingOperationShowsTheErrorAndKeepsWhatItChanged) {
    Control& label = form.add(ControlKind::Label, "lstate").setBounds(10, 40, 200, 18);
    form.add(ControlKind::Button, "bfail").setBounds(10, 10, 80, 24).setCaption("Fehler");
    form.addOperation("bfailClick", "test operation", [&] {
        label.setCaption("halb");
        throw ConversionError("'x' ist kein g\xFCltiger Integerwert");
    });
    start();
    QTest::mouseClick(widget<QPushButton>("bfail"), Qt::LeftButton);
    ASSERT_EQ(platform.dialogs.size(), 1u);
    // The message was thrown in single bytes and is recorded as UTF-8, so it can be compared with
    // a plain literal of this source file.
    EXPECT_EQ(platform.dialogs[0], "error: 'x' ist kein gültiger Integerwert");
    EXPECT_EQ(widget<QLabel>("lstate")->text(), QStringLiteral("halb"));
}

// Calling an operation that does not exist is a mistake in the program, not in the input, and gets
// a differently worded dialog. The second button shows that operations still run and refresh
// afterwards.
TEST_F(BinderTest, AProgrammingErrorShowsTheInternalErrorDialogAndTheProgramGoesOn) {
    Control& label = form.add(ControlKind::Label, "lstate").setBounds(10, 40, 200, 18);
    form.add(ControlKind::Button, "bslip").setBounds(10, 10, 80, 24).setCaption("Slip");
    form.add(ControlKind::Button, "bnext").setBounds(100, 10, 80, 24).setCaption("Weiter");
    form.addOperation("bslipClick", "test operation", [&] { form.call("nichtdaClick"); });
    form.addOperation("bnextClick", "test operation", [&] { label.setCaption("weiter"); });
    platform.internalErrorsExpected = true;
    start();
    QTest::mouseClick(widget<QPushButton>("bslip"), Qt::LeftButton);
    QTest::mouseClick(widget<QPushButton>("bnext"), Qt::LeftButton);
    ASSERT_EQ(platform.dialogs.size(), 1u);
    // rfind with start position 0 can match nowhere but at the beginning, so this asks whether the
    // text starts that way. What comes after "in" is left open and printed if the check fails.
    EXPECT_EQ(platform.dialogs[0].rfind("error: Interner Fehler: no operation nichtdaClick in ", 0), 0u)
        << platform.dialogs[0];
    EXPECT_EQ(widget<QLabel>("lstate")->text(), QStringLiteral("weiter"));
}

// The form and the picture write into the same list, so it shows the coordinates, the order of the
// events and that a press on the picture is not reported to the form as well.
TEST_F(BinderTest, MouseEventsReachTheFormAndPicturesWithTheirCoordinatesButtonsAndKeys) {
    Control& image = form.add(ControlKind::Image, "ibild").setBounds(100, 50, 80, 60);
    image.setPicture(std::make_shared<const Bitmap>(80, 60, Rgb{10, 20, 30}));
    std::vector<std::string> calls;
    // Turns an event into one short text: a press with the left button and Shift at 20, 30 on the
    // form becomes "form down 20,30 L S".
    const auto describe = [](const char* what, const forms::MouseArgs& m) {
        return std::string(what) + " " + std::to_string(m.x) + "," + std::to_string(m.y) +
               (m.left ? " L" : "") + (m.right ? " R" : "") + (m.shift ? " S" : "") + (m.ctrl ? " C" : "");
    };
    form.addMouseOperation("FormMouseDown", "test operation",
                           [&](const forms::MouseArgs& m) { calls.push_back(describe("form down", m)); });
    form.addMouseOperation("ibildMouseDown", "test operation",
                           [&](const forms::MouseArgs& m) { calls.push_back(describe("bild down", m)); });
    form.addMouseOperation("ibildMouseUp", "test operation",
                           [&](const forms::MouseArgs& m) { calls.push_back(describe("bild up", m)); });
    form.addOperation("ibildClick", "test operation", [&] { calls.push_back("bild click"); });
    start();
    QWidget& client = view->window(form)->client();
    QTest::mousePress(&client, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
    QTest::mouseRelease(&client, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
    QWidget* picture = widget<QWidget>("ibild");
    // Coordinates count from the widget that gets the event, so 5, 6 means the picture's own
    // corner plus that much, not a place on the form.
    QTest::mousePress(picture, Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseRelease(picture, Qt::RightButton, Qt::ControlModifier, QPoint(5, 6));
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(7, 8));

    // The button letters tell what is still held: a release no longer names the button just let
    // go, while Ctrl is still down and stays in the text. The click comes between press and
    // release, and the right button causes none.
    const std::vector<std::string> expected = {"form down 20,30 L S", "bild down 5,6 R C", "bild up 5,6 C",
                                               "bild down 7,8 L",     "bild click",        "bild up 7,8"};
    EXPECT_EQ(calls, expected);
}

TEST_F(BinderTest, KeyPressHandlersSeeTypedCharactersAndMaySwallowThem) {
    Control& edit = form.add(ControlKind::Edit, "ezahl").setBounds(10, 10, 100, 22);
    // The handler gets the character by reference and runs before the edit takes it. Setting it to
    // the value 0, which is not the digit '0', swallows it, so of 1, a, 2 the field keeps 12.
    form.addKeyOperation("ezahlKeyPress", "test operation", [](char& key) {
        if (key < '0' || key > '9') key = 0; // digits only
    });
    start();
    auto* line = widget<QLineEdit>("ezahl");
    line->activateWindow();
    line->setFocus();
    typeText(*line, QStringLiteral("1a2"));
    EXPECT_EQ(line->text(), QStringLiteral("12"));
    EXPECT_EQ(edit.text(), "12");
}

TEST_F(BinderTest, TimersRunOnRealTimersAndStopWhenDisabled) {
    Control& timer = form.add(ControlKind::Timer, "ttick").setInterval(5);
    int ticks = 0;
    // The timer is switched off from inside its own third tick, so the real timer has to be
    // stopped by the refresh that follows the operation.
    form.addOperation("ttickTimer", "test operation", [&] {
        if (++ticks == 3) timer.setEnabled(false);
    });
    start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));
    // Forty milliseconds are eight intervals, enough for a timer that was still running to tick
    // again.
    QTest::qWait(40);
    EXPECT_EQ(ticks, 3);
    ASSERT_NE(view->timers().timer(timer), nullptr);
    EXPECT_FALSE(view->timers().timer(timer)->isActive());
}

// Menu items become actions, not widgets, so they are looked up through the binder. The menu bar
// itself shows just the top item; the others lie in its submenu.
TEST_F(BinderTest, MenusWithShortcutsRunTheirItems) {
    Control& bar = form.add(ControlKind::MainMenu, "mainmenu");
    Control& file = form.add(ControlKind::MenuItem, "mdatei", &bar).setCaption("&Datei");
    // The shortcut is written with the German key name and must reach Qt as Ctrl+S.
    form.add(ControlKind::MenuItem, "msave", &file).setCaption("Speichern").setShortcut("Strg+S");
    // A caption of a single dash makes the item a separator line.
    form.add(ControlKind::MenuItem, "msep", &file).setCaption("-");
    Control& grid = form.add(ControlKind::MenuItem, "mgitter", &file).setCaption("Gitter");
    grid.setChecked(true);
    form.setMenu("mainmenu");
    int saved = 0;
    form.addOperation("msaveClick", "test operation", [&] { ++saved; });
    start();
    qtview::FormWindow* window = view->window(form);
    auto* menuBar = qobject_cast<QMenuBar*>(window->menuWidget());
    ASSERT_NE(menuBar, nullptr);
    ASSERT_EQ(menuBar->actions().size(), 1);
    EXPECT_EQ(menuBar->actions()[0]->text(), QStringLiteral("&Datei"));
    QAction* save = window->binder().action(form.control("msave"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_TRUE(window->binder().action(form.control("msep"))->isSeparator());
    EXPECT_TRUE(window->binder().action(grid)->isChecked());
    save->trigger();
    EXPECT_EQ(saved, 1);
    // The client area keeps the form's size below the menu bar.
    EXPECT_EQ(window->client().size(), QSize(400, 300));
}

// Radio items of one group are one choice on screen: their actions share an
// exclusive group; other items and other groups stay apart.
TEST_F(BinderTest, RadioMenuItemsOfOneGroupAreOneChoice) {
    Control& bar = form.add(ControlKind::MainMenu, "mainmenu");
    Control& modes = form.add(ControlKind::MenuItem, "mmodes", &bar).setCaption("Modus");
    // The return type is spelled out because a deduced one would drop the reference and ask for a
    // copy of the control. Auto check lets the items change their mark without any click
    // operation.
    const auto radio = [&](const char* name, int group) -> Control& {
        return form.add(ControlKind::MenuItem, name, &modes)
            .setCaption(name)
            .setAutoCheck(true)
            .setRadioItem(true)
            .setGroupIndex(group);
    };
    Control& slow = radio("slow", 1);
    Control& fast = radio("fast", 1);
    Control& none = radio("none", 1);
    Control& other = radio("other", 2);
    Control& spray = form.add(ControlKind::MenuItem, "spray", &modes).setCaption("Spray").setAutoCheck(true);
    // One item of each group starts out checked, so that choosing in group 1 can be seen to clear
    // slow and leave other alone.
    slow.setChecked(true);
    other.setChecked(true);
    form.setMenu("mainmenu");
    start();
    qtview::FormBinder& binder = view->window(form)->binder();
    QActionGroup* group = binder.action(slow)->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(binder.action(fast)->actionGroup(), group);
    EXPECT_EQ(binder.action(none)->actionGroup(), group);
    EXPECT_NE(binder.action(other)->actionGroup(), group);
    EXPECT_EQ(binder.action(spray)->actionGroup(), nullptr);
    // The results are checked on both sides: Qt's exclusive group clears the old action by itself,
    // but the control slow must be cleared too, or the next refresh would work from two checked
    // items.
    binder.action(fast)->trigger();
    EXPECT_TRUE(fast.checked());
    EXPECT_FALSE(slow.checked());
    EXPECT_TRUE(other.checked());
    EXPECT_FALSE(binder.action(slow)->isChecked());
    EXPECT_TRUE(binder.action(fast)->isChecked());
    EXPECT_TRUE(binder.action(other)->isChecked());
    // Triggered again, the chosen item stays chosen.
    binder.action(fast)->trigger();
    // A plain toggle would switch the item off at the second trigger and leave the group without a
    // choice.
    EXPECT_TRUE(fast.checked());
    EXPECT_TRUE(binder.action(fast)->isChecked());
}

// showModal returns only when the dialog is done, so the click on the asking button does not come
// back until then. The dialog's own button has to be pressed from within, by a timer.
TEST_F(BinderTest, AModalFormRunsUntilItsButtonGivesAResult) {
    forms::Form& dialog = *program.dialog;
    dialog.add(ControlKind::Button, "bok")
        .setBounds(10, 10, 80, 24)
        .setCaption("OK")
        .setModalResult(forms::mrOk);
    form.add(ControlKind::Button, "bask").setBounds(10, 10, 80, 24).setCaption("Frage");
    int result = -1;
    form.addOperation("baskClick", "test operation", [&] { result = dialog.showModal(); });
    start();
    // Must be set before the click that opens the dialog, since the lines after that click wait
    // for its end. The timer fires in the event loop that runs while the dialog is open.
    QTimer::singleShot(20, [&] {
        auto* ok = dynamic_cast<QPushButton*>(view->widget(dialog, "bok"));
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(view->window(dialog)->isVisible());
        EXPECT_EQ(view->window(dialog)->windowModality(), Qt::ApplicationModal);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(widget<QPushButton>("bask"), Qt::LeftButton);
    // The result began as -1, so mrOk can only have come from the button through the return value
    // of showModal.
    EXPECT_EQ(result, forms::mrOk);
    EXPECT_FALSE(view->window(dialog)->isVisible());
}

TEST_F(BinderTest, AHiddenMemoShowsTheLinesItHoldsOnceItIsShown) {
    Control& memo = form.add(ControlKind::Memo, "mlist").setBounds(10, 10, 200, 100);
    memo.hide();
    start();
    // Written while hidden, as the game writes its drawing list at every move.
    for (int n = 1; n <= 3; ++n) {
        memo.addLine("Zeile " + std::to_string(n));
        // The line was added outside any operation, so no refresh follows by itself and the test
        // has to ask for it. Refreshing after each line gives the hidden widget three chances to
        // fall behind.
        view->refresh();
    }
    memo.show();
    view->refresh();
    // The local name hides the fixture's helper of the same name, so the view is asked directly.
    auto* widget = dynamic_cast<QPlainTextEdit*>(view->widget(form, "mlist"));
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->toPlainText(), QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
}

TEST_F(BinderTest, AFixedWindowTallerThanTheScreenScrollsAndStaysOnIt) {
    forms::Form& dialog = *program.dialog;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // The height is taken from the screen so that the form is too tall everywhere. With 800 pixels
    // of room it is 1000 high, and the button begins at 950, below anything the window can show
    // without scrolling.
    dialog.setBounds(40, 30, 300, room.height() + 200);
    dialog.add(ControlKind::Button, "blow").setBounds(10, room.height() + 150, 80, 24).setCaption("OK");
    int clicked = 0;
    dialog.addOperation("blowClick", "test operation", [&] { ++clicked; });
    dialog.show();
    start();
    QMainWindow* window = view->window(dialog);
    // Position and frame size are reliable once the window system has really shown the window, so
    // this wait comes before the geometry checks.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The window is cut to the screen; the form keeps its size and scrolls.
    EXPECT_LE(window->frameGeometry().height(), room.height());
    EXPECT_TRUE(room.contains(window->frameGeometry()));
    auto* area = qobject_cast<QScrollArea*>(window->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget()->size(), QSize(300, room.height() + 200));
    EXPECT_EQ(dialog.height(), room.height() + 200);
    // The lowest control can be scrolled to and clicked.
    auto* button = dynamic_cast<QPushButton*>(view->widget(dialog, "blow"));
    ASSERT_NE(button, nullptr);
    area->ensureWidgetVisible(button);
    // The visible region is empty for a button clipped away by the scroll area, so this shows that
    // scrolling has really brought it into view.
    EXPECT_FALSE(button->visibleRegion().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked, 1);

    // A fixed window that fits gets no scroll area.
    EXPECT_EQ(qobject_cast<QScrollArea*>(view->window(form)->centralWidget()), nullptr);
}

TEST_F(BinderTest, ClosingTheMainWindowAsksTheFormAndEndsTheProgram) {
    int asked = 0;
    // The first request is refused and the second granted. The refusal must leave the window open
    // and the program running; the consent must end both.
    form.addCloseQuery("FormCloseQuery", "test operation", [&](bool& canClose, forms::CloseRequest) {
        ++asked;
        canClose = asked > 1; // refused once
    });
    start();
    qtview::FormWindow* window = view->window(form);
    window->close();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(program.terminated());
    window->close();
    EXPECT_TRUE(program.terminated());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(BinderTest, TheFirstShowingActivatesTheMainFormOnce) {
    int activations = 0;
    form.addOperation("FormActivate", "test operation", [&] { ++activations; });
    start();
    // The activation may come later than the short wait in start, so the test waits up to a second
    // for it. The further wait then gives a second, unwanted activation time to appear.
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 1000));
    QTest::qWait(20);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(view->activations(), 1);
}

} // namespace
} // namespace vallorn::testing

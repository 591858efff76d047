// Controls to widgets, widget input to operations.
#include "qtview/form_binder.h"

#include "forms/form.h"
#include "forms/program.h"
#include "qtview/control_widgets.h"
#include "qtview/menu_shortcut.h"
#include "qtview/qt_text.h"
#include "qtview/widget_registry.h"
#include "qtview/widget_sync.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

namespace vallorn::qtview {

using forms::Control;
using forms::ControlKind;

struct FormBinder::Bound {
    Control* control = nullptr;
    QPointer<QWidget> widget;
    QPointer<QAction> action;
    QPointer<QMenu> menu;
    QPointer<QMenuBar> bar;
    std::uint64_t revision = 0;
    bool seen = false;
    bool popupConnected = false;
};

namespace {
bool isMenuKind(ControlKind kind) {
    return kind == ControlKind::MainMenu || kind == ControlKind::PopupMenu || kind == ControlKind::MenuItem;
}

// Restores a flag on every way out of a scope.
class FlagScope {
  public:
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};

QString memoText(const QPlainTextEdit& memo) {
    QString text = memo.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}
} // namespace

FormBinder::FormBinder(forms::Program& program, forms::Form& form, QMainWindow& window, QWidget& client,
                       WidgetRegistry& registry)
    : program_(program), form_(form), window_(window), client_(client), registry_(registry) {
    registry_.add(client_, form_, nullptr);
    if (form_.handlerFor(nullptr, forms::Event::MouseMove)) client_.setMouseTracking(true);
}

FormBinder::~FormBinder() = default;

void FormBinder::refresh() {
    FlagScope scope(syncing_);
    const auto& controls = form_.controls();
    for (std::size_t i = bound_.size(); i < controls.size(); ++i)
        create(*controls[i]);
    for (const auto& bound : bound_) {
        const bool aligned = bound->control->align() != forms::Align::None && bound->widget;
        if (!bound->seen || bound->revision != bound->control->revision() || aligned) syncBound(*bound);
    }
    installMainMenu();
}

void FormBinder::sync(const Control& control) {
    if (Bound* bound = find(control)) {
        FlagScope scope(syncing_);
        syncBound(*bound);
    }
}

FormBinder::Bound* FormBinder::find(const Control& control) const {
    const auto it = byControl_.find(&control);
    return it == byControl_.end() ? nullptr : it->second;
}

QWidget* FormBinder::widget(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->widget.data() : nullptr;
}

QAction* FormBinder::action(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->action.data() : nullptr;
}

QMenu* FormBinder::menu(const Control& control) const {
    const Bound* bound = find(control);
    return bound ? bound->menu.data() : nullptr;
}

QWidget* FormBinder::parentWidget(const Control& control) const {
    const Control* parent = control.parent();
    if (parent == nullptr) return &client_;
    const Bound* bound = find(*parent);
    if (bound == nullptr || !bound->widget) return &client_;
    return bound->widget.data();
}

FormBinder::Bound& FormBinder::create(Control& control) {
    auto owned = std::make_unique<Bound>();
    Bound& bound = *owned;
    bound.control = &control;
    bound_.push_back(std::move(owned));
    byControl_[&control] = &bound;
    if (control.kind() == ControlKind::Timer) return bound;
    if (isMenuKind(control.kind())) {
        createMenuEntry(bound);
        return bound;
    }
    QWidget* parent = parentWidget(control);
    if (control.kind() == ControlKind::TabSheet) {
        auto* page = new QWidget;
        if (auto* tabs = qobject_cast<QTabWidget*>(parent))
            tabs->addTab(page, toQString(control.caption()));
        else
            page->setParent(parent);
        bound.widget = page;
    } else {
        bound.widget = createWidget(control, *parent);
    }
    ++created_;
    registry_.add(*bound.widget, form_, &control);
    connectEvents(control, *bound.widget);
    if (form_.handlerFor(&control, forms::Event::MouseMove)) bound.widget->setMouseTracking(true);
    return bound;
}

QWidget* FormBinder::createWidget(Control& control, QWidget& parent) {
    switch (control.kind()) {
    case ControlKind::GroupBox:
        return new QGroupBox(&parent);
    case ControlKind::Panel: {
        auto* panel = new QLabel(&parent);
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(&parent);
        // Texts from tables and levels are shown as they are, never as markup.
        label->setTextFormat(Qt::PlainText);
        return label;
    }
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::SpeedButton:
        return new PictureButton(&parent);
    case ControlKind::CheckBox:
        return new QCheckBox(&parent);
    case ControlKind::RadioButton: {
        // The controls uncheck their siblings themselves; Qt must not do it a second way.
        auto* radio = new QRadioButton(&parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::RadioGroup:
        return new RadioGroupBox(&parent);
    case ControlKind::Edit:
    case ControlKind::MaskEdit:
        return new QLineEdit(&parent);
    case ControlKind::Memo:
    case ControlKind::RichEdit:
        return new QPlainTextEdit(&parent);
    case ControlKind::ListBox:
    case ControlKind::FileListBox:
        return new QListWidget(&parent);
    case ControlKind::ComboBox:
        return new QComboBox(&parent);
    case ControlKind::ScrollBar:
        return new QScrollBar(&parent);
    case ControlKind::TrackBar:
        return new QSlider(&parent);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(&parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::UpDown:
        return new UpDownArrows(&parent);
    case ControlKind::StringGrid: {
        auto* grid = new QTableWidget(&parent);
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        return grid;
    }
    case ControlKind::PageControl:
        return new QTabWidget(&parent);
    case ControlKind::Image:
        return new ImageView(&parent);
    case ControlKind::TabSheet:
    case ControlKind::Timer:
    case ControlKind::MainMenu:
    case ControlKind::PopupMenu:
    case ControlKind::MenuItem:
        break;
    }
    return new QWidget(&parent);
}

void FormBinder::connectEvents(Control& control, QWidget& widget) {
    Control* c = &control;
    forms::Program* program = &program_;
    const auto click = [this, c, program] { fromUser(*c, {}, [c, program] { program->click(*c); }); };
    const auto changed = [program, c] { program->changed(*c); };

    switch (control.kind()) {
    case ControlKind::Button:
    case ControlKind::PictureButton:
    case ControlKind::SpeedButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        QObject::connect(static_cast<QAbstractButton*>(&widget), &QAbstractButton::clicked, &widget, click);
        return;
    case ControlKind::RadioGroup:
        static_cast<RadioGroupBox&>(widget).onItemClicked([this, c, changed](int index) {
            fromUser(
                *c, [c, index] { c->setItemIndex(index); }, changed);
        });
        return;
    case ControlKind::Edit:
    case ControlKind::MaskEdit: {
        auto* edit = static_cast<QLineEdit*>(&widget);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, c, changed](const QString& text) {
            fromUser(
                *c, [c, text] { c->setText(toCp1252(text)); }, changed);
        });
        return;
    }
    case ControlKind::Memo:
    case ControlKind::RichEdit: {
        auto* memo = static_cast<QPlainTextEdit*>(&widget);
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, c, memo, changed] {
            fromUser(
                *c, [c, memo] { c->setText(toCp1252(memoText(*memo))); }, changed);
        });
        return;
    }
    case ControlKind::ListBox:
    case ControlKind::FileListBox: {
        auto* list = static_cast<QListWidget*>(&widget);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this, c, list, changed] {
            fromUser(
                *c,
                [c, list] {
                    if (c->multiSelect()) {
                        for (int i = 0; i < list->count(); ++i)
                            c->setSelected(i, list->item(i)->isSelected());
                        c->setItemIndex(list->currentRow());
                        return;
                    }
                    const QList<QListWidgetItem*> chosen = list->selectedItems();
                    const int row = chosen.isEmpty() ? -1 : list->row(chosen.front());
                    if (c->kind() == ControlKind::FileListBox)
                        c->chooseFile(c->item(row)); // also shows the name in the linked edit
                    else
                        c->setItemIndex(row);
                },
                changed);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this, c] {
            fromUser(*c, {}, [this, c] { dispatchEvent(*c, forms::Event::DblClick); });
        });
        return;
    }
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(&widget);
        QObject::connect(combo, &QComboBox::activated, combo, [this, c, changed](int index) {
            fromUser(
                *c, [c, index] { c->setItemIndex(index); }, changed);
        });
        return;
    }
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar: {
        auto* slider = static_cast<QAbstractSlider*>(&widget);
        QObject::connect(slider, &QAbstractSlider::valueChanged, slider, [this, c, changed](int value) {
            fromUser(
                *c, [c, value] { c->setPosition(value); }, changed);
        });
        return;
    }
    case ControlKind::UpDown:
        static_cast<UpDownArrows&>(widget).onStep([this, c, changed](int step) {
            fromUser(
                *c, [c, step] { c->setPosition(c->position() + step); }, changed);
        });
        return;
    case ControlKind::StringGrid: {
        auto* grid = static_cast<QTableWidget*>(&widget);
        QObject::connect(grid, &QTableWidget::currentCellChanged, grid, [this, c](int row, int col) {
            if (row < 0 || col < 0) return;
            fromUser(
                *c, [c, row, col] { c->setSelectedCell(col, row); },
                [this, c] { dispatchEvent(*c, forms::Event::Click); });
        });
        return;
    }
    case ControlKind::PageControl: {
        auto* tabs = static_cast<QTabWidget*>(&widget);
        QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, c, changed](int index) {
            fromUser(
                *c, [c, index] { c->setActivePage(index); }, changed);
        });
        return;
    }
    default:
        return;
    }
}

void FormBinder::fromUser(Control& control, const std::function<void()>& change,
                          const std::function<void()>& run) {
    // Widgets report their own changes while the binder syncs them; those are not the user's.
    if (syncing_) return;
    if (change) change();
    run();
    sync(control);
    if (afterInput_) afterInput_();
}

void FormBinder::dispatchEvent(Control& control, forms::Event event) {
    program_.dispatcher().run([&] { control.form().fire(&control, event); });
}

void FormBinder::syncBound(Bound& bound) {
    const Control& control = *bound.control;
    bound.seen = true;
    bound.revision = control.revision();
    if (isMenuKind(control.kind())) {
        syncMenuEntry(bound);
        return;
    }
    if (!bound.widget) return;
    syncCommon(control, *bound.widget);
    syncKind(control, *bound.widget);
    if (!control.popupMenu().empty() && !bound.popupConnected) {
        bound.popupConnected = true;
        QWidget* widget = bound.widget.data();
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget,
                         [this, c = bound.control, widget](const QPoint& at) {
                             const Control* popup = form_.find(c->popupMenu());
                             QMenu* menu = popup ? this->menu(*popup) : nullptr;
                             if (menu != nullptr) menu->exec(widget->mapToGlobal(at));
                         });
    }
}

void FormBinder::createMenuEntry(Bound& bound) {
    Control& control = *bound.control;
    switch (control.kind()) {
    case ControlKind::MainMenu:
        bound.bar = new QMenuBar(&window_);
        bound.bar->hide();
        break;
    case ControlKind::PopupMenu:
        bound.menu = new QMenu(&window_);
        break;
    case ControlKind::MenuItem: {
        auto* action = new QAction(&window_);
        bound.action = action;
        Control* c = &control;
        forms::Program* program = &program_;
        QObject::connect(action, &QAction::triggered, action,
                         [this, c, program] { fromUser(*c, {}, [c, program] { program->click(*c); }); });
        // Shortcut keys work while the window is active, wherever the item sits.
        window_.addAction(action);
        Bound* parent = control.parent() ? find(*control.parent()) : nullptr;
        if (parent == nullptr) break;
        if (parent->bar) {
            parent->bar->addAction(action);
        } else if (parent->menu) {
            parent->menu->addAction(action);
        } else if (parent->action) {
            parent->menu = new QMenu(&window_);
            parent->action->setMenu(parent->menu.data());
            parent->menu->addAction(action);
        }
        break;
    }
    default:
        break;
    }
    ++created_;
}

void FormBinder::syncMenuEntry(Bound& bound) {
    if (!bound.action) return;
    const Control& control = *bound.control;
    QAction& action = *bound.action;
    const bool separator = control.caption() == "-";
    if (action.isSeparator() != separator) action.setSeparator(separator);
    const QString text = toQString(control.caption());
    if (action.text() != text) action.setText(text);
    if (action.isEnabled() != control.enabled()) action.setEnabled(control.enabled());
    if (action.isVisible() != control.visible()) action.setVisible(control.visible());
    if (action.isCheckable() != control.checked()) action.setCheckable(control.checked());
    if (action.isChecked() != control.checked()) action.setChecked(control.checked());
    const QKeySequence shortcut = toKeySequence(control.shortcut());
    if (action.shortcut() != shortcut) action.setShortcut(shortcut);
}

void FormBinder::installMainMenu() {
    if (form_.menu().empty()) return;
    const Control* menuControl = form_.find(form_.menu());
    const Bound* bound = menuControl ? find(*menuControl) : nullptr;
    if (bound == nullptr || !bound->bar) return;
    if (window_.menuWidget() != bound->bar.data()) {
        window_.setMenuBar(bound->bar.data());
        bound->bar->show();
    }
}

} // namespace vallorn::qtview

// SPDX-License-Identifier: GPL-2.0-or-later
// A form: one window of a program with its controls, its operations and its
// named state values.
//
//  - Controls are owned by the form, found by name, kept in creation order
//    (which is also their stacking order: later ones lie on top).
//  - Operations are the form's handlers and hidden-button actions, registered
//    by the names the game uses ("ok1Click", "FormActivate") with a one-line
//    description of what they do (listed by "vallorn-cli script --list"). A
//    control's event runs the operation named after it unless bindEvent says
//    otherwise. call() runs an operation directly: errors pass through to the
//    caller, as when one handler calls another. Events from a user or a
//    script go through the program's Dispatcher instead, which catches them.
//  - Names of controls, operations and state values match ignoring ASCII
//    case (forms/names.h). Asking for a name that does not exist is a slip
//    in the code: control(), call() and setState() throw std::out_of_range
//    (a std::logic_error), never skip silently.
//  - State values are small named values of the running program
//    ("currentPlayer", "startupDone"), readable and settable as text so that
//    scripts and listings reach them.
//
// A form subclass (Tfmain, Tfai, ...) creates its controls and registers its
// operations in its constructor.
#pragma once

#include "forms/control.h"
#include "forms/events.h"
#include "forms/names.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vallorn::forms {

class Program;

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow };
enum class WindowState { Normal, Minimized, Maximized, FullScreen };
enum class OperationKind { Plain, Mouse, Key, CloseQuery };

struct OperationInfo {
    std::string name;
    OperationKind kind;
    std::string description;
};

class Form {
  public:
    Form(Program& program, std::string name, std::string className);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Program& program() const { return *program_; }
    const std::string& name() const { return name_; }
    const std::string& className() const { return className_; }
    // Raised by every change of the form or one of its controls.
    std::uint64_t revision() const { return revision_; }
    void touch() { ++revision_; }

    // --- window properties
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view value);
    bool visible() const { return visible_; }
    void setVisible(bool value);
    // Showing a form that is shown already asks the view to bring its
    // window to the front again (showRequests rises at every show).
    void show() {
        setVisible(true);
        ++showRequests_;
        touch();
    }
    std::uint64_t showRequests() const { return showRequests_; }
    void hide() { setVisible(false); }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }   // client area
    int height() const { return height_; } // client area
    void setBounds(int left, int top, int width, int height);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle value);
    WindowState windowState() const { return windowState_; }
    void setWindowState(WindowState value);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t value);
    // Whether the client area scrolls when its controls reach past it (the
    // editor's map window); set before the form is first shown.
    bool autoScroll() const { return autoScroll_; }
    void setAutoScroll(bool value);
    // The scrolled client's point shown at the top-left corner of a
    // scrolling form. setScrollPosition keeps it between 0 and the extent of
    // the visible controls less the client size.
    int scrollLeft() const { return scrollLeft_; }
    int scrollTop() const { return scrollTop_; }
    void setScrollPosition(int left, int top);
    // The form's main menu (a MainMenu control), "" for none.
    const std::string& menu() const { return menu_; }
    void setMenu(std::string_view menuControl);

    // --- controls
    // Adds a control; names are unique within a form ignoring case
    // (std::logic_error otherwise).
    Control& add(ControlKind kind, std::string name, Control* parent = nullptr);
    // The named control, nullptr when there is none: for tools that look up
    // names a user typed. The game asks for its own controls with control().
    Control* find(std::string_view name) const;
    // The named control; std::out_of_range when there is none (a slip in the code).
    Control& control(std::string_view name) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    std::vector<Control*> children(const Control* parent) const;
    // Whether the control and all its parents are visible (the form itself aside).
    bool showing(const Control& control) const;
    // The control's position in the form's client area.
    int absoluteLeft(const Control& control) const;
    int absoluteTop(const Control& control) const;
    // Sets the state and, when it changed, runs the box's Click handler, as a
    // box ticked by the player would.
    void setCheckedAndClick(Control& box, bool value);

    // --- operations
    // Registers an operation with a one-line description of what it does
    // (English, no line break, not empty). Names are unique within a form
    // ignoring case. std::logic_error for a duplicate or a missing description.
    void addOperation(std::string name, std::string description, std::function<void()> operation);
    void addMouseOperation(std::string name, std::string description,
                           std::function<void(const MouseArgs&)> operation);
    void addKeyOperation(std::string name, std::string description, std::function<void(char& key)> operation);
    // A close query learns who asks (the program or the player from the
    // window's frame) and may clear canClose.
    void addCloseQuery(std::string name, std::string description,
                       std::function<void(bool& canClose, CloseRequest request)> operation);
    // Whether the form has the operation: for tools that check a name a user
    // typed (the script runner). The game calls the names it knows.
    bool hasOperation(std::string_view name) const;
    // Runs the operation; errors propagate. std::out_of_range when unknown.
    void call(std::string_view name);
    void call(std::string_view name, EventArgs& args);
    std::vector<OperationInfo> operations() const; // sorted by name, ignoring case

    // Event bindings. control == nullptr means the form itself.
    void bindEvent(const Control* control, Event event, std::string operation);
    // The operation that handles the event: the bound one (firing the event
    // throws std::out_of_range when it does not exist), else the one named
    // after the control and the event, or nullopt when there is no such
    // operation (an event without a handler, as most are).
    std::optional<std::string> handlerFor(const Control* control, Event event) const;
    // Runs the handler of the event when there is one (errors propagate);
    // returns whether one ran.
    bool fire(const Control* control, Event event, EventArgs& args);
    bool fire(const Control* control, Event event);

    // --- state values
    void addState(std::string name, std::function<std::string()> get,
                  std::function<void(std::string_view)> set = {});
    bool hasState(std::string_view name) const;
    std::optional<std::string> state(std::string_view name) const;
    // Throws std::out_of_range for an unknown or read-only value; the setter may
    // throw ConversionError.
    void setState(std::string_view name, std::string_view value);
    std::vector<std::string> stateNames() const; // sorted, ignoring case

    // --- window life
    // Shows the form and runs the host's modal loop until modalResult is set or
    // the form is closed; returns the modal result.
    int showModal();
    bool modal() const { return modal_; }
    int modalResult() const { return modalResult_; }
    void setModalResult(int value);
    // Asks FormCloseQuery, then runs FormClose and hides the form; a modal form
    // gets the result mrCancel; closing the program's main form ends the
    // program. Returns whether the form closed. `request` tells the query who
    // asks: the program's own code, or the player from the window's frame.
    bool close(CloseRequest request = CloseRequest::Program);
    // Paints the form at once, in the middle of an operation; a no-op without a view.
    void repaint();

  private:
    friend class Control;
    void controlChanged() { ++revision_; }
    struct Operation {
        OperationKind kind;
        std::string description;
        // A plain operation is kept as given and called directly; the
        // others take the event's arguments through `run`.
        std::function<void(EventArgs&)> run;
        std::function<void()> plain;
    };
    struct StateValue {
        std::function<std::string()> get;
        std::function<void(std::string_view)> set;
    };
    void addOperationEntry(std::string name, OperationKind kind, std::string description,
                           std::function<void(EventArgs&)> run, std::function<void()> plain = {});
    static std::string bindingKey(const Control* control, Event event);

    Program* program_;
    std::string name_;
    std::string className_;
    std::uint64_t revision_ = 0;

    std::string caption_;
    bool visible_ = false;
    std::uint64_t showRequests_ = 0;
    int left_ = 0, top_ = 0, width_ = 640, height_ = 480;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    WindowState windowState_ = WindowState::Normal;
    std::uint32_t color_ = kDefaultColor;
    std::string menu_;
    bool autoScroll_ = false;
    int scrollLeft_ = 0;
    int scrollTop_ = 0;
    bool modal_ = false;
    int modalResult_ = mrNone;

    std::vector<std::unique_ptr<Control>> controls_;
    NameMap<Control*> byName_;
    NameIndex<Control*> controlIndex_; // finds the entries of byName_
    NameMap<Operation> operations_;
    NameIndex<const Operation*> operationIndex_; // finds the entries of operations_
    NameMap<std::string> bindings_;
    NameMap<StateValue> states_;
};

} // namespace vallorn::forms

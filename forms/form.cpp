// SPDX-License-Identifier: GPL-2.0-or-later
// Forms: controls by name, operations by name, state values by name.
#include "forms/form.h"

#include "forms/program.h"

#include <algorithm>
#include <stdexcept>

namespace vallorn::forms {

// Keeps the program's address, not a copy: showModal(), close() and repaint() reach through it
// later, so the program must outlive the form.
Form::Form(Program& program, std::string name, std::string className)
    : program_(&program), name_(std::move(name)), className_(std::move(className)) {}

Form::~Form() = default;

void Form::setCaption(std::string_view value) {
    // Setting the same value again must leave revision() alone, so that whoever compares revisions
    // sees only real changes. The setters below with the same test keep this rule too.
    if (caption_ == value) return;
    caption_.assign(value);
    touch();
}

void Form::setVisible(bool value) {
    if (visible_ == value) return;
    visible_ = value;
    touch();
}

void Form::setBounds(int left, int top, int width, int height) {
    if (left_ == left && top_ == top && width_ == width && height_ == height) return;
    left_ = left;
    top_ = top;
    // Negative sizes are stored as 0, so the scroll range worked out from them never grows beyond
    // the controls' extent.
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    touch();
}

void Form::setBorderStyle(BorderStyle value) {
    if (borderStyle_ == value) return;
    borderStyle_ = value;
    touch();
}

void Form::setWindowState(WindowState value) {
    if (windowState_ == value) return;
    windowState_ = value;
    touch();
}

void Form::setColor(std::uint32_t value) {
    if (color_ == value) return;
    color_ = value;
    touch();
}

void Form::setAutoScroll(bool value) {
    if (autoScroll_ == value) return;
    autoScroll_ = value;
    touch();
}

// The range is worked out afresh from the controls at each call. Controls reaching to x = 1000 in
// a client 640 wide allow 0 to 360, so a request for 500 gives 360 and one for -20 gives 0.
void Form::setScrollPosition(int left, int top) {
    int extentWidth = 0;
    int extentHeight = 0;
    for (const auto& control : controls_) {
        // Positions of nested controls are relative to their parent, so only visible top-level
        // controls can be measured against the client area directly.
        if (control->parent() != nullptr || !control->visible()) continue;
        extentWidth = std::max(extentWidth, control->left() + control->width());
        extentHeight = std::max(extentHeight, control->top() + control->height());
    }
    // The inner max keeps the upper bound at 0 when the controls fit in the client. std::clamp is
    // undefined when its upper bound lies below the lower one.
    const int newLeft = std::clamp(left, 0, std::max(0, extentWidth - width_));
    const int newTop = std::clamp(top, 0, std::max(0, extentHeight - height_));
    if (newLeft == scrollLeft_ && newTop == scrollTop_) return;
    scrollLeft_ = newLeft;
    scrollTop_ = newTop;
    touch();
}

void Form::setMenu(std::string_view menuControl) {
    menu_.assign(menuControl);
    touch();
}

// Both checks come before anything is stored, so a refused control leaves the form as it was. The
// control goes into three places: controls_ owns it and keeps the order, byName_ owns the key, and
// controlIndex_ points at that key.
Control& Form::add(ControlKind kind, std::string name, Control* parent) {
    if (byName_.count(name) != 0) throw std::logic_error("control " + name + " exists twice in " + name_);
    if (parent != nullptr && &parent->form() != this)
        throw std::logic_error("control " + name + " placed in another form's control");
    // The name is copied here because it is still needed as the map key below. The control lives
    // on the heap, so &ref stays valid when controls_ grows.
    auto control = std::make_unique<Control>(*this, kind, name, parent);
    Control& ref = *control;
    const auto added = byName_.emplace(std::move(name), &ref).first;
    // The index keeps the address of the map's own key, which std::unordered_map does not move on
    // a rehash. Passing the local name instead would leave a dangling pointer.
    controlIndex_.add(added->first, &ref);
    controls_.push_back(std::move(control));
    touch();
    return ref;
}

Control* Form::find(std::string_view name) const {
    return controlIndex_.find(name);
}

Control& Form::control(std::string_view name) const {
    Control* found = find(name);
    if (found == nullptr) throw std::out_of_range("no control " + std::string(name) + " in " + name_);
    return *found;
}

// A null parent selects the top-level controls. Only direct children are returned, in creation
// order and so from bottom to top of the stack.
std::vector<Control*> Form::children(const Control* parent) const {
    std::vector<Control*> result;
    for (const auto& c : controls_)
        if (c->parent() == parent) result.push_back(c.get());
    return result;
}

bool Form::showing(const Control& control) const {
    for (const Control* c = &control; c != nullptr; c = c->parent())
        if (!c->visible()) return false;
    return true;
}

// Sums the offsets up the parent chain: a control at 10 inside a panel at 100 gives 110. The
// scroll position is not subtracted.
int Form::absoluteLeft(const Control& control) const {
    int x = 0;
    for (const Control* c = &control; c != nullptr; c = c->parent())
        x += c->left();
    return x;
}

int Form::absoluteTop(const Control& control) const {
    int y = 0;
    for (const Control* c = &control; c != nullptr; c = c->parent())
        y += c->top();
    return y;
}

void Form::setCheckedAndClick(Control& box, bool value) {
    if (box.setChecked(value)) fire(&box, Event::Click);
}

// The common end of the four public registration methods. Exactly one of run and plain is filled,
// and kind tells call() which; a kind that does not match would invoke an empty std::function.
void Form::addOperationEntry(std::string name, OperationKind kind, std::string description,
                             std::function<void(EventArgs&)> run, std::function<void()> plain) {
    if (operations_.count(name) != 0)
        throw std::logic_error("operation " + name + " exists twice in " + name_);
    if (description.empty() || description.find_first_of("\r\n") != std::string::npos)
        throw std::logic_error("operation " + name + " in " + name_ + " needs a one-line description");
    const auto added = operations_
                           .emplace(std::move(name),
                                    Operation{kind, std::move(description), std::move(run), std::move(plain)})
                           .first;
    // Both addresses point into the map's entry, so operations_ must never erase an entry while
    // the index exists.
    operationIndex_.add(added->first, &added->second);
}

void Form::addOperation(std::string name, std::string description, std::function<void()> operation) {
    addOperationEntry(std::move(name), OperationKind::Plain, std::move(description), {},
                      std::move(operation));
}

void Form::addMouseOperation(std::string name, std::string description,
                             std::function<void(const MouseArgs&)> operation) {
    addOperationEntry(std::move(name), OperationKind::Mouse, std::move(description),
                      [op = std::move(operation)](EventArgs& args) { op(args.mouse); });
}

void Form::addKeyOperation(std::string name, std::string description,
                           std::function<void(char& key)> operation) {
    addOperationEntry(std::move(name), OperationKind::Key, std::move(description),
                      [op = std::move(operation)](EventArgs& args) { op(args.key); });
}

// The wrapper passes args.canClose by reference, so what the operation writes there is what
// close() reads after firing the query.
void Form::addCloseQuery(std::string name, std::string description,
                         std::function<void(bool& canClose, CloseRequest request)> operation) {
    addOperationEntry(std::move(name), OperationKind::CloseQuery, std::move(description),
                      [op = std::move(operation)](EventArgs& args) { op(args.canClose, args.closeRequest); });
}

bool Form::hasOperation(std::string_view name) const {
    return operationIndex_.find(name) != nullptr;
}

// For callers without an event. The arguments are a default set dropped afterwards, so anything
// the operation writes into them is lost.
void Form::call(std::string_view name) {
    EventArgs args;
    call(name, args);
}

void Form::call(std::string_view name, EventArgs& args) {
    const Operation* operation = operationIndex_.find(name);
    if (operation == nullptr) throw std::out_of_range("no operation " + std::string(name) + " in " + name_);
    // Run in place: an operation is never replaced or removed once
    // registered, and the map's entries keep their place when it grows (an
    // operation registered while another runs), so the function outlives
    // its run, re-entrant calls included.
    if (operation->kind == OperationKind::Plain)
        operation->plain();
    else
        operation->run(args);
}

std::vector<OperationInfo> Form::operations() const {
    std::vector<OperationInfo> list;
    for (const auto& [name, op] : operations_)
        list.push_back({name, op.kind, op.description});
    // The hash map has no useful order, so the list is sorted here to come out the same each time.
    std::sort(list.begin(), list.end(),
              [](const OperationInfo& a, const OperationInfo& b) { return NameLess{}(a.name, b.name); });
    return list;
}

// Builds the name by which an event finds its handler: control "ok1" with a click gives
// "ok1Click". The form itself uses the fixed word "Form", not its own name, as in "FormActivate".
std::string Form::bindingKey(const Control* control, Event event) {
    return (control == nullptr ? std::string("Form") : control->name()) + std::string(eventSuffix(event));
}

// Each event has one binding, and a later call replaces the earlier one. The operation's name is
// not checked here, so it may be registered afterwards.
void Form::bindEvent(const Control* control, Event event, std::string operation) {
    bindings_[bindingKey(control, event)] = std::move(operation);
}

std::optional<std::string> Form::handlerFor(const Control* control, Event event) const {
    const std::string key = bindingKey(control, event);
    const auto bound = bindings_.find(key);
    // A bound operation is the handler even when it does not exist: running
    // it then fails as a programming error, inside the dispatcher.
    if (bound != bindings_.end()) {
        // Returns the spelling the operation was registered with where it exists, otherwise the
        // bound text, which then shows up in the error from call().
        const auto op = operations_.find(bound->second);
        return op == operations_.end() ? bound->second : op->first;
    }
    const auto op = operations_.find(key);
    if (op == operations_.end()) return std::nullopt;
    return op->first;
}

bool Form::fire(const Control* control, Event event, EventArgs& args) {
    // The handler's name is held as a copy, so it stays valid even if the operation rebinds this
    // event while it runs.
    const std::optional<std::string> handler = handlerFor(control, event);
    if (!handler) return false;
    call(*handler, args);
    return true;
}

bool Form::fire(const Control* control, Event event) {
    EventArgs args;
    return fire(control, event, args);
}

void Form::addState(std::string name, std::function<std::string()> get,
                    std::function<void(std::string_view)> set) {
    if (states_.count(name) != 0) throw std::logic_error("state value " + name + " exists twice in " + name_);
    states_.emplace(std::move(name), StateValue{std::move(get), std::move(set)});
}

bool Form::hasState(std::string_view name) const {
    return states_.find(name) != states_.end();
}

// nullopt means there is no such value; an existing value that is empty comes back as an empty
// string. The getter runs at each call, so nothing is cached.
std::optional<std::string> Form::state(std::string_view name) const {
    const auto it = states_.find(name);
    if (it == states_.end()) return std::nullopt;
    return it->second.get();
}

void Form::setState(std::string_view name, std::string_view value) {
    const auto it = states_.find(name);
    if (it == states_.end()) throw std::out_of_range("no state value " + std::string(name) + " in " + name_);
    // A state added without a setter holds an empty std::function, which marks it as read-only.
    if (!it->second.set) throw std::out_of_range("state value " + std::string(name) + " is read-only");
    it->second.set(value);
    // Reached only when the setter returned normally; a setter that throws skips this touch().
    touch();
}

std::vector<std::string> Form::stateNames() const {
    std::vector<std::string> names;
    for (const auto& entry : states_)
        names.push_back(entry.first);
    std::sort(names.begin(), names.end(), NameLess{});
    return names;
}

void Form::setModalResult(int value) {
    if (modalResult_ == value) return;
    modalResult_ = value;
    touch();
}

int Form::showModal() {
    modal_ = true;
    // Cleared before the loop starts, since a result left from an earlier showing would count as
    // an answer already given.
    modalResult_ = mrNone;
    show();
    if (FormHost* host = program_->host())
        host->runModal(*this);
    else
        modalResult_ = mrCancel;
    // The loop may also end because the form was hidden with no result set. Callers therefore
    // never receive mrNone.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    // modal_ has to stay true for the whole loop, because close() uses it to choose between
    // setting a result and hiding the form.
    modal_ = false;
    hide();
    touch();
    return modalResult_;
}

// The query runs first and can stop everything; the Close handler runs only once closing is
// agreed.
bool Form::close(CloseRequest request) {
    EventArgs query;
    query.closeRequest = request;
    fire(nullptr, Event::CloseQuery, query);
    if (!query.canClose) return false;
    fire(nullptr, Event::Close);
    if (modal_) {
        // Tested after the Close handler has run, so a result set there or earlier, such as by an
        // OK button, is kept.
        if (modalResult_ == mrNone) setModalResult(mrCancel);
        // Hiding is left to showModal() once its loop ends. Returning here also means that a main
        // form shown modally does not end the program.
        return true;
    }
    hide();
    if (&program_->mainForm() == this) program_->terminate();
    return true;
}

void Form::repaint() {
    if (FormHost* host = program_->host()) host->repaint(*this);
}

} // namespace vallorn::forms

// SPDX-License-Identifier: GPL-2.0-or-later
// Reading and setting the values scripts reach.
#include "forms/script_values.h"

#include "forms/control_kinds.h"

#include "text/cp1252.h"
#include "text/delphi.h"

#include <stdexcept>

namespace vallorn::forms {
namespace {
// Turns script target names into values to print or compare, and texts into control states.
// readTarget splits a name at its dots, finds the form and control and picks the content, property
// or document reader for it; the answer is a TargetValue. setControlValue, guided by the control's
// traits, and selectItem go the other way. Values are CP1252 but error messages are UTF-8, so
// names and values are converted when they are put into a message. What is unknown or does not fit
// is thrown as std::invalid_argument.
std::string flag(bool value) {
    return value ? "1" : "0";
}

std::string colourText(std::uint32_t colour) {
    return colour == kDefaultColor ? std::string("default") : text::intToStr(colour);
}

// Empty parts are kept: "a..b" gives three parts and an empty target gives one empty part. The
// callers can therefore judge the form of a target by the number of parts alone.
std::vector<std::string> splitDots(std::string_view target) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = target.find('.', start);
        parts.emplace_back(target.substr(start, dot == std::string_view::npos ? target.npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

[[noreturn]] void unknown(std::string_view what, std::string_view name) {
    throw std::invalid_argument(std::string(what) + " '" + text::cp1252ToUtf8(name) + "' unbekannt");
}

TargetValue single(std::string value) {
    return {false, {std::move(value)}};
}

// Gives what the control shows, in a layout that scripts compare with. A list with items Axt and
// Bogen, the second selected, reads "0: Axt" and "1: Bogen *"; a grid row reads "a | b". Changing
// these separators changes what existing expects must contain. Only the Text kind leaves the
// switch and gives a single value.
TargetValue controlContent(const Control& c) {
    TargetValue value{true, {}};
    switch (traitsOf(c).content) {
    case Content::Lines:
        value.lines = c.lines().lines().toVector();
        return value;
    case Content::Items:
        for (int i = 0; i < c.itemCount(); ++i)
            value.lines.push_back(text::intToStr(i) + ": " + c.item(i) + (c.selected(i) ? " *" : ""));
        return value;
    case Content::Cells:
        for (int r = 0; r < c.rowCount(); ++r) {
            std::string row;
            for (int col = 0; col < c.colCount(); ++col)
                row += (col > 0 ? " | " : "") + c.cell(col, r);
            value.lines.push_back(row);
        }
        return value;
    case Content::Text:
        break;
    }
    return single(c.text());
}

// The property name is compared in lower case, so scripts may write it in either case. An unknown
// name throws here, unlike in formProperty, because no other meaning is left to try for a
// three-part target.
TargetValue controlProperty(const Control& c, std::string_view property) {
    const std::string p = text::lowerAscii(property);
    if (p == "visible") return single(flag(c.visible()));
    if (p == "enabled") return single(flag(c.enabled()));
    if (p == "checked") return single(flag(c.checked()));
    if (p == "left") return single(text::intToStr(c.left()));
    if (p == "top") return single(text::intToStr(c.top()));
    if (p == "width") return single(text::intToStr(c.width()));
    if (p == "height") return single(text::intToStr(c.height()));
    if (p == "position") return single(text::intToStr(c.position()));
    if (p == "min") return single(text::intToStr(c.min()));
    if (p == "max") return single(text::intToStr(c.max()));
    // A control whose script value is the active page answers with that page, the same number that
    // setControlValue sets for it.
    if (p == "itemindex")
        return single(
            text::intToStr(traitsOf(c).value == ScriptValue::ActivePage ? c.activePage() : c.itemIndex()));
    if (p == "color") return single(colourText(c.color()));
    if (p == "caption" || p == "text") return single(c.text());
    // Counts whatever controlContent lists: lines for a memo, rows for a grid, items otherwise.
    // For a Text control this is the item count too, not the number of text lines.
    if (p == "count") {
        switch (traitsOf(c).content) {
        case Content::Lines:
            return single(text::intToStr(c.lineCount()));
        case Content::Cells:
            return single(text::intToStr(c.rowCount()));
        case Content::Items:
        case Content::Text:
            break;
        }
        return single(text::intToStr(c.itemCount()));
    }
    // Only the file name is given, without its folder, so the result does not depend on where the
    // data is installed.
    if (p == "picture") return single(text::utf8ToCp1252(c.pictureFile().filename().string()));
    if (p == "interval") return single(text::intToStr(c.interval()));
    if (p == "shortcut") return single(c.shortcut());
    unknown("Eigenschaft", property);
}

const char* borderName(BorderStyle style) {
    switch (style) {
    case BorderStyle::None:
        return "none";
    case BorderStyle::Single:
        return "single";
    case BorderStyle::Sizeable:
        return "sizeable";
    case BorderStyle::Dialog:
        return "dialog";
    case BorderStyle::ToolWindow:
        return "toolwindow";
    }
    return "";
}

const char* windowStateName(WindowState state) {
    switch (state) {
    case WindowState::Normal:
        return "normal";
    case WindowState::Minimized:
        return "minimized";
    case WindowState::Maximized:
        return "maximized";
    case WindowState::FullScreen:
        return "fullscreen";
    }
    return "";
}

// An unknown name gives no value instead of an exception, so that readTarget can report the whole
// target and not only its last part.
std::optional<TargetValue> formProperty(const Form& form, std::string_view property) {
    const std::string p = text::lowerAscii(property);
    if (p == "caption") return single(form.caption());
    if (p == "visible") return single(flag(form.visible()));
    if (p == "left") return single(text::intToStr(form.left()));
    if (p == "top") return single(text::intToStr(form.top()));
    if (p == "width") return single(text::intToStr(form.width()));
    if (p == "height") return single(text::intToStr(form.height()));
    if (p == "scrollleft") return single(text::intToStr(form.scrollLeft()));
    if (p == "scrolltop") return single(text::intToStr(form.scrollTop()));
    if (p == "color") return single(colourText(form.color()));
    if (p == "borderstyle") return single(borderName(form.borderStyle()));
    if (p == "windowstate") return single(windowStateName(form.windowState()));
    if (p == "modalresult") return single(text::intToStr(form.modalResult()));
    return std::nullopt;
}

// Without a section the whole document is given. With one, the lines run from the position
// FindSection returns up to and including the first "##", or to the end of the document when no
// "##" follows.
TargetValue documentValue(const Program& program, const std::optional<std::string>& section) {
    const LevelDocument* doc = program.document();
    if (doc == nullptr) throw std::invalid_argument("das Programm hat kein Level-Dokument");
    TargetValue value{true, {}};
    if (!section) {
        value.lines = doc->lines().toVector();
        return value;
    }
    for (int i = doc->FindSection(*section); i < doc->Count(); ++i) {
        value.lines.push_back(doc->Get(i));
        if (doc->Get(i) == "##") break;
    }
    return value;
}

// The range is checked on the 64-bit number before the cast: 3000000000 is refused and does not
// turn into a negative int.
int parseNumber(std::string_view value) {
    std::int64_t number = 0;
    if (!text::tryStrToInt(value, number) || number < INT32_MIN || number > INT32_MAX)
        throw std::invalid_argument("'" + text::cp1252ToUtf8(value) + "' ist keine Zahl");
    return static_cast<int>(number);
}

// Only the exact texts "1" and "0" pass; "01" or "true" is refused.
bool parseFlag(std::string_view value) {
    if (value == "1") return true;
    if (value == "0") return false;
    throw std::invalid_argument("'" + text::cp1252ToUtf8(value) + "' ist nicht 1 oder 0");
}
} // namespace

// Lines a and b give "a|b", and no lines give an empty text. A "|" inside a line is not escaped,
// so the single line "a|b" compares equal to those two lines.
std::string TargetValue::joined() const {
    std::string all;
    for (std::size_t i = 0; i < lines.size(); ++i)
        all += (i > 0 ? "|" : "") + lines[i];
    return all;
}

Form& resolveForm(const Program& program, std::string_view formName) {
    Form* form = program.findForm(formName);
    if (form == nullptr) unknown("Formular", formName);
    return *form;
}

// Exactly one dot is required, so a target with a property, such as "fmain.ok1.visible", is
// refused here although readTarget accepts it.
Control& resolveControl(const Program& program, std::string_view target) {
    const std::vector<std::string> parts = splitDots(target);
    if (parts.size() != 2)
        throw std::invalid_argument("FORMULAR.STEUERELEMENT erwartet: " + text::cp1252ToUtf8(target));
    Control* control = resolveForm(program, parts[0]).find(parts[1]);
    if (control == nullptr) unknown("Steuerelement", target);
    return *control;
}

// The order of the lookups decides when names clash: for a two-part target a control wins over a
// form state, and a state over a form property. A control called "caption" would hide the form's
// own caption. "doc" is tested first and in this exact spelling, and only there is the section
// used.
TargetValue readTarget(const Program& program, std::string_view target,
                       const std::optional<std::string>& section) {
    if (target == "doc") return documentValue(program, section);
    const std::vector<std::string> parts = splitDots(target);
    if (parts.size() < 2 || parts.size() > 3) unknown("Ziel", target);
    const Form& form = resolveForm(program, parts[0]);
    const Control* control = form.find(parts[1]);
    if (parts.size() == 3) {
        if (control == nullptr) unknown("Steuerelement", parts[0] + "." + parts[1]);
        return controlProperty(*control, parts[2]);
    }
    if (control != nullptr) return controlContent(*control);
    if (const std::optional<std::string> state = form.state(parts[1])) return single(*state);
    if (std::optional<TargetValue> property = formProperty(form, parts[1])) return *property;
    unknown("Ziel", target);
}

// Flags and numbers are parsed before the control is touched, so a text that is not a number or
// flag leaves it unchanged.
void setControlValue(Control& c, std::string_view value) {
    switch (traitsOf(c).value) {
    case ScriptValue::Checked:
        c.setChecked(parseFlag(value));
        return;
    case ScriptValue::Position:
        c.setPosition(parseNumber(value));
        return;
    case ScriptValue::ActivePage:
        c.setActivePage(parseNumber(value));
        // The page is read back after it was set: if the control did not take the number, there is
        // no such page.
        if (c.activePage() != parseNumber(value))
            throw std::invalid_argument("keine Seite " + text::cp1252ToUtf8(value));
        return;
    case ScriptValue::ItemIndex: {
        const int index = parseNumber(value);
        // -1 is allowed and means no item is chosen. A list of three items accepts -1 to 2.
        if (index < -1 || index >= c.itemCount())
            throw std::invalid_argument("Index " + text::intToStr(index) +
                                        " au\xC3\x9F"
                                        "erhalb der Liste");
        c.setItemIndex(index);
        return;
    }
    case ScriptValue::FileName:
        c.chooseFile(value);
        // An empty name may leave the list without a chosen file; any other name must end up as a
        // list entry.
        if (c.itemIndex() < 0 && !value.empty())
            throw std::invalid_argument("Datei '" + text::cp1252ToUtf8(value) + "' nicht in der Liste");
        return;
    case ScriptValue::Text:
        c.setText(value);
        return;
    }
}

void selectItem(Control& c, std::string_view itemText) {
    int index = c.indexOfItem(itemText);
    // "#N" names item N when no item has that text, so the second of two
    // equal items can be chosen.
    if (index < 0 && itemText.size() > 1 && itemText.size() < 6 && itemText[0] == '#' &&
        itemText.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        const int n = std::stoi(std::string(itemText.substr(1)));
        if (n < c.itemCount()) index = n;
    }
    if (index < 0)
        throw std::invalid_argument("Eintrag '" + text::cp1252ToUtf8(itemText) + "' nicht in der Liste");
    // In a multi-selection list, selecting the same item twice removes it again.
    if (c.multiSelect())
        c.setSelected(index, !c.selected(index));
    else
        c.setItemIndex(index);
}

} // namespace vallorn::forms

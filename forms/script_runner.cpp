// SPDX-License-Identifier: GPL-2.0-or-later
// Running scenario scripts against a program.
#include "forms/script_runner.h"

#include "forms/script_tokens.h"
#include "forms/script_values.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vallorn::forms {
namespace {
// The scripted clock advances by one interval of the game's timers per "timer".
constexpr int kTimerStepMilliseconds = 500;
// Scripts are UTF-8 while the program's texts are CP1252, so values are converted on the way in
// here and on the way out by utf8 below. Comparing or storing an unconverted token would go wrong
// at the first umlaut.
std::string cp(std::string_view utf8) {
    return text::utf8ToCp1252(utf8);
}
std::string utf8(std::string_view cp1252) {
    return text::cp1252ToUtf8(cp1252);
}

// The loop runs one step past the end to catch a last line without a newline. Empty lines in the
// middle are kept, since the index of a line gives its number in messages; only an empty rest
// after the final newline is dropped. "a\r\nb\n" gives "a" and "b".
std::vector<std::string> splitLines(std::string_view script) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= script.size(); ++i) {
        if (i == script.size() || script[i] == '\n') {
            std::string line(script.substr(start, i - start));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (i < script.size() || !line.empty()) lines.push_back(std::move(line));
            start = i + 1;
        }
    }
    return lines;
}

// The exception becomes a usage failure with status 2 in execute. The second argument names the
// value in the message, as in "Breite 'x' ist keine Zahl".
std::int64_t number(const std::string& token, const char* what) {
    std::int64_t value = 0;
    if (!text::tryStrToInt(token, value))
        throw std::invalid_argument(std::string(what) + " '" + token + "' ist keine Zahl");
    return value;
}

// A single value stands on the target's line, and a value without lines prints as an empty text. A
// multi-line value starts below its heading, each line indented by two spaces.
void printValue(std::ostream& out, std::string_view target, const TargetValue& value) {
    if (!value.multiLine) {
        out << target << ": " << platform::printableText(value.lines.empty() ? "" : value.lines.front())
            << '\n';
        return;
    }
    out << target << ":\n";
    for (const std::string& line : value.lines)
        out << "  " << utf8(line) << '\n';
}
} // namespace

// Both streams are kept, not copied, so they must outlive the runner. The platform gets the same
// output stream that print and expect write to.
ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& diagnostics, ProgramFactories factories,
                           PictureSaver savePicture)
    : out_(out), diagnostics_(diagnostics), factories_(std::move(factories)),
      savePicture_(std::move(savePicture)), platform_(out) {}

ScriptRunner::~ScriptRunner() {
    // A script may end or fail without "close". The program then still holds a plain pointer to
    // this runner as its host, which must be cleared before the runner's members go away.
    if (program_) program_->setHost(nullptr);
}

int ScriptRunner::runFile(const std::filesystem::path& file) {
    // Binary mode hands the bytes over unchanged on every system; splitLines removes the carriage
    // returns itself. An empty file is a valid script and ends with status 0.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        diagnostics_ << file.string() << ": Skript nicht lesbar\n";
        return 2;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return run(content.str(), file.string());
}

// Runs the lines from the top and turns whatever stops them into an exit status: 0 at the end, the
// status carried by a Failure or ScriptStop, and 2 for other exceptions. The program is not reset
// here, so one left open by an earlier run is still there.
int ScriptRunner::run(std::string_view script, std::string_view name) {
    lines_ = splitLines(script);
    name_.assign(name);
    next_ = 0;
    // Output is flushed first so that it appears ahead of the message. Line numbers count from 1,
    // so index 0 is reported as 1. An empty message prints nothing, as after a failed expect,
    // which has already written its text.
    auto report = [&](int status, const std::string& message) {
        out_.flush();
        if (!message.empty()) diagnostics_ << name_ << ':' << current_ + 1 << ": " << message << '\n';
        return status;
    };
    try {
        while (next_ < lines_.size()) {
            // The cursor moves on before the line is executed, because the command may open a
            // modal form, and runModal then continues from next_. Moving it afterwards would run
            // the same line again inside the dialog.
            current_ = next_++;
            if (isScriptCommentOrBlank(lines_[current_])) continue;
            execute(splitScriptLine(lines_[current_]));
        }
    } catch (const Failure& failure) {
        return report(failure.exitStatus, failure.message);
    } catch (const platform::ScriptStop& stop) {
        return report(stop.exitStatus, stop.message);
    } catch (const std::exception& error) {
        return report(2, error.what());
    }
    out_.flush();
    return 0;
}

Program& ScriptRunner::program() const {
    // Commands reach the program through this check, so one that comes before "program" ends as a
    // script error instead of using a null pointer.
    if (!program_) throw Failure{2, "zuerst 'program vallorn' oder 'program konstrukt'"};
    return *program_;
}

// The token limits include the command word itself: "close" with 1 to 2 takes at most one
// argument, and SIZE_MAX means no upper limit. A handler may index its tokens up to the minimum
// without checking, so lowering a minimum here means changing the handler too.
const std::vector<ScriptCommand>& ScriptRunner::commands() {
    // Some texts are split after an escape such as \x9F because a hex escape takes in every hex
    // digit that follows; an "e" or "c" right behind it would become part of the number.
    static const std::vector<ScriptCommand> table{
        {"program", 2, SIZE_MAX, "program vallorn|konstrukt [ARGUMENT...]",
         "das Programm mit seinen Argumenten starten", &ScriptRunner::commandProgram},
        {"close", 1, 2, "close [FORMULAR]",
         "das Programm beenden oder ein Fenster schlie\xC3\x9F"
         "en",
         &ScriptRunner::commandClose},
        {"resize", 4, 4, "resize FORMULAR BREITE H\xC3\x96HE",
         "die Fenstergr\xC3\xB6\xC3\x9F"
         "e setzen",
         &ScriptRunner::commandResize},
        {"screen", 3, 3, "screen BREITE H\xC3\x96HE",
         "die Bildschirmgr\xC3\xB6\xC3\x9F"
         "e setzen (vor program)",
         &ScriptRunner::commandScreen},
        {"activate", 1, 1, "activate", "das Hauptfenster aktivieren", &ScriptRunner::commandActivate},
        {"call", 2, 2, "call FORMULAR.OPERATION", "eine Operation ausf\xC3\xBChren",
         &ScriptRunner::commandCall},
        {"set", 3, 3, "set FORMULAR.STEUERELEMENT WERT",
         "einen Wert setzen, ohne ein Ereignis auszul\xC3\xB6sen", &ScriptRunner::commandSet},
        {"select", 3, 3, "select FORMULAR.STEUERELEMENT TEXT", "einen Listeneintrag w\xC3\xA4hlen",
         &ScriptRunner::commandSelect},
        {"mouse", 5, 10,
         "mouse FORMULAR[.STEUERELEMENT] down|up|move|click|dblclick X Y [left] [right] [middle] [ctrl] "
         "[shift]",
         "ein Mausereignis", &ScriptRunner::commandMouse},
        {"answer", 2, SIZE_MAX, "answer WERT...",
         "Antworten f\xC3\xBCr die n\xC3\xA4"
         "chsten Dialoge",
         &ScriptRunner::commandAnswer},
        {"timer", 1, 1, "timer", "500 ms vergehen, jeder Timer feuert einmal", &ScriptRunner::commandTimer},
        {"today", 2, 2, "today TEXT", "das Datum setzen", &ScriptRunner::commandToday},
        {"seed", 2, 2, "seed N", "die Zufallszahlen starten", &ScriptRunner::commandSeed},
        {"diskfree", 2, 2, "diskfree BYTES", "den freien Speicherplatz setzen",
         &ScriptRunner::commandDiskFree},
        {"print", 2, 3, "print ZIEL  oder  print doc \"[abschnitt]\"", "einen Wert ausgeben",
         &ScriptRunner::commandPrint},
        {"expect", 3, 4, "expect ZIEL TEXT  oder  expect doc \"[abschnitt]\" TEXT",
         "einen Wert vergleichen (sonst Status 1)", &ScriptRunner::commandExpect},
        {"save", 3, 3, "save FORMULAR.STEUERELEMENT DATEI", "ein Bild als PNG oder BMP speichern",
         &ScriptRunner::commandSave},
    };
    return table;
}

// Expects at least one token; the callers skip blank and comment lines first. Command names must
// match exactly, including case.
void ScriptRunner::execute(const std::vector<std::string>& tokens) {
    const std::string& command = tokens.front();
    for (const ScriptCommand& entry : commands()) {
        if (entry.name != command) continue;
        if (tokens.size() < entry.minTokens || tokens.size() > entry.maxTokens)
            throw Failure{2, "Aufruf: " + std::string(entry.usage)};
        try {
            // A bad number or an unknown name in an argument is the script's mistake and ends with
            // status 2. Other exceptions, among them a Failure from a nested modal loop, pass
            // through unchanged.
            return (this->*entry.handler)(tokens);
        } catch (const std::invalid_argument& error) {
            throw Failure{2, error.what()};
        } catch (const std::out_of_range& error) {
            throw Failure{2, error.what()};
        }
    }
    throw Failure{2, "unbekannter Befehl '" + command + "'"};
}

// One line can queue several answers; they are queued from left to right.
void ScriptRunner::commandAnswer(const std::vector<std::string>& tokens) {
    for (std::size_t i = 1; i < tokens.size(); ++i)
        platform_.queueAnswer(cp(tokens[i]));
}

void ScriptRunner::commandToday(const std::vector<std::string>& tokens) {
    platform_.setToday(cp(tokens[1]));
}

void ScriptRunner::commandSeed(const std::vector<std::string>& tokens) {
    // The cast keeps the low 32 bits, so -1 seeds with 4294967295 and 4294967296 seeds with 0.
    platform_.randomSeed(static_cast<std::uint32_t>(number(tokens[1], "Startwert")));
}

void ScriptRunner::commandDiskFree(const std::vector<std::string>& tokens) {
    const std::int64_t bytes = number(tokens[1], "Speicherplatz");
    // Tested before the cast to unsigned, which would turn -1 into 18446744073709551615 free
    // bytes.
    if (bytes < 0) throw std::invalid_argument("Speicherplatz kann nicht negativ sein");
    platform_.setFreeDiskSpace(static_cast<std::uint64_t>(bytes));
}

void ScriptRunner::commandScreen(const std::vector<std::string>& tokens) {
    const std::int64_t w = number(tokens[1], "Breite"), h = number(tokens[2], "H\xC3\xB6he");
    // Checked while still 64 bits wide, so that a huge number cannot wrap into a plausible int
    // below.
    if (w < 1 || h < 1 || w > 100000 || h > 100000)
        throw std::invalid_argument("Bildschirmgr\xC3\xB6\xC3\x9F"
                                    "e ung\xC3\xBCltig");
    platform_.setScreenSize({static_cast<int>(w), static_cast<int>(h)});
}

void ScriptRunner::commandResize(const std::vector<std::string>& tokens) {
    const std::int64_t w = number(tokens[2], "Breite"), h = number(tokens[3], "H\xC3\xB6he");
    // The same limits as for the screen, again tested before narrowing. A size equal to the
    // present one passes but fires no Resize event.
    if (w < 1 || h < 1 || w > 100000 || h > 100000)
        throw std::invalid_argument("Fenstergr\xC3\xB6\xC3\x9F"
                                    "e ung\xC3\xBCltig");
    program().resize(resolveForm(program(), tokens[1]), static_cast<int>(w), static_cast<int>(h));
}

void ScriptRunner::commandActivate(const std::vector<std::string>&) {
    // The returned bool is dropped, as in the other input commands: an error inside an operation
    // is the dispatcher's to report.
    program().activate();
}

void ScriptRunner::commandTimer(const std::vector<std::string>&) {
    // The timers of the game fire every 500 ms; the scripted clock goes with them.
    platform_.sleepMilliseconds(kTimerStepMilliseconds);
    program().fireTimers();
}

void ScriptRunner::commandProgram(const std::vector<std::string>& tokens) {
    // Only one program at a time; commandClose empties the pointer, after which another can be
    // started.
    if (program_) throw Failure{2, "das Programm l\xC3\xA4uft schon"};
    const auto factory = factories_.find(tokens[1]);
    if (factory == factories_.end()) throw Failure{2, "unbekanntes Programm '" + tokens[1] + "'"};
    // Arguments stay in the host's encoding: they are paths, as on a real command line.
    std::vector<std::string> args(tokens.begin() + 2, tokens.end());
    // Arguments start at the third token: "program vallorn a b" passes a and b. A
    // std::logic_error, such as the one for two forms of the same name, is a fault of the program
    // and gets the internal error status. It must be caught before std::exception, its base class,
    // which would otherwise take it as status 2.
    try {
        program_ = factory->second(std::move(args), platform_);
    } catch (const std::logic_error& error) {
        throw Failure{platform::kInternalErrorStatus, std::string("Interner Fehler: ") + error.what()};
    } catch (const std::exception& error) {
        throw Failure{2, std::string("Programm nicht erstellt: ") + error.what()};
    }
    // Set only after construction, so host() is still null while the program's constructor creates
    // its forms.
    program_->setHost(this);
}

void ScriptRunner::commandClose(const std::vector<std::string>& tokens) {
    // Called only for its check: without a program it throws, so the direct uses of program_ below
    // are never null.
    program();
    if (tokens.size() == 2) {
        // The player closes the form's window from its frame.
        program().requestClose(resolveForm(program(), tokens[1]));
        return;
    }
    // The modal loop of an open dialog still runs on the program's forms.
    if (modalDepth_ > 0) throw Failure{2, "ein modales Fenster ist noch offen"};
    // The host is detached first, so that forms being destroyed find no runner to call back.
    program_->setHost(nullptr);
    program_.reset();
}

void ScriptRunner::commandCall(const std::vector<std::string>& tokens) {
    // Split at the first dot; everything behind it is the operation's name, so "A.B.C" asks form A
    // for "B.C".
    const std::size_t dot = tokens[1].find('.');
    if (dot == std::string::npos) throw Failure{2, "FORMULAR.OPERATION erwartet"};
    Form& form = resolveForm(program(), tokens[1].substr(0, dot));
    const std::string operation = tokens[1].substr(dot + 1);
    // A name the script got wrong is the script's mistake, not the program's.
    if (!form.hasOperation(operation)) throw Failure{2, "Operation '" + tokens[1] + "' unbekannt"};
    program().runOperation(form, operation);
}

void ScriptRunner::commandSet(const std::vector<std::string>& tokens) {
    const std::string value = cp(tokens[2]);
    const std::size_t dot = tokens[1].find('.');
    if (dot != std::string::npos) {
        Form& form = resolveForm(program(), tokens[1].substr(0, dot));
        const std::string name = tokens[1].substr(dot + 1);
        // A control takes precedence over a state value of the same name. If the name is neither,
        // or there is no dot, resolveControl below has to deal with it.
        if (form.find(name) == nullptr && form.hasState(name)) {
            // A state value's own conversion error is the script's mistake here.
            try {
                form.setState(name, value);
            } catch (const VallornError& error) {
                // The message comes from the program in CP1252 and is converted for the
                // diagnostics.
                throw Failure{2, utf8(error.what())};
            }
            return;
        }
    }
    setControlValue(resolveControl(program(), tokens[1]), value);
}

void ScriptRunner::commandSelect(const std::vector<std::string>& tokens) {
    selectItem(resolveControl(program(), tokens[1]), cp(tokens[2]));
}

void ScriptRunner::commandMouse(const std::vector<std::string>& tokens) {
    const std::size_t dot = tokens[1].find('.');
    // Without a dot the position is npos, so substr returns the whole token as the form's name,
    // and the event goes to the form's client area.
    Form& form = resolveForm(program(), tokens[1].substr(0, dot));
    Control* control = dot == std::string::npos ? nullptr : &resolveControl(program(), tokens[1]);

    const std::map<std::string, MouseAction> actions{{"down", MouseAction::Down},
                                                     {"up", MouseAction::Up},
                                                     {"move", MouseAction::Move},
                                                     {"click", MouseAction::Click},
                                                     {"dblclick", MouseAction::DblClick}};
    const auto action = actions.find(tokens[2]);
    if (action == actions.end()) throw Failure{2, "unbekannte Mausaktion '" + tokens[2] + "'"};
    MouseArgs args;
    args.x = static_cast<int>(number(tokens[3], "X"));
    args.y = static_cast<int>(number(tokens[4], "Y"));
    // A button word sets both its held flag and the pressed button. With several, all are held but
    // the last one counts as pressed: "left right" holds both and presses the right.
    for (std::size_t i = 5; i < tokens.size(); ++i) {
        const std::string& key = tokens[i];
        if (key == "left")
            args.left = true, args.button = MouseButton::Left;
        else if (key == "right")
            args.right = true, args.button = MouseButton::Right;
        else if (key == "middle")
            args.middle = true, args.button = MouseButton::Middle;
        else if (key == "ctrl")
            args.ctrl = true;
        else if (key == "shift")
            args.shift = true;
        else
            throw Failure{2, "unbekannte Taste '" + key + "'"};
    }
    const bool pressesAButton = action->second != MouseAction::Move;
    // Leaving out the button means the left one, so "click 5 5" is a left click. With "ctrl" alone
    // it is still a left click.
    if (pressesAButton && args.button == MouseButton::None) args.left = true, args.button = MouseButton::Left;
    // Only a plain "up" is adjusted here; for click and dblclick, Program::mouse works out the
    // state after the release itself.
    if (action->second == MouseAction::Up) {
        // The released button is no longer held.
        if (args.button == MouseButton::Left) args.left = false;
        if (args.button == MouseButton::Right) args.right = false;
        if (args.button == MouseButton::Middle) args.middle = false;
    }
    // For a move the words mean held buttons only: "move 5 5 left" is a drag with left held and no
    // button pressed.
    if (action->second == MouseAction::Move) args.button = MouseButton::None;
    program().mouse(form, control, action->second, args);
}

void ScriptRunner::commandPrint(const std::vector<std::string>& tokens) {
    printOrExpect(tokens, false);
}

void ScriptRunner::commandExpect(const std::vector<std::string>& tokens) {
    printOrExpect(tokens, true);
}

void ScriptRunner::printOrExpect(const std::vector<std::string>& tokens, bool compare) {
    const std::string& target = tokens.size() > 1 ? tokens[1] : std::string();
    std::optional<std::string> section;
    std::string expected;
    if (compare) {
        // A fourth token means that a section stands between the target and the expected text, and
        // only doc has sections. For print the third token plays that part. The expected text is
        // the last token in both forms.
        if (tokens.size() == 4) {
            if (target != "doc") throw Failure{2, "Aufruf: expect ZIEL TEXT"};
            section = cp(tokens[2]);
        }
        expected = cp(tokens.back());
    } else {
        if (tokens.size() == 3) {
            if (target != "doc") throw Failure{2, "Aufruf: print ZIEL"};
            section = cp(tokens[2]);
        }
    }
    const TargetValue value = readTarget(program(), target, section);
    // The section is shown in UTF-8 behind the target, so messages for different sections of doc
    // can be told apart.
    const std::string shown = section ? target + " " + utf8(*section) : target;
    if (!compare) return printValue(out_, shown, value);
    // An exact comparison in CP1252, with multi-line values joined into one text first; case and
    // spaces count.
    if (value.joined() == expected) return;
    out_ << "expect failed: " << shown << '\n'
         << "  expected: " << platform::printableText(expected) << '\n'
         << "  actual:   " << platform::printableText(value.joined()) << '\n';
    // Status 1 sets a failed expectation apart from a faulty script, which ends with 2. The
    // message is empty because the difference has just been written to the output.
    throw Failure{1, ""};
}

void ScriptRunner::commandSave(const std::vector<std::string>& tokens) {
    const Control& control = resolveControl(program(), tokens[1]);
    if (!control.picture()) throw Failure{2, tokens[1] + " hat kein Bild"};
    // The saver is optional: a runner built with an empty one can do everything except this
    // command.
    if (!savePicture_) throw Failure{2, "Bilder speichern ist hier nicht m\xC3\xB6glich"};
    try {
        savePicture_(control, std::filesystem::path(tokens[2]));
    } catch (const VallornError& error) {
        throw Failure{2, utf8(error.what())};
    }
}

void ScriptRunner::runModal(Form& form) {
    ++modalDepth_;
    // Lowers the depth again on every way out, including a Failure thrown from the loop. Otherwise
    // commandClose would go on believing that a dialog is open.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{modalDepth_};
    // The form is done when it is hidden or has a result, for instance after Program::click passes
    // on the result of a button.
    while (form.visible() && form.modalResult() == mrNone) {
        // Nothing more can close the dialog once the lines run out, so the script fails instead of
        // waiting forever.
        if (next_ >= lines_.size())
            throw Failure{2, "Skript endet, w\xC3\xA4hrend das modale Fenster " + form.name() + " offen ist"};
        // This also moves the line used in messages: an error raised after the dialog closes is
        // reported at the last line read here.
        current_ = next_++;
        if (isScriptCommentOrBlank(lines_[current_])) continue;
        execute(splitScriptLine(lines_[current_]));
    }
}

namespace {
// Walks the tree depth first; a null parent selects the top level. The indentation is four spaces
// plus two per level, so a control two levels down starts after eight.
void listControls(const Form& form, const Control* parent, int depth, std::ostream& out) {
    for (const Control* c : form.children(parent)) {
        out << std::string(static_cast<std::size_t>(4 + 2 * depth), ' ') << c->name() << ' '
            << kindName(c->kind());
        if (!c->caption().empty()) out << " \"" << utf8(c->caption()) << '"';
        out << '\n';
        listControls(form, c, depth + 1, out);
    }
}

const char* operationKindName(OperationKind kind) {
    // There is no default case, so compilers can warn when a new kind is missing; the return below
    // serves values outside the enumeration.
    switch (kind) {
    case OperationKind::Plain:
        return "";
    case OperationKind::Mouse:
        return " (mouse)";
    case OperationKind::Key:
        return " (key)";
    case OperationKind::CloseQuery:
        return " (close query)";
    }
    return "";
}
} // namespace

// Reads the program without running any operation. Forms appear in creation order, so the main
// window comes first; state values are listed by name only.
void listProgram(const Program& program, std::ostream& out) {
    out << "program " << program.name() << '\n';
    for (const auto& form : program.forms()) {
        out << "form " << form->name() << ' ' << form->className();
        if (!form->caption().empty()) out << " \"" << utf8(form->caption()) << '"';
        out << "\n  controls:\n";
        listControls(*form, nullptr, 0, out);
        out << "  operations:\n";
        for (const OperationInfo& op : form->operations())
            out << "    " << op.name << operationKindName(op.kind) << ": " << op.description << '\n';
        out << "  state values:\n";
        for (const std::string& name : form->stateNames())
            out << "    " << name << '\n';
    }
}

} // namespace vallorn::forms

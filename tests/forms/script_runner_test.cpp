// SPDX-License-Identifier: GPL-2.0-or-later
// The script runner against a small program of its own.
#include "forms/script_runner.h"
#include "forms/script_tokens.h"
#include "text/errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {
using namespace vallorn::forms;

// Runs short scripts against a toy program and compares the exit status, the output and the error
// stream. The fixture makes a new runner for each script, and the runner creates the toy through a
// factory when it meets a program line; the lines after it set values, run operations, answer
// dialogs and compare results. Status 0 means that the script ran through, 1 that an expect
// failed, 2 a mistake in the script or a missing answer, and kInternalErrorStatus a slip in the
// program. Further tests hold the command table against its rules and the documentation.
TEST(ScriptTokens, SplitsOnBlanksAndKeepsQuotedTexts) {
    const struct {
        const char* line;
        std::vector<std::string> tokens;
    } cases[] = {
        {"set  f.e\twert", {"set", "f.e", "wert"}},
        {"set f.e \"zwei Worte\"", {"set", "f.e", "zwei Worte"}},
        {R"(answer "sagt \"ja\"" "a\\b")", {"answer", "sagt \"ja\"", "a\\b"}},
        {"expect f.l \"\"", {"expect", "f.l", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitScriptLine(c.line), c.tokens) << c.line;
    // An open quote, and text directly after a closing one, are refused; the splitter does not
    // guess where the token ends.
    EXPECT_THROW(splitScriptLine("set f.e \"offen"), std::invalid_argument);
    EXPECT_THROW(splitScriptLine("set f.e \"a\"b"), std::invalid_argument);
    EXPECT_TRUE(isScriptCommentOrBlank("   # Kommentar"));
    EXPECT_TRUE(isScriptCommentOrBlank(" \t"));
    // A # starts a comment only when nothing but blanks comes before it.
    EXPECT_FALSE(isScriptCommentOrBlank("print x # kein Kommentar"));
}

// A form with a question, an input box, a failing operation and a modal dialog.
class Toy : public Program {
  public:
    Toy(std::vector<std::string> args, vallorn::platform::Platform& platform)
        : Program("toy", std::move(args), platform) {
        Form& main = createForm<Form>("main", "Tmain");
        Form& dialog = createForm<Form>("dialog", "Tdialog");
        main.add(ControlKind::Edit, "name").setText("Spieler 1");
        main.add(ControlKind::ListBox, "liste").setItems({"eins", "zwei", "drei"});
        main.add(ControlKind::CheckBox, "box");
        main.add(ControlKind::Label, "result");
        // The modal result alone closes the dialog on a click, so this button needs no operation.
        dialog.add(ControlKind::Button, "ok").setModalResult(mrOk);
        // The operations outlive this constructor. Capturing the local references is still valid,
        // because it refers to the forms and the platform themselves, which must exist as long as
        // the operations can run.
        main.addOperation("askClick", "test operation", [&main, &platform] {
            main.control("result").setCaption(platform.confirm("L\xF6schen?") ? "ja" : "nein");
        });
        main.addOperation("renameClick", "test operation", [&main, &platform] {
            // Without an answer the name stays as it was.
            if (auto answer = platform.inputBox("Name", "Neuer Name", ""))
                main.control("name").setText(*answer);
        });
        main.addOperation("failClick", "test operation",
                          [] { throw vallorn::DataError("Teiler 0 in uniconf.dat Zeile 9"); });
        main.addOperation("slipClick", "calls an operation the program does not have",
                          [&main] { main.call("efigurenClick"); });
        main.addMouseOperation("nameMouseDown", "test operation", [](const MouseArgs&) {});
        // showModal returns only when the dialog has closed, so the label changes after the script
        // lines that work in the dialog.
        main.addOperation("dialogClick", "test operation", [&main, &dialog] {
            main.control("result").setCaption(dialog.showModal() == mrOk ? "ok" : "abgebrochen");
        });
        // Makes the first program argument visible to scripts. this->args() is needed because the
        // constructor's parameter of the same name has already been moved from.
        main.addState("args", [this] { return this->args().empty() ? std::string() : this->args().front(); });
    }
};

struct RunnerTest : ::testing::Test {
    // Each call starts without a program, but out and err belong to the fixture and keep growing;
    // a test that runs several scripts has to empty the stream it compares.
    int run(const std::string& script) {
        ProgramFactories factories;
        factories.emplace("toy", [](std::vector<std::string> args, vallorn::platform::Platform& platform) {
            return std::make_unique<Toy>(std::move(args), platform);
        });
        ScriptRunner runner(out, err, factories);
        // The second argument comes back as the prefix of messages, as in "test.scn:2:".
        return runner.run(script, "test.scn");
    }
    std::ostringstream out, err;
};

TEST_F(RunnerTest, DialogsTakeQueuedAnswersAndTextsBecomeCp1252) {
    // Answers are used in the order they were queued: the question takes "no", the input box takes
    // "Jörg". Both must be queued before the calls that need them.
    EXPECT_EQ(run("program toy \"Mein Ordner\"\n"
                  "answer no \"Jörg\"\n"
                  "call main.askClick\n"
                  "call main.renameClick\n"
                  "expect main.result nein\n"
                  "expect main.name Jörg\n"
                  "print main.name\n"
                  "expect main.args \"Mein Ordner\"\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "dialog: question: L\xC3\xB6schen?\n"
                         "dialog: input: Name: Neuer Name\n"
                         "main.name: J\xC3\xB6rg\n");
}

TEST_F(RunnerTest, AQuestionWithoutAnAnswerEndsWithStatusTwo) {
    EXPECT_EQ(run("program toy\ncall main.askClick\nprint main.result\n"), 2);
    // The script ends inside the question on its second line: the label is not set, and the print
    // that follows leaves no output.
    EXPECT_EQ(out.str(), "dialog: question: L\xC3\xB6schen?\n");
    EXPECT_NE(err.str().find("test.scn:2:"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, OperationErrorsArePrintedAndTheScriptGoesOn) {
    // A data error does not count as a failure of the script, so the print still runs and the
    // status is 0.
    EXPECT_EQ(run("program toy\ncall main.failClick\nprint main.name\n"), 0);
    EXPECT_EQ(out.str(), "error: Teiler 0 in uniconf.dat Zeile 9\nmain.name: Spieler 1\n");
}

TEST_F(RunnerTest, AFailedExpectPrintsBothValuesAndEndsWithStatusOne) {
    // The print after the failed expect is there to show that it no longer runs.
    EXPECT_EQ(run("program toy\nexpect main.name \"Spieler 2\"\nprint main.name\n"), 1);
    EXPECT_EQ(out.str(), "expect failed: main.name\n  expected: Spieler 2\n  actual:   Spieler 1\n");
}

TEST_F(RunnerTest, ScriptMistakesEndWithStatusTwo) {
    // In turn: a target before any program, an unknown command, an unknown control, a value that a
    // check box does not take, a text missing from the list, an unknown operation and an unknown
    // program.
    for (const char* script :
         {"print main.name\n", "program toy\nfliege weg\n", "program toy\nprint main.nichts\n",
          "program toy\nset main.box ja\n", "program toy\nselect main.liste vier\n",
          "program toy\ncall main.nichtda\n", "program nichtda\n"}) {
        out.str("");
        EXPECT_EQ(run(script), 2) << script;
    }
}

TEST_F(RunnerTest, AWrongArgumentCountShowsTheCommandsUsage) {
    // The texts are written out here, not taken from the table, so that a
    // changed usage text shows.
    const struct {
        const char* line;
        const char* usage;
    } cases[] = {
        {"program", "program vallorn|konstrukt [ARGUMENT...]"},
        {"close a b", "close [FORMULAR]"},
        {"resize main 1", "resize FORMULAR BREITE HÖHE"},
        {"screen 1", "screen BREITE HÖHE"},
        {"screen 1 2 3", "screen BREITE HÖHE"},
        {"activate now", "activate"},
        {"call", "call FORMULAR.OPERATION"},
        {"call a.b c", "call FORMULAR.OPERATION"},
        {"set main.name", "set FORMULAR.STEUERELEMENT WERT"},
        {"select main.liste", "select FORMULAR.STEUERELEMENT TEXT"},
        {"mouse main down 1",
         "mouse FORMULAR[.STEUERELEMENT] down|up|move|click|dblclick X Y [left] [right] [middle] [ctrl] "
         "[shift]"},
        {"mouse main down 1 2 left right middle ctrl shift left",
         "mouse FORMULAR[.STEUERELEMENT] down|up|move|click|dblclick X Y [left] [right] [middle] [ctrl] "
         "[shift]"},
        {"answer", "answer WERT..."},
        {"timer 2", "timer"},
        {"today", "today TEXT"},
        {"seed 1 2", "seed N"},
        {"diskfree", "diskfree BYTES"},
        {"print", "print ZIEL  oder  print doc \"[abschnitt]\""},
        {"print doc a b", "print ZIEL  oder  print doc \"[abschnitt]\""},
        {"print main.name x", "print ZIEL"},
        {"expect main.name", "expect ZIEL TEXT  oder  expect doc \"[abschnitt]\" TEXT"},
        {"expect main.name a b", "expect ZIEL TEXT"},
        {"save main.name", "save FORMULAR.STEUERELEMENT DATEI"},
    };
    // The count is checked before anything is looked up: "call a.b c" shows the usage although
    // there is no form a, and a bare "program" does so although one is already running. For print
    // and expect the usage depends on the target, as only doc takes a section.
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(run(std::string("program toy\n") + c.line + "\n"), 2) << c.line;
        EXPECT_EQ(err.str(), std::string("test.scn:2: Aufruf: ") + c.usage + "\n") << c.line;
    }
    err.str("");
    // Command words must match in case, unlike the names of forms and controls.
    EXPECT_EQ(run("program toy\nPrint main.name\n"), 2);
    EXPECT_EQ(err.str(), "test.scn:2: unbekannter Befehl 'Print'\n");
}

TEST(ScriptCommands, EachHasOneRowItsUsageAndAHelpLine) {
    std::set<std::string_view> names;
    for (const ScriptCommand& command : ScriptRunner::commands()) {
        // insert reports false for a name that is already in the set, which catches a second row
        // for the same command.
        EXPECT_TRUE(names.insert(command.name).second) << command.name;
        EXPECT_TRUE(command.usage.starts_with(std::string(command.name))) << command.name;
        EXPECT_LE(command.minTokens, command.maxTokens) << command.name;
        // The command word itself counts as a token, so a command without arguments still has one.
        EXPECT_GE(command.minTokens, 1u) << command.name;
        EXPECT_FALSE(command.help.empty()) << command.name;
        EXPECT_NE(command.handler, nullptr) << command.name;
    }
}

// docs/SCRIPTING.md's command table names the same commands as the runner's.
TEST(ScriptCommands, TheDocumentedTableNamesEveryCommandAndNoOther) {
    std::ifstream file(std::filesystem::path(VALLORN_SOURCE_DIR) / "docs/SCRIPTING.md");
    // A fatal check, because without the file there is nothing to compare.
    ASSERT_TRUE(file) << "docs/SCRIPTING.md";
    std::set<std::string> documented;
    std::string line;
    bool inTable = false;
    while (std::getline(file, line)) {
        if (line.starts_with("| Command | Effect |")) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        // The first line without a bar ends the table, so later tables in the document are not
        // read.
        if (!line.starts_with("|")) break;
        // "| `program vallorn [ARG...]` | ..." names "program".
        const std::size_t tick = line.find('`');
        if (tick == std::string::npos) continue; // the "|---|---|" line
        // The name ends at a blank when arguments follow, otherwise at the closing tick. In "|
        // `seed N`" the tick is at 2 and the blank at 7, which gives 7 - 2 - 1 = 4 characters.
        const std::size_t end = line.find_first_of(" `", tick + 1);
        documented.insert(line.substr(tick + 1, end - tick - 1));
    }
    std::set<std::string> known;
    for (const ScriptCommand& command : ScriptRunner::commands())
        known.emplace(command.name);
    // Two empty sets would be equal, so an empty command table has to fail here.
    EXPECT_FALSE(known.empty());
    EXPECT_EQ(documented, known);
}

TEST_F(RunnerTest, SetAndSelectChangeStateWithoutEventsAndListsPrintTheirChoice) {
    // Item indexes start at 0, so "zwei" is 1. An expect on a list joins its rows with bars, while
    // print gives each row a line of its own; both mark the chosen row with a star.
    EXPECT_EQ(run("program toy\n"
                  "# a comment\n"
                  "\n"
                  "set main.box 1\n"
                  "select main.liste zwei\n"
                  "expect main.box.checked 1\n"
                  "expect main.liste.itemindex 1\n"
                  "print main.liste\n"
                  "expect main.liste \"0: eins|1: zwei *|2: drei\"\n"),
              0)
        << out.str() << err.str();
    EXPECT_EQ(out.str(), "main.liste:\n  0: eins\n  1: zwei *\n  2: drei\n");
}

TEST_F(RunnerTest, AModalDialogRunsTheFollowingLinesUntilItCloses) {
    // The call is still waiting in showModal while the next two lines run. The click on ok closes
    // the dialog with mrOk; only then does the operation set the label that the following expect
    // reads.
    EXPECT_EQ(run("program toy\ncall main.dialogClick\nexpect dialog.visible 1\nmouse dialog.ok click 3 3\n"
                  "expect main.result ok\nexpect dialog.visible 0\n"),
              0)
        << out.str() << err.str();
    // A script that runs out while the dialog is still open is a mistake in the script.
    EXPECT_EQ(run("program toy\ncall main.dialogClick\nexpect dialog.visible 1\n"), 2);
}

TEST_F(RunnerTest, CloseEndsTheProgramSoThatTheNextOneCanStart) {
    // A fresh program after close: the state of the first one is gone.
    EXPECT_EQ(run("program toy\nset main.box 1\nclose\nprogram toy\nexpect main.box.checked 0\n"), 0)
        << out.str() << err.str();
    // In turn: closing without a program, starting a second one beside the first, using a form
    // after the close, and closing the program under an open modal dialog.
    for (const char* script : {"close\n", "program toy\nprogram toy\n", "program toy\nclose\nprint main.name\n",
                               "program toy\ncall main.dialogClick\nclose\nmouse dialog.ok click 3 3\n"}) {
        err.str("");
        EXPECT_EQ(run(script), 2) << script;
    }
    // err was emptied before each script, so this is the message of the last one, with the open
    // dialog.
    EXPECT_NE(err.str().find("modales Fenster"), std::string::npos) << err.str();
}

TEST_F(RunnerTest, NamesInAScriptIgnoreCase) {
    // The state words checked and itemindex ignore case as well, not only the names that the toy
    // defines.
    EXPECT_EQ(run("program toy\n"
                  "answer yes\n"
                  "call MAIN.ASKCLICK\n"
                  "set Main.BOX 1\n"
                  "select main.LISTE drei\n"
                  "expect main.RESULT ja\n"
                  "expect MAIN.box.CHECKED 1\n"
                  "expect main.Liste.itemindex 2\n"
                  "expect main.ARGS \"\"\n"),
              0)
        << out.str() << err.str();
}

TEST_F(RunnerTest, AMistypedOperationInTheScriptEndsWithStatusTwoNamingIt) {
    EXPECT_EQ(run("program toy\ncall main.askClik\nprint main.name\n"), 2);
    EXPECT_EQ(out.str(), "");
    // The wording is the runner's, not the form's "no operation ... in main": a name mistyped in
    // the script must not pass for a slip in the program.
    EXPECT_EQ(err.str(), "test.scn:2: Operation 'main.askClik' unbekannt\n");
}

TEST_F(RunnerTest, AProgrammingErrorInTheProgramEndsWithStatusThreeNamingIt) {
    EXPECT_EQ(run("program toy\ncall main.slipClick\nprint main.name\n"),
              vallorn::platform::kInternalErrorStatus);
    // The slip appears twice: the platform prints it to the output, and the runner adds the script
    // line on the error stream.
    EXPECT_EQ(out.str(), "internal error: no operation efigurenClick in main\n");
    EXPECT_EQ(err.str(), "test.scn:2: Interner Fehler: no operation efigurenClick in main\n");
}

TEST_F(RunnerTest, TheListingShowsEveryOperationWithItsKindAndDescription) {
    vallorn::platform::ScriptedPlatform platform(out);
    Toy toy({}, platform);
    std::ostringstream listing;
    listProgram(toy, listing);
    const std::string text = listing.str();
    // The leading line breaks tie each text to the start of a line. The first also fixes askClick
    // as the first operation listed.
    for (const char* line : {"\n  operations:\n    askClick: test operation\n",
                             "\n    nameMouseDown (mouse): test operation\n",
                             "\n    slipClick: calls an operation the program does not have\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

TEST(ScriptedPlatform, SeedMakesRandomNumbersRepeatable) {
    std::ostringstream out;
    vallorn::platform::ScriptedPlatform a(out), b(out);
    a.randomSeed(42);
    b.randomSeed(42);
    // Drawing from both in turn shows that each platform keeps its own sequence: with a shared one
    // the pairs would drift apart.
    for (int i = 0; i < 20; ++i) {
        const int r = a.random(6);
        EXPECT_EQ(r, b.random(6));
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 6);
    }
    // An empty range gives 0.
    EXPECT_EQ(a.random(0), 0);
}

} // namespace

// SPDX-License-Identifier: GPL-2.0-or-later
// Strict wiring: every name the code of the game (game/) and of the editor
// (editor/) uses for a form, control, operation or state value exists on that
// program's forms (ignoring case).
//
// The sources are read as C++ tokens: every string literal that looks like a
// name ("ok1Click", "xhmenu") must be a name, a prefix the code completes with
// a number ("eplay" + n), or one of the few words below that the program
// shows as text. A literal passed straight to a lookup (call, control, form,
// state, ...) must be a name of that kind.
#include "editor/editor_program.h"
#include "forms/names.h"
#include "forms/program.h"
#include "forms/script_runner.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using vallorn::forms::sameName;

// Literals that look like names but are texts the game shows or parts of file
// names. A new one is either a name that is missing (add the control or
// operation) or a text (add it here).
const std::set<std::string> kTextWords = {
    "Aleinherrscher",
    "Beenden",
    "Diplomatie",
    "Forschung",
    "Forschungen",
    "Gewinnbedingungen",
    "Handeln",
    "Info",
    "Ja",
    "Kachelbreite",
    "Kampagne",
    "Level",
    "Nein",
    "Niemandem",
    "OK",
    "Optionen",
    "Options",
    "Punkte",
    "Sonstieges",
    "Spieler",
    "Steuerung",
    "bmp",
    "gewonnen",
    "l",
    "lebt",
    "oben",
    "r",
    "unten",
    "vallorn",
    "verloren",
    // Fixed captions of the training panel.
    "Angriff",
    "Anzahl",
    "Bewegungspunkte",
    "Lebenspunkte",
    "Verteidigung",
    // Folders and answers of the headless simulation.
    "levels",
    "savedgames",
    "yes",
};

// The same for the editor.
const std::set<std::string> kEditorTextWords = {
    // Captions of the forms, their menu items and tabs, and their shortcuts.
    "Abbrechen",
    "Editor",
    "Eigenschaften",
    "Einheit",
    "Einwohner",
    "Erzeugen",
    "Gewinnbedingungen",
    "Landschaft",
    "Level",
    "Neu",
    "Speichern",
    "Spielstart",
    "Test",
    "Wiederholen",
    "X",
    "Y",
    "Zufallslandschaft",
    "sec",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    // Buildings, player strengths and behaviours, answers.
    "Aggressiv",
    "Defensiv",
    "Dorf",
    "Erforschungspunkte",
    "Goldmiene",
    "Ja",
    "Mittel",
    "Mitttel",
    "Nein",
    "Schwach",
    "Stadt",
    "Stark",
    "Unbenannt",
    "fehlerfrei",
    "fehlerhaft",
    "ja",
    "nein",
    "l",
    // Parts of file names and of the grid's first line; the program's name.
    "bmp",
    "breite",
    "konstrukt",
    "lev",
    "levels",
    // The ending the building buttons' operation names are made with.
    "Click",
};

enum class Kind { Form, Control, Operation, State };

// The lookups whose first argument names something of one kind.
const std::map<std::string, Kind> kLookups = {
    {"call", Kind::Operation},  {"runOperation", Kind::Operation},
    {"control", Kind::Control}, {"find", Kind::Control},
    {"form", Kind::Form},       {"state", Kind::State},
    {"setState", Kind::State},
};

struct Literal {
    std::string file;
    int line = 0;
    std::string raw;        // between the quotes, adjacent literals joined
    std::string callee;     // the function it is the first argument of, or ""
    bool completed = false; // followed by '+': the code appends to it
};

bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// String literals of a C++ source; comments and character literals are skipped.
std::vector<Literal> literals(const std::string& file, const std::string& src) {
    std::vector<Literal> found;
    int line = 1;
    std::size_t i = 0;
    const auto skipBlanksAndComments = [&](std::size_t at) {
        while (at < src.size()) {
            if (src[at] == '\n') {
                ++line;
                ++at;
            } else if (std::isspace(static_cast<unsigned char>(src[at]))) {
                ++at;
            } else if (src.compare(at, 2, "//") == 0) {
                at = src.find('\n', at);
                if (at == std::string::npos) at = src.size();
            } else if (src.compare(at, 2, "/*") == 0) {
                const std::size_t end = src.find("*/", at + 2);
                const std::size_t stop = end == std::string::npos ? src.size() : end + 2;
                for (std::size_t k = at; k < stop; ++k)
                    if (src[k] == '\n') ++line;
                at = stop;
            } else {
                break;
            }
        }
        return at;
    };
    // The end of the quoted text starting at the quote at `at`.
    const auto quoted = [&](std::size_t at, char quote) {
        std::size_t k = at + 1;
        while (k < src.size() && src[k] != quote) {
            if (src[k] == '\\') ++k;
            ++k;
        }
        return k;
    };
    while (i < src.size()) {
        const std::size_t next = skipBlanksAndComments(i);
        if (next != i) {
            i = next;
            continue;
        }
        if (src[i] == '\'') {
            i = quoted(i, '\'') + 1;
            continue;
        }
        if (src[i] != '"') {
            ++i;
            continue;
        }
        Literal literal{file, line, "", "", false};
        // The callee: an identifier, then '(' right before the literal.
        std::size_t back = i;
        while (back > 0 && std::isspace(static_cast<unsigned char>(src[back - 1])))
            --back;
        if (back > 0 && src[back - 1] == '(') {
            std::size_t end = back - 1;
            while (end > 0 && std::isspace(static_cast<unsigned char>(src[end - 1])))
                --end;
            std::size_t start = end;
            while (start > 0 && identifierChar(src[start - 1]))
                --start;
            literal.callee = src.substr(start, end - start);
        }
        std::size_t at = i;
        while (at < src.size() && src[at] == '"') {
            const std::size_t close = quoted(at, '"');
            literal.raw += src.substr(at + 1, close - at - 1);
            at = skipBlanksAndComments(close + 1);
        }
        // std::string("lt") + name appends, too.
        if (literal.callee == "string" && at < src.size() && src[at] == ')')
            at = skipBlanksAndComments(at + 1);
        literal.completed = at < src.size() && src[at] == '+';
        found.push_back(std::move(literal));
        i = at;
    }
    return found;
}

bool looksLikeName(const std::string& raw) {
    if (raw.empty() || std::isalpha(static_cast<unsigned char>(raw[0])) == 0) return false;
    for (const char c : raw)
        if (!identifierChar(c)) return false;
    return true;
}

struct Names {
    std::multimap<Kind, std::string> all;

    bool has(Kind kind, const std::string& name, bool prefix) const {
        const auto [begin, end] = all.equal_range(kind);
        for (auto it = begin; it != end; ++it)
            if (prefix ? it->second.size() > name.size() && sameName(it->second.substr(0, name.size()), name)
                       : sameName(it->second, name))
                return true;
        return false;
    }
    bool hasAny(const std::string& name, bool prefix) const {
        for (const Kind kind : {Kind::Form, Kind::Control, Kind::Operation, Kind::State})
            if (has(kind, name, prefix)) return true;
        return false;
    }
};

// Every form, control, operation and state name of a program.
Names namesOf(const vallorn::forms::Program& program) {
    Names names;
    for (const auto& form : program.forms()) {
        names.all.emplace(Kind::Form, form->name());
        names.all.emplace(Kind::Form, form->className());
        for (const auto& control : form->controls())
            names.all.emplace(Kind::Control, control->name());
        for (const vallorn::forms::OperationInfo& op : form->operations())
            names.all.emplace(Kind::Operation, op.name);
        for (const std::string& state : form->stateNames())
            names.all.emplace(Kind::State, state);
    }
    return names;
}

// The sources below a folder of the tree by their path below it.
std::map<std::string, std::string> sourcesBelow(const char* folder) {
    std::map<std::string, std::string> sources;
    const fs::path root = fs::path(VALLORN_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        sources.emplace(fs::relative(entry.path(), root).string(), content.str());
    }
    return sources;
}

std::vector<Literal> literalsBelow(const char* folder) {
    std::vector<Literal> all;
    for (const auto& [file, source] : sourcesBelow(folder))
        for (Literal& literal : literals(file, source))
            all.push_back(std::move(literal));
    return all;
}

// Every name-like literal of `all` is a name of `known` (of the lookup's kind
// when it is passed to one) or one of the program's text words.
void expectEveryNameExists(const std::vector<Literal>& all, const Names& known,
                           const std::set<std::string>& textWords, const std::string& program) {
    for (const Literal& literal : all) {
        if (!looksLikeName(literal.raw)) continue;
        const std::string where =
            literal.file + ":" + std::to_string(literal.line) + ": \"" + literal.raw + "\"";
        const auto lookup = kLookups.find(literal.callee);
        if (lookup != kLookups.end()) {
            EXPECT_TRUE(known.has(lookup->second, literal.raw, literal.completed))
                << where << " is looked up by " << literal.callee << " but the " << program
                << " has no such name";
            continue;
        }
        EXPECT_TRUE(known.hasAny(literal.raw, literal.completed) || textWords.count(literal.raw) != 0)
            << where << " names nothing on the " << program << "'s forms and is not a known text word";
    }
}

// Every text word still occurs in the sources and is no name of the program.
void expectTextWordsUsed(const std::vector<Literal>& all, const Names& known,
                         const std::set<std::string>& textWords) {
    std::set<std::string> used;
    for (const Literal& literal : all)
        used.insert(literal.raw);
    for (const std::string& word : textWords) {
        EXPECT_TRUE(used.count(word) != 0) << word << " no longer occurs; remove it from the text words";
        EXPECT_FALSE(known.hasAny(word, false)) << word << " is a name, not only a text";
    }
}

void expectNeverAsksWhetherANameExists(const char* folder) {
    const auto sources = sourcesBelow(folder);
    ASSERT_FALSE(sources.empty());
    for (const auto& [file, source] : sources)
        for (const char* asking : {"hasOperation(", "hasState(", "findForm("})
            EXPECT_EQ(source.find(asking), std::string::npos) << folder << "/" << file << " uses " << asking;
}

class Wiring : public ::testing::Test {
  protected:
    static std::vector<Literal> gameLiterals() { return literalsBelow("game"); }

    std::ostringstream output;
    vallorn::platform::ScriptedPlatform platform{output};
    vallorn::game::GameProgram program{{}, platform};
    Names known = namesOf(program);
};

class EditorWiring : public ::testing::Test {
  protected:
    static std::vector<Literal> editorLiterals() { return literalsBelow("editor"); }

    std::ostringstream output;
    vallorn::platform::ScriptedPlatform platform{output};
    vallorn::editor::EditorProgram program{{}, platform};
    Names known = namesOf(program);
};

TEST(WiringScanner, FindsLiteralsTheirCalleeAndWhetherTheCodeAppends) {
    const std::vector<Literal> found =
        literals("x.cpp", "// call(\"comment\")\n"
                          "f.call(\"ok1Click\"); c = '\"'; x = f.control( \"eplay\" + n);\n"
                          "add(std::string(\"lt\") + name);\n"
                          "/* \"block\" */ s = \"Geb\\xE4ude \\xFC\" \"bernommen\"; g(a, \"b\");\n");
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].raw, "ok1Click");
    EXPECT_EQ(found[0].callee, "call");
    EXPECT_FALSE(found[0].completed);
    EXPECT_EQ(found[1].raw, "eplay");
    EXPECT_EQ(found[1].callee, "control");
    EXPECT_TRUE(found[1].completed);
    EXPECT_EQ(found[2].raw, "lt");
    EXPECT_TRUE(found[2].completed);
    EXPECT_EQ(found[3].raw, "Geb\\xE4ude \\xFCbernommen");
    EXPECT_EQ(found[3].line, 4);
    EXPECT_FALSE(looksLikeName(found[3].raw));
    EXPECT_EQ(found[4].callee, "");
}

TEST_F(Wiring, EveryNameTheGameUsesExists) {
    const std::vector<Literal> all = gameLiterals();
    ASSERT_GT(all.size(), 500u) << "the game's sources were not read";
    expectEveryNameExists(all, known, kTextWords, "game");
}

TEST_F(Wiring, TheGameNeverAsksWhetherANameExists) {
    expectNeverAsksWhetherANameExists("game");
}

TEST_F(Wiring, EveryTextWordIsStillUsedAndNamesNothing) {
    expectTextWordsUsed(gameLiterals(), known, kTextWords);
}

TEST_F(EditorWiring, EveryNameTheEditorUsesExists) {
    const std::vector<Literal> all = editorLiterals();
    ASSERT_GT(all.size(), 500u) << "the editor's sources were not read";
    expectEveryNameExists(all, known, kEditorTextWords, "editor");
}

TEST_F(EditorWiring, TheEditorNeverAsksWhetherANameExists) {
    expectNeverAsksWhetherANameExists("editor");
}

TEST_F(EditorWiring, EveryTextWordIsStillUsedAndNamesNothing) {
    expectTextWordsUsed(editorLiterals(), known, kEditorTextWords);
}

TEST_F(Wiring, AnUnknownNameThrows) {
    vallorn::forms::Form& fmain = program.form("fmain");
    EXPECT_THROW(fmain.call("efigurenrendClick"), std::out_of_range);
    EXPECT_THROW(fmain.control("cdip10"), std::out_of_range);
    EXPECT_THROW(program.form("fai").call("eresaktClick"), std::out_of_range);
}

TEST_F(Wiring, EveryOperationOfTheGameSaysWhatItDoes) {
    std::ostringstream listing;
    vallorn::forms::listProgram(program, listing);
    for (const auto& form : program.forms())
        for (const vallorn::forms::OperationInfo& op : form->operations()) {
            EXPECT_GE(op.description.size(), 20u) << form->name() << "." << op.name;
            EXPECT_NE(listing.str().find(op.name), std::string::npos) << op.name;
        }
    // The two redraws of the figure layer tell which one reads the document.
    for (const char* line :
         {"    efullfigrendClick: rebuilds the drawing list (figures) from the level document",
          "    efigurrendClick: redraws the whole figure layer from the drawing list as it stands"})
        EXPECT_NE(listing.str().find(line), std::string::npos) << line;
}

} // namespace

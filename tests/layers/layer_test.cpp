// SPDX-License-Identifier: GPL-2.0-or-later
// The layers of the source tree and the arrows between them: each folder
// may include its own headers and those of the layers its arrows reach,
// never one above or beside it; Qt headers only in the Qt view, the programs
// and the two tools that draw with Qt. The sources are read as text, line by
// line, so no compiler is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Every layer and the layers directly below it; a layer may include what its
// arrows reach, step by step. The order is the one of the design guide's
// layer list, bottom up; game/ is split into the rules, the panels, the
// computer player, the program and the headless simulation.
const std::map<std::string, std::vector<std::string>> kArrows = {
    {"text", {}},
    {"platform", {"text"}},
    {"document", {"text"}},
    {"data", {"document"}},
    {"graphics", {"data"}},
    {"game/rules", {"data"}},
    {"leveltest", {"game/rules"}},
    {"levelgen", {"game/rules"}},
    {"datacheck", {"leveltest", "graphics"}},
    {"forms", {"platform", "document"}},
    {"ge2", {"forms", "graphics"}},
    {"game/fmain", {"game/rules", "ge2"}},
    {"game/fai", {"game/fmain"}},
    {"game", {"game/fai"}}, // the game program, game/*.cpp
    {"game/simulation", {"game"}},
    {"editor", {"levelgen", "leveltest", "ge2"}},
    {"qtview", {"forms", "graphics"}},
    {"apps", {"qtview", "editor", "game/simulation", "datacheck"}},
    {"tools", {"editor", "game/simulation"}},
    {"tests", {"qtview", "editor", "game/simulation", "datacheck"}},
    {"bench", {"tests"}},
};

// Where Qt headers may stand: the view, the programs, the art generator of
// the data set and the benchmarks of the view.
const std::vector<std::string> kQtAllowed = {"qtview", "apps", "tools/artgen", "bench"};

bool inFolder(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}

// The layer of a path: the longest layer folder it lies in; "" for none.
std::string layerOf(const std::string& path) {
    std::string best;
    for (const auto& [layer, below] : kArrows)
        if (inFolder(path, layer) && layer.size() > best.size()) best = layer;
    return best;
}

// The layers `layer` may include, itself among them.
std::set<std::string> reachable(const std::string& layer) {
    std::set<std::string> seen{layer};
    std::vector<std::string> todo{layer};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        const auto arrows = kArrows.find(next);
        if (arrows == kArrows.end()) continue;
        for (const std::string& below : arrows->second)
            if (seen.insert(below).second) todo.push_back(below);
    }
    return seen;
}

struct SourceFile {
    std::string path; // relative to the source tree, with "/"
    std::string text;
};

// One finding per include that points where its layer may not.
std::vector<std::string> checkLayers(const std::vector<SourceFile>& files) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    static const std::regex qt(R"(^(Q[A-Z][A-Za-z]*|Qt[A-Za-z]+/.*)$)");
    std::vector<std::string> findings;
    for (const SourceFile& file : files) {
        const std::string layer = layerOf(file.path);
        if (layer.empty()) {
            findings.push_back(file.path + ": lies in no layer of the table");
            continue;
        }
        const std::set<std::string> allowed = reachable(layer);
        const bool qtAllowed = std::any_of(kQtAllowed.begin(), kQtAllowed.end(),
                                           [&](const std::string& f) { return inFolder(file.path, f); });
        std::istringstream lines(file.text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2];
            const std::string where = file.path + ":" + std::to_string(number) + ": ";
            if (std::regex_match(target, qt)) {
                if (!qtAllowed) findings.push_back(where + "Qt header <" + target + "> outside the view");
                continue;
            }
            const std::string to = layerOf(target);
            if (!to.empty() && !allowed.count(to))
                findings.push_back(where + layer + " includes " + target + " of layer " + to);
        }
    }
    return findings;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(Layers, EveryIncludeOfTheTreePointsDown) {
    const fs::path root = VALLORN_SOURCE_DIR;
    std::vector<SourceFile> files;
    for (const fs::directory_entry& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        // Build folders, hidden folders and the tests (which may include any layer) are not read.
        if (!top.is_directory() || name.rfind("build", 0) == 0 || name.front() == '.' || name == "tests")
            continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top.path())) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({fs::relative(entry.path(), root).generic_string(), text.str()});
        }
    }
    // The walk found the tree: the rules, the panels and the view among it.
    for (const char* sample : {"game/rules/step_rules.cpp", "game/fmain/tfmain.cpp", "qtview/"})
        EXPECT_TRUE(std::any_of(files.begin(), files.end(),
                                [&](const SourceFile& f) { return f.path.rfind(sample, 0) == 0; }))
            << sample;
    const std::vector<std::string> findings = checkLayers(files);
    EXPECT_TRUE(findings.empty()) << joined(findings);
}

TEST(Layers, TheCheckFindsAnIncludeThatPointsUp) {
    const struct {
        const char* path;
        const char* text;
        bool finding;
    } cases[] = {
        // A rule that includes a panel, the view or the window layer.
        {"game/rules/a.cpp", "#include \"game/fmain/tfmain.h\"\n", true},
        {"game/rules/a.h", "#include \"game/fai/tfai.h\"\n", true},
        {"game/rules/a.cpp", "#include \"forms/program.h\"\n", true},
        {"game/rules/a.cpp", "#include \"graphics/bitmap.h\"\n", true},
        {"game/rules/a.cpp", "#include \"qtview/view.h\"\n", true},
        {"game/rules/a.cpp", "  #  include \"platform/platform.h\"\n", true},
        {"game/rules/a.cpp", "#include \"game/rules/b.h\"\n#include \"data/game_tables.h\"\n", false},
        // The document knows only the text helpers; the text helpers nothing of ours.
        {"document/a.h", "#include \"data/game_tables.h\"\n", true},
        {"document/a.h", "#include \"game/rules/combat.h\"\n", true},
        {"document/a.cpp", "#include \"text/delphi.h\"\n", false},
        {"text/a.cpp", "#include \"document/line_store.h\"\n", true},
        {"text/a.cpp", "#include \"text/errors.h\"\n#include <string>\n", false},
        // The data layer knows no game, editor, forms or view.
        {"data/a.cpp", "#include \"game/fmain/tfmain.h\"\n", true},
        {"data/a.cpp", "#include \"editor/tmain.h\"\n", true},
        {"data/a.cpp", "#include \"forms/program.h\"\n", true},
        {"data/a.cpp", "#include \"qtview/view.h\"\n", true},
        // Beside is not below: the level maker knows no editor, the panels no computer player.
        {"levelgen/a.cpp", "#include \"editor/tmain.h\"\n", true},
        {"game/fmain/a.cpp", "#include \"game/fai/tfai.h\"\n", true},
        {"game/fmain/a.cpp", "#include \"game/rules/step_rules.h\"\n", false},
        {"leveltest/a.cpp", "#include \"game/rules/hex_geometry.h\"\n", false},
        // Qt stays in the view and the programs.
        {"game/fmain/a.cpp", "#include <QWidget>\n", true},
        {"forms/a.cpp", "#include <QtWidgets/QLabel>\n", true},
        {"qtview/a.cpp", "#include <QWidget>\n", false},
        {"apps/vallorn/a.cpp", "#include <QApplication>\n", false},
        // A comment is no include; a folder outside the table is a finding of its own.
        {"game/rules/a.cpp", "// #include \"game/fmain/tfmain.h\"\n", false},
        {"newfolder/a.cpp", "#include \"text/delphi.h\"\n", true},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> findings = checkLayers({{c.path, c.text}});
        EXPECT_EQ(!findings.empty(), c.finding) << c.path << ": " << c.text << joined(findings);
    }
}

} // namespace

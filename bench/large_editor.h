// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmarks' editor: a new 77 x 50 level of the bundled data set with
// troops spread over it, painted at random hexes as clicks paint them. The
// data set is read from $VALLORN_GAMEDATA, else from the build's gamedata
// folder; nothing is written to it.
#pragma once

#include "document/level_document.h"
#include "editor/editor_program.h"
#include "editor/tmain.h"
#include "forms/program.h"
#include "game/rules/path_search.h"
#include "platform/scripted_platform.h"
#include "text/delphi.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace vallorn::bench {

inline std::filesystem::path gameData() {
    if (const char* path = std::getenv("VALLORN_GAMEDATA")) return path;
    return std::filesystem::path(VALLORN_BINARY_DIR) / "gamedata";
}

// The editor with a new 77 x 50 level, `troops` troops of player 1 spread
// over the map, in a render mode.
class LargeEditor {
  public:
    // `host`, when given, starts a view over the program (the Qt view of
    // bench/editor_view.cpp) and returns once it has shown the main window.
    LargeEditor(int troops, const char* renderMode,
                const std::function<void(editor::EditorProgram&)>& host = {}) {
        program_ =
            std::make_unique<editor::EditorProgram>(std::vector<std::string>{gameData().string()}, platform_);
        if (host)
            host(*program_);
        else
            program_->activate();
        if (main().dataRoot().empty()) throw std::runtime_error("start-up failed: " + log_.str());
        forms::Form& neulev = program_->form("neulev");
        neulev.control("Edit1").setText("77");
        neulev.control("Edit2").setText("50");
        run(neulev, "BitBtn1Click");
        LevelDocument& level = main().daten();
        const int army = level.FindSection("[army]");
        int line = army + 1;
        for (int n = 0; n < troops; ++n) {
            const int x = n % 77;
            const int y = (n / 77) * 7 % 100;
            for (const std::string& value :
                 {LevelDocument::CellKey(x, y), std::string("001"), std::string("1"), std::string("0005"),
                  std::string("0000"), std::string("l"), std::string("8"), std::string("?"),
                  std::string("#")})
                level.Insert(line++, value);
        }
        run(main(), "RenderNow1Click");
        run(main(), renderMode);
        if (main().dialogValues().description.empty()) throw std::runtime_error("the level was not read");
    }

    editor::Tmain& main() const { return program_->main(); }
    editor::EditorProgram& program() const { return *program_; }

    // Before a click: a random hex under the mouse, and the other of two
    // terrains (a meadow and a mountain) chosen in the palette.
    // Columns and rows up to the given ones (the whole map by default).
    void prepare(int lastColumn = 75, int lastRow = 99) {
        std::uniform_int_distribution<int> column(0, lastColumn);
        std::uniform_int_distribution<int> row(0, lastRow);
        main().control("Label3").setCaption(text::zeropad(column(random_), 2));
        main().control("Label4").setCaption(text::zeropad(row(random_), 2));
        forms::Control& list = main().control("ListBox1");
        list.setItemIndex(list.itemIndex() == 1 ? 9 : 1);
        run(main(), "ListBox1Click");
    }
    // The click.
    void paint() { run(program_->form("landscape"), "mapimageClick"); }

    // A stroke of `hexes` clicks between the button going down and up, a
    // walk from hex to hex from a random one, in the other terrain.
    void stroke(int hexes) {
        prepare();
        sections::MapPosition p{text::strToInt(main().control("Label3").caption()),
                                text::strToInt(main().control("Label4").caption())};
        std::uniform_int_distribution<int> direction(0, 5);
        main().beginStroke();
        for (int n = 0; n < hexes; ++n) {
            const sections::MapPosition next =
                rules::neighbourCells(p)[static_cast<std::size_t>(direction(random_))];
            if (next.x >= 0 && next.x <= 75 && next.y >= 0 && next.y <= 99) p = next;
            main().control("Label3").setCaption(text::zeropad(p.x, 2));
            main().control("Label4").setCaption(text::zeropad(p.y, 2));
            paint();
        }
        main().endStroke();
    }
    void undo() { run(main(), "Rckgngig1Click"); }
    void redo() { run(main(), "Wiederholen1Click"); }
    // Fill mode on or off ("Füllen").
    void setFillMode(bool on) {
        main().control("Fllen1").setChecked(on);
        run(main(), "Fllen1Click");
    }

    // What one click cost when every click rendered the map: the landscape
    // and then every figure, whole.
    void renderWhole() { run(main(), "RenderNow1Click"); }
    void writedata() { main().writedata(); }

  private:
    void run(forms::Form& form, const char* operation) {
        if (!program_->runOperation(form, operation))
            throw std::runtime_error(std::string(operation) + " failed: " + log_.str());
    }

    std::ostringstream log_;
    platform::ScriptedPlatform platform_{log_};
    std::unique_ptr<editor::EditorProgram> program_;
    std::mt19937 random_{17};
};

} // namespace vallorn::bench

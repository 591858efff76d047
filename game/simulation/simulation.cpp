// SPDX-License-Identifier: GPL-2.0-or-later
#include "game/simulation/simulation.h"

#include "document/sections.h"
#include "forms/program.h"
#include "game/fmain/tfmain.h"
#include "game/game_program.h"
#include "platform/scripted_platform.h"
#include "text/cp1252.h"
#include "text/delphi.h"
#include "text/errors.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace vallorn::game {

namespace fs = std::filesystem;

namespace {

// Answers every question with yes and keeps the error dialogs of the run.
class SimulationPlatform : public platform::ScriptedPlatform {
  public:
    // The error list belongs to the caller and is held by reference, so it must outlive this
    // platform.
    SimulationPlatform(std::ostream& log, std::vector<std::string>& errors)
        : ScriptedPlatform(log), errors_(errors) {}

    void showMessage(platform::MessageKind kind, std::string_view text) override {
        if (kind == platform::MessageKind::Error) errors_.push_back(platform::printableText(text));
        ScriptedPlatform::showMessage(kind, text);
    }
    bool confirm(std::string_view text, platform::MessageKind icon) override {
        // The answer is queued right before the base class asks, so a question needs no prepared
        // script.
        queueAnswer("yes");
        return ScriptedPlatform::confirm(text, icon);
    }
    void showError(std::string_view message) override {
        errors_.push_back(platform::printableText(message));
        ScriptedPlatform::showError(message);
    }
    void showInternalError(std::string_view message) override {
        // The text is stored before the base class is called, because that call ends the run and
        // nothing after it could still record the error.
        errors_.push_back(platform::printableText(platform::internalErrorText(message)));
        // The run stops at a slip in our code, as a scripted run does.
        ScriptedPlatform::showInternalError(message);
    }

  private:
    std::vector<std::string>& errors_;
};

// A scratch game data folder: links to every entry of the data set except
// the levels and savedgames folders, which are its own. It is made by
// mkdtemp in the temporary folder (only this user may enter it, and no one
// can lay a link or folder in its place beforehand) and removed with it.
class ScratchDataFolder {
  public:
    explicit ScratchDataFolder(const fs::path& data) {
        std::string pattern = (fs::temp_directory_path() / "vallorn-simulate-XXXXXX").string();
        // mkdtemp replaces the six X in place, which is why the pattern is a modifiable string and
        // becomes the root afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            // errno is saved first, since building the message makes further calls that may
            // overwrite it.
            const int error = errno;
            throw std::runtime_error("Arbeitsordner in " + fs::temp_directory_path().string() +
                                     " konnte nicht angelegt werden: " + std::strerror(error));
        }
        root_ = pattern;
        // A destructor does not run for an object whose constructor threw, so a half-filled folder
        // has to be removed here before the error goes on.
        try {
            fs::create_directory(root_ / "levels");
            fs::create_directory(root_ / "savedgames");
            for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
                const std::string name = entry.path().filename().string();
                // Linking these two would fail, as the names were just created, and sharing them
                // would let the run write into the data set.
                if (name == "levels" || name == "savedgames") continue;
                // The target is made absolute because a relative link would be resolved from the
                // scratch folder, not from the working directory.
                fs::create_symlink(fs::absolute(entry.path()), root_ / name);
            }
        } catch (...) {
            remove();
            throw;
        }
    }
    ~ScratchDataFolder() { remove(); }
    // A copy would name the same folder, and the first of the two destroyed would delete it under
    // the other.
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const fs::path& root() const { return root_; }

  private:
    // The links go with the folder; what they point to stays.
    void remove() {
        // The overload with an error code reports failure without throwing, which matters because
        // this runs in the destructor and while another exception is being handled.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_;
};

std::int64_t numberOr(const std::string& text, std::int64_t fallback) {
    std::int64_t value = 0;
    return text::tryStrToInt(text, value) ? value : fallback;
}

// The totals of the document the counts are taken from.
SimulationCounts documentTotals(const LevelDocument& level) {
    SimulationCounts totals;
    for (int p = 1; p <= sections::kPlayerCount; ++p) {
        // Each technology takes four characters of the line, so 12 characters count as 3; an
        // incomplete rest is dropped by the division.
        totals.technologiesResearched += static_cast<std::int64_t>(
            sections::playerLine(level, p, sections::player::kTechnologies).size() / 4);
        // A missing or unreadable number counts as 0 instead of ending the run.
        totals.battlesFought +=
            numberOr(level.SectionLine(sections::pointsHeader(p), sections::points::kBattles), 0);
    }
    level.ForEachEntry(level.FindSection(sections::kObjects), [&](int i) {
        totals.extensionsBuilt += static_cast<std::int64_t>(
            sections::parseExtensionList(level.Get(i + sections::object::kExtensions)).size());
        return true;
    });
    // Every battle counts once for each side.
    totals.battlesFought /= 2;
    return totals;
}

} // namespace

// The order of the members matters: they are destroyed from last to first, so the program goes
// before the folder it works in and the platform it refers to, and the platform before its log.
struct Simulation::Game {
    std::ostringstream log;
    std::unique_ptr<SimulationPlatform> platform;
    std::unique_ptr<ScratchDataFolder> data;
    std::unique_ptr<GameProgram> program;
    SimulationCounts atStart;
    std::int64_t troopsAtStart = 0;
};

Simulation::Simulation(SimulationSettings settings) : settings_(std::move(settings)) {}
// Defined here because destroying the pointer to Game needs the complete type, which is known from
// this point on.
Simulation::~Simulation() = default;

void Simulation::start() {
    game_ = std::make_unique<Game>();
    Game& g = *game_;
    g.platform = std::make_unique<SimulationPlatform>(g.log, result_.errors);
    // The seed is set before the program exists, so random numbers drawn during its startup depend
    // on it too.
    g.platform->randomSeed(settings_.seed);
    g.data = std::make_unique<ScratchDataFolder>(settings_.data);

    // The comparison ignores case, so "GAME.SAV" is a saved game as well. The result picks the
    // folder, the computer marks and the switch in the start form.
    const bool savedGame = text::lowerAscii(settings_.level.extension().string()) == ".sav";
    const fs::path copy = g.data->root() / (savedGame ? "savedgames" : "levels") / settings_.level.filename();
    LevelDocument level;
    level.LoadFromFile(settings_.level);
    // A saved game keeps its players' marks; here every one is a computer.
    if (savedGame)
        level.SetSectionLine(sections::kGameOptions, sections::gameoptions::kComputerMarks, "111111111");
    // The game is played on this copy; the file named in the settings is only read. The copy must
    // be in place before the program is made and lists the folder.
    level.SaveToFile(copy);

    g.program = std::make_unique<GameProgram>(std::vector<std::string>{g.data->root().string()}, *g.platform);
    forms::Program& program = *g.program;
    Tfmain& fmain = g.program->fmain();
    const auto run = [&](const char* operation) {
        // An operation that fails ends the start with an exception, which carries the whole log so
        // far because the cause is usually told there.
        if (!program.runOperation(fmain, operation))
            throw std::runtime_error(std::string(operation) + ": " + g.log.str());
    };
    program.activate();
    if (!fmain.context().view.startupDone)
        throw std::runtime_error("Start des Spiels fehlgeschlagen: " + g.log.str());
    // No autosave, no pre-rendered map: the scratch folder needs neither.
    fmain.control("Cautosave").setChecked(true);
    fmain.control("clvrend").setChecked(false);
    fmain.control("csvrend").setChecked(false);
    fmain.control("cimppath").setChecked(settings_.improvedPathfinding);
    run("ok1Click");
    run("beinzelClick");
    // The copy of a saved game lies in savedgames, so the switch is clicked before a file is
    // chosen from the list.
    if (savedGame) fmain.setCheckedAndClick(fmain.control("csaved"), true);
    fmain.control("FileListBox1").chooseFile(text::utf8ToCp1252(copy.filename().string()));
    run("FileListBox1Click");
    for (int n = 1; n <= sections::kPlayerCount; ++n)
        fmain.control("cplay" + text::intToStr(n)).setChecked(true);
    run("bgamestart1Click");
    // One sign is enough: either the map takes input or the timer kistarter runs. Later turns
    // depend on that timer.
    if (!fmain.context().view.mapInputEnabled && !fmain.control("kistarter").enabled())
        throw std::runtime_error("Das Spiel hat nicht begonnen: " + g.log.str());
    // The baseline is taken once the game has begun, so what a saved game brings along is not
    // counted: 12 technologies at the start and 15 later are reported as 3.
    g.atStart = documentTotals(fmain.context().level);
    // Trained troops are counted in the running game's tally, not in the document, so they need a
    // baseline of their own.
    g.troopsAtStart = fmain.context().game.tally.troopsTrained;
}

std::int64_t Simulation::roundsPlayed() const {
    if (!game_) return 0;
    return numberOr(game_->program->fmain().context().level.SectionLine(
                        sections::kGameOptions, sections::gameoptions::kRoundsCompleted),
                    0);
}

bool Simulation::gameOver() const {
    return game_ && game_->program->fmain().context().game.gameOver;
}

bool Simulation::playRound() {
    if (!game_) throw std::logic_error("Simulation::playRound before start");
    Game& g = *game_;
    Tfmain& fmain = g.program->fmain();
    const std::int64_t round = roundsPlayed();
    // Nine turns make a round; a game whose timer stops turning is over.
    constexpr int kMaxTurnsPerRound = 4 * sections::kPlayerCount;
    bool stopped = false;
    // The round ends when the counter in the document moves, not after a fixed number of turns.
    // The limit of four times the player count stops a game whose counter stands still.
    for (int turn = 0; turn < kMaxTurnsPerRound && roundsPlayed() == round; ++turn) {
        // The callback may be empty. It is asked between turns, so a turn that has begun is
        // finished.
        stopped = settings_.stopRequested && settings_.stopRequested();
        if (stopped || !playTurn()) break;
    }
    // Results are refreshed even after a stop or a failed turn, so the part of the round already
    // played is included.
    const SimulationCounts now = documentTotals(fmain.context().level);
    result_.roundsPlayed = roundsPlayed();
    result_.gameOver = gameOver();
    result_.counts.technologiesResearched = now.technologiesResearched - g.atStart.technologiesResearched;
    result_.counts.extensionsBuilt = now.extensionsBuilt - g.atStart.extensionsBuilt;
    result_.counts.battlesFought = now.battlesFought - g.atStart.battlesFought;
    result_.counts.troopsTrained = fmain.context().game.tally.troopsTrained - g.troopsAtStart;
    // True means another round can follow. The round that ends the game gives false although it
    // was completed and its numbers are stored.
    return !stopped && roundsPlayed() != round && !gameOver();
}

bool Simulation::playTurn() {
    if (!game_) throw std::logic_error("Simulation::playTurn before start");
    Game& g = *game_;
    // False tells playRound to leave its loop; no time passes and no timer is fired in that case.
    if (gameOver() || !g.program->fmain().control("kistarter").enabled()) return false;
    g.platform->sleepMilliseconds(500);
    g.program->fireTimers();
    return true;
}

Simulation::Table Simulation::statistics() {
    if (!game_) return {};
    Tfmain& fmain = game_->program->fmain();
    // Every player's values show, as at the end of a game: whoever reads a
    // simulation sees all players.
    bool& over = fmain.context().game.gameOver;
    const bool wasOver = over;
    // The flag is raised just for this operation and then put back. gameOver reads the same flag,
    // so leaving it set would end the simulation after the first look at the statistics.
    over = true;
    const bool shown = game_->program->runOperation(fmain, "epointsClick");
    over = wasOver;
    // A failed operation gives the same empty table as a simulation that was not started.
    if (!shown) return {};
    fmain.control("xgamestat").hide();
    const forms::Control& grid = fmain.control("sstat");
    Table table;
    for (int row = 0; row < grid.rowCount(); ++row) {
        std::vector<std::string> cells;
        // The table is built row by row, while grid.cell takes the column first; the text is
        // converted from the program's code page to UTF-8.
        for (int col = 0; col < grid.colCount(); ++col)
            cells.push_back(text::cp1252ToUtf8(grid.cell(col, row)));
        table.push_back(std::move(cells));
    }
    return table;
}

void Simulation::saveDocument(const fs::path& file) const {
    if (!game_) throw std::logic_error("Simulation::saveDocument before start");
    // The document is written as it stands now, in mid-round too, and to the caller's path, so it
    // outlasts the scratch folder.
    game_->program->fmain().context().level.SaveToFile(file);
}

} // namespace vallorn::game

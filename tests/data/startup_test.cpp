// SPDX-License-Identifier: GPL-2.0-or-later
#include "data/data_directory.h"
#include "data/disk_space.h"
#include "data/menu_pictures.h"
#include "data/options_file.h"
#include "data/startup_files.h"
#include "document/line_store.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include "tests/support/fake_data_search.h"
#include "tests/support/scratch_data.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <set>

using namespace vallorn;
namespace fs = std::filesystem;

namespace {

using FakeHost = testsupport::FakeDataSearch;

} // namespace

// Checks what happens between starting a program and having its data: finding the data directory,
// judging the free disk space, reading and writing the options, loading the tables and resolving
// menu pictures. The directory searches mostly run against a fake host, which holds a set of
// existing paths and records the questions put to the player. The table tests work on a scratch
// data set, so they can delete or rename its files. The last test runs the search on the real disk
// and changes the process's current folder.
TEST(FindGameDataDirectory, FollowsParameterCurrentFolderProgramFolderInputBox) {
    FakeHost host;
    // The double slash in the last entry is intended: the program's folder comes with its trailing
    // separator and the marker begins with one, so the game looks for "/opt/vallorn/" plus
    // "/data/modinfo.dat".
    host.existing = {"D:\\Spiele\\Mein Spiel/data/modinfo.dat", "/home/p/vallorn/data/modinfo.dat",
                     "/opt/vallorn//data/modinfo.dat"};
    // "*" stands for a blank in the parameter.
    EXPECT_EQ(findGameDataDirectory(host.search({"D:\\Spiele\\Mein*Spiel"}, "/tmp", "/x/")),
              "D:\\Spiele\\Mein Spiel");
    // No parameter: the current directory.
    EXPECT_EQ(findGameDataDirectory(host.search({}, "/home/p/vallorn", "/x/")), "/home/p/vallorn");
    // Data next to the program: its folder, without the trailing separator.
    EXPECT_EQ(findGameDataDirectory(host.search({}, "/tmp", "/opt/vallorn/")), "/opt/vallorn");
    EXPECT_TRUE(host.asked.empty());
}

TEST(FindGameDataDirectory, AsksWithTheProgramFolderAsDefault) {
    // No path exists for this host, so the parameter, the current folder and the program's folder
    // all fail and the question is reached. It is recorded as three strings: title, prompt and
    // proposed folder.
    FakeHost host;
    host.answer = "C:\\Daten\\";
    EXPECT_EQ(findGameDataDirectory(host.search({"/wrong"}, "/tmp", "/opt/vallorn/")), "C:\\Daten");
    ASSERT_EQ(host.asked.size(), 3u);
    EXPECT_EQ(host.asked[0], "Dateien wurden nicht gefunden");
    EXPECT_EQ(host.asked[1], "Bitte Verzeichnis der Spiel Dateien eingeben");
    EXPECT_EQ(host.asked[2], "/opt/vallorn/");

    // The proposal loses its trailing separator too when it is taken over unanswered.
    host.answer.reset(); // cancelled: the default stays
    EXPECT_EQ(findGameDataDirectory(host.search({}, "/tmp", "/opt/vallorn/")), "/opt/vallorn");
}

TEST(FindGameDataDirectory, RemovesOneTrailingSeparatorOnly) {
    FakeHost host;
    // Each answer passes through the same trimming: "/srv/daten//" keeps one of its two
    // separators, and "/" stays whole because cutting it would leave no path.
    for (const auto& [answer, expected] :
         std::vector<std::pair<std::string, std::string>>{{"/srv/daten//", "/srv/daten/"},
                                                          {"C:\\Daten\\", "C:\\Daten"},
                                                          {"/", "/"},
                                                          {"rel", "rel"},
                                                          {"", ""}}) {
        host.answer = answer;
        EXPECT_EQ(findGameDataDirectory(host.search({}, "/tmp", "/x/")), expected) << answer;
    }
}

TEST(FindEditorDataDirectory, CurrentFolderProgramFolderParameterInputBox) {
    FakeHost host;
    // Here the program's folder is joined without a double slash, unlike in the game's search:
    // "/opt/konstrukt/" is looked up as "/opt/konstrukt/landscape".
    host.existing = {"/work/landscape", "/opt/konstrukt/landscape", "/home/p/Mein Spiel/landscape"};
    // The current folder comes first, even before a parameter.
    EXPECT_EQ(findEditorDataDirectory(host.search({"/home/p/Mein*Spiel"}, "/work", "/x/")), "/work");
    // Then the program's folder, without its separator.
    EXPECT_EQ(findEditorDataDirectory(host.search({"/home/p/Mein*Spiel"}, "/tmp", "/opt/konstrukt/")),
              "/opt/konstrukt");
    // Then the first parameter, "*" standing for a blank.
    EXPECT_EQ(findEditorDataDirectory(host.search({"/home/p/Mein*Spiel", "x"}, "/tmp", "/x/")),
              "/home/p/Mein Spiel");
    EXPECT_TRUE(host.asked.empty());
    // A level file as parameter, or none: the input box, the current folder proposed.
    host.answer = "/srv/daten/";
    EXPECT_EQ(findEditorDataDirectory(host.search({"karte.lev"}, "/tmp", "/x/")), "/srv/daten");
    EXPECT_EQ(host.asked, (std::vector<std::string>{"Verzeichnis nicht gefunden",
                                                    "Bitte Pfad der Spieldateien eingeben", "/tmp"}));
    // The fake host appends to this list, so it is emptied first; the size of 3 below then stands
    // for exactly one question.
    host.asked.clear();
    host.answer.reset(); // cancelled: the current folder stays
    EXPECT_EQ(findEditorDataDirectory(host.search({}, "/tmp/", "/x/")), "/tmp");
    EXPECT_EQ(host.asked.size(), 3u);
}

TEST(DiskSpace, ThresholdsAndMessages) {
    // The limits are inclusive: 16777216 bytes (16 * 1024 * 1024) give no notice, 204800 bytes
    // (200 * 1024) still give Info, and one byte less gives Warning.
    EXPECT_EQ(decideDiskSpace(16777216, "/data").notice, DiskSpaceNotice::None);
    EXPECT_EQ(decideDiskSpace(16777216, "/data").message, "");
    EXPECT_EQ(decideDiskSpace(204800, "D:\\Spiele").notice, DiskSpaceNotice::Info);
    EXPECT_EQ(decideDiskSpace(204799, "D:\\Spiele").notice, DiskSpaceNotice::Warning);

    // One megabyte lies between the two limits and gives the Info text. It names the drive by the
    // letter of the path; the path without a drive letter further down is shown as "/". The
    // escapes are CP1252 bytes.
    EXPECT_EQ(
        decideDiskSpace(1 << 20, "D:\\Spiele").message,
        "Es ist weniger als 16 MB freier Speicher auf dem Laufwerk ,, D \xB4\xB4verf\xFCgbar. Screenshots "
        "k\xF6nnen unter umst\xE4nden nicht gespeichert werden. F\xFCr Spielst\xE4nde ist jedoch (noch) "
        "genug "
        "Platz vorhanden.");
    EXPECT_EQ(decideDiskSpace(100 * 1024, "/home/p").message,
              "Es ist weniger als 200 KB freier Speicher auf dem Laufwerk ,, / \xB4\xB4verf\xFCgbar. "
              "Spielst\xE4nde "
              "k\xF6nnen unter umst\xE4nden nicht gespeichert werden. Autosave wird deaktiviert.");
}

TEST(Options, ReadsCheckedLinesAndWritesTheBoxes) {
    LineStore full({"kopf", "1", "0", "1", "x", "", "1", "0", "0", "0", "1", "0", "0", "1"});
    const OptionStates states = readOptions(full);
    EXPECT_TRUE(states[option::kLoadPrerenderedMap]);
    EXPECT_FALSE(states[option::kSavePrerenderedMap]);
    EXPECT_FALSE(states[option::kMiddleButtonScroll]); // "x" is not "1"
    EXPECT_TRUE(states[option::kNoAutosave]);
    EXPECT_TRUE(states[option::kImprovedPathfinding]);

    OptionStates changed = states;
    changed[option::kLoadPrerenderedMap] = false;
    changed[option::kMovableDialogs] = true;
    writeOptions(full, changed);
    EXPECT_EQ(full.lines(), (std::vector<std::string>{"kopf", "0", "0", "1", "0", "0", "1", "0", "1", "0",
                                                      "1", "0", "0", "1"}));
}

TEST(Options, AShortOptionsFileGetsEveryLineWritten) {
    OptionStates some{};
    some[option::kLoadPrerenderedMap] = true;
    some[option::kImprovedPathfinding] = true;
    const std::vector<std::string> zeros(12, "0");
    // Builds the 14 lines expected after writing: the given title, "1" for the first box, eleven
    // of the twelve zeros, and "1" for the last box.
    const auto lines = [&](std::string first) {
        std::vector<std::string> out{std::move(first), "1"};
        out.insert(out.end(), zeros.begin(), zeros.end() - 1);
        out.push_back("1");
        return out;
    };
    const struct {
        std::vector<std::string> before;
        std::vector<std::string> after;
    } cases[] = {
        {{}, lines("Vallorn Optionen")},     // empty file: the title line as well
        {{"kopf"}, lines("kopf")},           // only line 0
        {{"kopf", "1", "1"}, lines("kopf")}, // cut after line 2
        {lines("kopf"), lines("kopf")},      // complete
    };
    // Each case gets its own store, since writing changes it. Whatever the length before, the
    // result has all 14 lines; an existing title stays and is filled in when the file was empty.
    for (const auto& c : cases) {
        LineStore store(c.before);
        // Missing boxes read unchecked.
        EXPECT_FALSE(readOptions(store)[option::kNoAutosave]);
        writeOptions(store, some);
        EXPECT_EQ(store.lines(), c.after) << c.before.size();
    }
    // Lines after the thirteenth stay.
    std::vector<std::string> longer = lines("kopf");
    // This line has index 14, one past the last box line, so writing must neither change nor drop
    // it.
    longer.push_back("mehr");
    LineStore store(longer);
    writeOptions(store, some);
    EXPECT_EQ(store.lines(), longer);
}

TEST(Options, DefaultsAreTheTitleAndEveryBoxUnchecked) {
    const LineStore defaults = defaultOptions();
    // The title and 13 box lines. A different count ends the test before single lines are read.
    ASSERT_EQ(defaults.Count(), 14);
    EXPECT_EQ(defaults.Get(0), "Vallorn Optionen");
    EXPECT_EQ(readOptions(defaults), OptionStates{});
}

TEST(Options, NamesAndCaptions) {
    EXPECT_EQ(optionIndex("Cautosave"), option::kNoAutosave);
    // An unknown name gives kOptionCount, one past the last valid index, so a caller has to
    // compare before using the result as an index.
    EXPECT_EQ(optionIndex("cdebug"), kOptionCount);
    // The literal is split after \xDF because the next letter, "e", is a hexadecimal digit and
    // would otherwise be taken into the escape.
    EXPECT_EQ(kOptionBoxes[option::kCloseAfterSave].caption, "Automatisches schlie\xDF"
                                                             "en nach Speichern");
    EXPECT_EQ(kOptionBoxes[option::kRedrawAfterRound].caption,
              "Nach Rundenende Einheiten und Geb\xE4ude neu zeichnen");
}

TEST(Options, SaveWritesOptionsDatAtomically) {
    const testsupport::TempDir dir;
    dir.write("options.dat", "kopf\r\n0\r\n0\r\n");
    LineStore options;
    options.LoadFromFile(dir.path() / "options.dat");
    OptionStates states{};
    states[option::kSavePrerenderedMap] = true;
    saveOptions(options, states, dir.path(), WriteScope({dir.path()}));
    std::string expected = "kopf\r\n0\r\n1\r\n";
    for (int line = 3; line <= 13; ++line)
        expected += "0\r\n";
    EXPECT_EQ(readFileBytes(dir.path() / "options.dat"), expected);
    // A single entry in the folder shows that no temporary file is left beside options.dat after
    // the save.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(StartupFiles, LoadsTheMinimalDataSetAndCreatesTheWorkingFolders) {
    const testsupport::ScratchData dir({"minimal"});
    GameTables tables;
    loadStartupFiles(tables, dir.path());

    EXPECT_EQ(tables.modinfo.Get(0), "Minimaler Testdatensatz f\xFCr Vallorn.");
    EXPECT_EQ(tables.menugraph.Get(90), "8421504");
    EXPECT_EQ(tables.uniconf.Get(6), "Gold");
    EXPECT_EQ(tables.tecno.Count(), 21);
    EXPECT_EQ(tables.technodc.Get(0), "#001");
    EXPECT_EQ(tables.citytec.Get(14), "[002]");
    EXPECT_EQ(tables.mengen.Get(1), "ein paar");
    EXPECT_EQ(tables.figuresconfig.Get(2), "Ritter");
    EXPECT_EQ(tables.objconfig.Get(9), "[4]");
    EXPECT_EQ(tables.landconfig.Get(6), "[wa]");
    EXPECT_EQ(tables.landindex.Get(0), "ll Grasland");
    EXPECT_EQ(tables.options.Count(), 14);
    EXPECT_EQ(tables.obset.Get(6), "Mana Quelle");
    EXPECT_EQ(tables.armad.Get(0), "[001-003]");
    for (const auto folder : kWorkingFolders)
        EXPECT_TRUE(fs::is_directory(dir.path() / folder)) << folder;

    // Running it again (the next activation after a failed start) is harmless.
    EXPECT_NO_THROW(loadStartupFiles(tables, dir.path()));
}

TEST(StartupFiles, AdvantageTableIsOptional) {
    const testsupport::ScratchData dir({"minimal"});
    fs::remove(dir.path() / "figures/army-advantages.dat");
    GameTables tables;
    loadTables(tables, dir.path());
    // Without its file the table is not empty: it holds the single line "armad", and loading goes
    // on without an error.
    EXPECT_EQ(tables.armad.lines(), std::vector<std::string>{"armad"});
}

TEST(StartupFiles, MissingTableStopsWithItsNameAndKeepsWhatWasLoaded) {
    const testsupport::ScratchData dir({"minimal"});
    fs::remove(dir.path() / "data/citytec.dat");
    GameTables tables;
    // Filled beforehand so that the check below can tell a table left alone from one that was
    // cleared before its file was opened.
    tables.citytec.Add("vorher");
    // The exception is caught by hand because its text is checked as well: it has to name the
    // missing table.
    try {
        loadTables(tables, dir.path());
        FAIL() << "no error for a missing table";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("citytec.dat"), std::string::npos) << e.what();
    }
    // These three checks depend on the loading order: technodc comes before citytec and mengen
    // after it. Changing the order in loadTables means changing them too.
    EXPECT_EQ(tables.technodc.Get(0), "#001");                             // loaded before
    EXPECT_EQ(tables.citytec.lines(), std::vector<std::string>{"vorher"}); // untouched
    EXPECT_EQ(tables.mengen.Count(), 0);                                   // never reached
}

TEST(StartupFiles, MissingModinfoStopsTheFirstStep) {
    const testsupport::TempDir dir;
    GameTables tables;
    // The folder is empty, so the very first table is missing, and modinfo must still have no
    // lines after the error.
    EXPECT_THROW(loadInfoFiles(tables, dir.path()), FileError);
    EXPECT_EQ(tables.modinfo.Count(), 0);
}

TEST(StartupFiles, FindsFilesWrittenInAnotherLetterCase) {
    const testsupport::ScratchData dir({"minimal"});
    // The folder is renamed before the file in it, so the second rename already has to use the new
    // folder name.
    fs::rename(dir.path() / "landscape", dir.path() / "Landscape");
    fs::rename(dir.path() / "Landscape/index.idx", dir.path() / "Landscape/INDEX.IDX");
    fs::rename(dir.path() / "levels", dir.path() / "Levels");
    GameTables tables;
    loadStartupFiles(tables, dir.path());
    EXPECT_EQ(tables.landindex.Get(1), "wa Wasser");
    // Holds where the file system tells letter cases apart; elsewhere "levels" would also find the
    // folder "Levels".
    EXPECT_FALSE(fs::exists(dir.path() / "levels")); // the existing "Levels" folder is used
}

TEST(StartupFiles, FolderThatCannotBeCreatedIsAFileError) {
    const testsupport::TempDir dir;
    // A plain file takes the name of a working folder, so that folder cannot be created. The
    // failure has to arrive as the program's own FileError.
    dir.write("sounds", "a file where the folder should be");
    EXPECT_THROW(createWorkingFolders(dir.path()), FileError);
}

TEST(MenuPictures, NamesBelowTheMenuFolderAndColours) {
    const testsupport::ScratchData dir({"minimal"});
    GameTables tables;
    loadInfoFiles(tables, dir.path());
    EXPECT_EQ(menuPicturePath(dir.path(), tables.menugraph, menugraph::kBackground),
              dir.path() / "menue/hintergrund.bmp");
    EXPECT_EQ(menuColour(tables.menugraph, menugraph::kSideBarColour), 8421504);
    // The entry for the quit button does not convert to a number, so asking for it as a colour
    // throws and gives no default colour.
    EXPECT_THROW(menuColour(tables.menugraph, menugraph::kQuit), ConversionError);

    // Menu pictures are looked up below "menue": the first ".." leaves that folder and the second
    // leaves the data directory, which is refused.
    tables.menugraph.Put(menugraph::kInfo, "..\\..\\geheim.bmp");
    EXPECT_THROW(menuPicturePath(dir.path(), tables.menugraph, menugraph::kInfo), FileError);
}

TEST(FindGameDataDirectory, MarkerIsFoundInAnyLetterCase) {
    const testsupport::TempDir dir;
    dir.write("Spiel/Data/ModInfo.DAT", "x");
    dir.write("leer/data/other.dat", "x");
    const std::string spiel = (dir.path() / "Spiel").string();
    // The marker begins with a separator, so it is appended to a bare folder name. The next check
    // covers the double slash that arises when the folder already ends in one.
    EXPECT_TRUE(gameDataMarkerExists(spiel + std::string(kDataDirectoryMarker)));
    EXPECT_TRUE(gameDataMarkerExists(spiel + "/" + std::string(kDataDirectoryMarker))); // program folder form
    EXPECT_FALSE(gameDataMarkerExists((dir.path() / "leer").string() + std::string(kDataDirectoryMarker)));
    // The function tests whatever path it is given and is not tied to the name modinfo.dat.
    EXPECT_TRUE(gameDataMarkerExists((dir.path() / "leer/data/other.dat").string()));

    FakeHost host;
    DataDirectorySearch search = host.search({}, spiel, "/x/");
    // Replaces the fake's list of paths with the real check on the disk, while questions still go
    // to the fake host, where an empty list proves that none was asked.
    search.exists = gameDataMarkerExists;
    EXPECT_EQ(findGameDataDirectory(search), spiel);
    EXPECT_TRUE(host.asked.empty());
}

// The search the programs run: this process's folders and the disk, the
// game's marker in any letter case, the input box speaking CP1252.
TEST(FindDataDirectory, SearchesThisProcessesFoldersAndTheDisk) {
    const testsupport::TempDir dir;
    dir.write("Spiel/Data/ModInfo.DAT", "x");
    dir.write("Gross/DATA/MODINFO.DAT", "x");
    dir.write("editor/landscape/config.dat", "x");
    // The folder name holds a letter outside ASCII, written in UTF-8, so a missing conversion to
    // CP1252 would show in the proposal.
    dir.write("leer-\xC3\xA4/keine.dat", "x");
    // The current folder belongs to the whole process, so it is put back even when the test ends
    // early. Declared after dir, this guard is destroyed first, and the process has left the
    // temporary folder before dir goes.
    const struct Back {
        fs::path folder = fs::current_path();
        ~Back() { fs::current_path(folder); }
    } back;
    const std::string spiel = (dir.path() / "Spiel").string(), gross = (dir.path() / "Gross").string();
    const std::string editor = (dir.path() / "editor").string();
    const std::string leer = (dir.path() / "leer-\xC3\xA4").string();
    // The test program's folder holds no data set; the game proposes it with
    // its separator and gives it without.
    const std::string programWithSeparator = programFolder();
    // Cuts the last character, which is the separator that programFolder() ends with.
    const std::string program = programWithSeparator.substr(0, programWithSeparator.size() - 1);
    const std::string answer = "/M\xC3\xBCll";

    // The game cases look for modinfo.dat and the editor cases for a landscape folder. That is why
    // the last case ends at the input box although its argument is a valid folder for the game.
    const struct {
        const char* what;
        DataDirectoryKind kind;
        std::string cwd;
        std::vector<std::string> args;
        std::string expected;    // with an input box that answers "/Müll" in CP1252
        std::string proposal;    // what the box proposed, in CP1252; empty when not asked
        std::string withoutABox; // the same search where nothing can be asked
    } cases[] = {
        {"game, current folder", DataDirectoryKind::Game, spiel, {}, spiel, "", spiel},
        {"game, argument", DataDirectoryKind::Game, leer, {gross}, gross, "", gross},
        {"game, nothing found", DataDirectoryKind::Game, leer, {}, answer, text::utf8ToCp1252(programWithSeparator),
         program},
        {"editor, current folder", DataDirectoryKind::Editor, editor, {}, editor, "", editor},
        {"editor, argument", DataDirectoryKind::Editor, leer, {editor}, editor, "", editor},
        {"editor, no landscape folder", DataDirectoryKind::Editor, leer, {spiel}, answer,
         text::utf8ToCp1252(leer), leer},
    };
    for (const auto& c : cases) {
        fs::current_path(c.cwd);
        // Starts empty for each case, so it stays empty when the box is not opened, which the
        // cases with a found folder expect.
        std::string proposed;
        const DataDirectoryInputBox box = [&](std::string_view, std::string_view, std::string_view proposal) {
            proposed = proposal;
            // The box answers in CP1252 while the expected path is in UTF-8, so the case passes if
            // the search converts the answer back.
            return std::optional<std::string>(text::utf8ToCp1252(answer));
        };
        EXPECT_EQ(findDataDirectory(c.kind, c.args, box), c.expected) << c.what;
        EXPECT_EQ(proposed, c.proposal) << c.what;
        // With an empty function as the box, the search takes what it would have proposed: the
        // program's folder without its separator for the game, the current folder for the editor.
        EXPECT_EQ(findDataDirectory(c.kind, c.args, {}), c.withoutABox) << c.what;
    }
}

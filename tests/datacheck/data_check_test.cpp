// SPDX-License-Identifier: GPL-2.0-or-later
// The data-set check on a small complete data set, broken one way per case:
// each break gives its finding with the file and line a mod author must open,
// and the unbroken set gives none.
#include "datacheck/data_check.h"

#include "document/line_store.h"
#include "tests/support/scratch_data.h"
#include "text/cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace vallorn::datacheck {
namespace {

namespace fs = std::filesystem;
using testsupport::ScratchData;

// The minimal tables with the pictures they name and only the one level that passes.
class CleanSet {
  public:
    // Removes the other levels directly under levels/, so a level finding can only come from
    // mini.lev. Subfolders are not searched.
    CleanSet() : data_({"minimal", "startup", "game", "datacheck"}) {
        for (const auto& entry : fs::directory_iterator(data_.path() / "levels"))
            if (entry.path().filename() != "mini.lev") fs::remove(entry.path());
    }
    // Const access is enough for the breaks: they change files on disk and no member, which is why
    // the helpers below are const and a test can hold a const CleanSet.
    const ScratchData& data() const { return data_; }
    const fs::path& path() const { return data_.path(); }

    // The bytes come back with their CR LF ends, which toLf and the UTF-8 case depend on when they
    // write the table back changed.
    std::string read(const fs::path& relative) const { return readFileBytes(path() / relative); }
    // Line `index` (0-based) of a CR LF file replaced by `text`.
    void replaceLine(const fs::path& relative, int index, const std::string& text) const {
        // The whole file is read, changed in memory and written again, so the other lines keep
        // their content and number. The index counts from 0 and a finding from 1: index 13 is
        // reported as "Zeile 14".
        LineStore lines;
        lines.LoadFromFile(path() / relative);
        // ASSERT_LT returns from this helper only, and only works in a function returning void.
        // The caller goes on with the unchanged file, so its own expectation then fails as well.
        ASSERT_LT(index, lines.Count()) << relative;
        // The text may hold an LF of its own: "5\n20" goes out as "5\n20\r\n", which gives one
        // line with a bare LF among CR LF lines.
        lines.Put(index, text);
        write(relative, lines);
    }
    void removeLine(const fs::path& relative, int index) const {
        LineStore lines;
        lines.LoadFromFile(path() / relative);
        lines.Delete(index);
        write(relative, lines);
    }
    // Adds raw bytes behind the last byte, so the text must bring its own CR LF and the file must
    // already end with one. Otherwise the text would join the last line.
    void append(const fs::path& relative, const std::string& bytes) const {
        data_.write(relative, read(relative) + bytes);
    }

  private:
    void write(const fs::path& relative, const LineStore& lines) const {
        std::string bytes;
        // The last line gets its CR LF too, so a rewritten file ends with a complete line.
        for (int i = 0; i < lines.Count(); ++i)
            bytes += lines.Get(i) + "\r\n";
        data_.write(relative, bytes);
    }
    ScratchData data_;
};

// One described finding per line, for failure messages; no findings give an empty string.
std::string allFindings(const std::vector<Finding>& findings) {
    std::string out;
    for (const Finding& finding : findings)
        out += describe(finding) + "\n";
    return out;
}

// The baseline for the broken sets: they only look for their finding among all findings, so it is
// this test that shows the set itself adds none.
TEST(DataCheck, TheCompleteSmallSetHasNoFindings) {
    const CleanSet set;
    const std::vector<Finding> findings = checkDataSet(set.path());
    EXPECT_TRUE(findings.empty()) << allFindings(findings);
}

// One case of the table below, filled by position, so the order of the fields matters.
struct BrokenSet {
    // Names the case in the trace of a failure; it plays no part in the comparison.
    const char* what;
    // Runs once on a set built for this case alone, before the check.
    std::function<void(const CleanSet&)> breakIt;
    const char* place; // "file, Zeile n" or "file" for the whole file
    const char* text;  // part of the finding's text (CP1252)
};

// Drops each CR, also one without an LF behind it.
std::string toLf(std::string bytes) {
    std::string out;
    for (char c : bytes)
        if (c != '\r') out += c;
    return out;
}

// Places are written with backslashes, as describe() prints them, while the breaks use forward
// slashes for the file system. The index in a break is one lower than the line in its place. A
// record in figures/config.dat has ten lines, so index 10 is the second header, 11 its picture, 12
// its name and 13 its movement class.
const BrokenSet kBrokenSets[] = {
    {"text where a number belongs",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 13, "x"); },
     "figures\\config.dat, Zeile 14", "'x' ist keine Zahl (Bewegungsklasse)"},
    {"a movement class that is a number but no class",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 3, "4"); },
     "figures\\config.dat, Zeile 4", "'4' ist keine Bewegungsklasse"},
    {"a cost that is no number",
     [](const CleanSet& s) { s.replaceLine("data/citytec.dat", 5, "100 Gold"); },
     "data\\citytec.dat, Zeile 6", "'100 Gold' ist keine Zahl (Kosten Rohstoff 1)"},
    {"a NUL byte in a number",
     [](const CleanSet& s) { s.replaceLine("landscape/config.dat", 1, std::string("7\0", 2)); },
     "landscape\\config.dat, Zeile 2", "'7#0' ist keine Zahl (Gehgeschwindigkeit)"},
    {"a divisor of 0",
     [](const CleanSet& s) { s.replaceLine("data/uniconf.dat", 14, "0"); },
     "data\\uniconf.dat, Zeile 15", "keine 0"},
    {"a statistics line cut short",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 5, "010 005"); },
     "figures\\config.dat, Zeile 6", "keine vier dreistelligen Zahlen"},
    {"a duplicate terrain record",
     [](const CleanSet& s) { s.replaceLine("landscape/config.dat", 6, "[ll]"); },
     "landscape\\config.dat, Zeile 7", "'[ll]' steht schon in Zeile 1"},
    {"a duplicate unit type",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 10, "[001]"); },
     "figures\\config.dat, Zeile 11", "'[001]' steht schon in Zeile 1"},
    {"a unit record header out of step",
     [](const CleanSet& s) { s.removeLine("figures/config.dat", 9); },
     "figures\\config.dat, Zeile 11", "'boot.bmp' ist kein Kopf eines Datensatzes, erwartet wird [ddd]"},
    {"a unit name that an earlier line already holds",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 12, "Ritter"); },
     "figures\\config.dat, Zeile 13", "Der Name 'Ritter' steht schon in Zeile 3"},
    {"a requirement that names nothing",
     [](const CleanSet& s) { s.replaceLine("figures/config.dat", 6, "099;000;000;"); },
     "figures\\config.dat, Zeile 7", "'099' ist weder Technologie noch Stadtausbau"},
    {"a prerequisite that is no technology",
     [](const CleanSet& s) { s.replaceLine("data/tecno.dat", 3, "042"); },
     "data\\tecno.dat, Zeile 4", "'042' ist keine Technologie"},
    {"army size thresholds that do not rise",
     [](const CleanSet& s) { s.replaceLine("data/mengen.dat", 4, "3"); },
     "data\\mengen.dat, Zeile 5", "Die Schwelle 3 ist nicht gr\xF6\xDF" "er als die in Zeile 3"},
    {"a building kind without its record",
     [](const CleanSet& s) {
         // Records of three lines for [1] to [3] only. No line can stand for the absent [4], so
         // the place is the bare file name.
         s.data().write("figures/config-objects.dat", "[1]\r\n1\r\n0\r\n[2]\r\n1\r\n0\r\n[3]\r\n1\r\n0\r\n");
     },
     "figures\\config-objects.dat", "Der Datensatz [4] fehlt"},
    {"a missing table", [](const CleanSet& s) { fs::remove(s.path() / "data/citytec.dat"); },
     "data\\citytec.dat", "Die Datei fehlt"},
    {"a missing right-facing figure", [](const CleanSet& s) { fs::remove(s.path() / "figures/ritter-r.bmp"); },
     "figures\\config.dat, Zeile 2", "Das Bild 'ritter-r.bmp' fehlt (figures\\ritter-r.bmp)"},
    {"a missing building figure", [](const CleanSet& s) { fs::remove(s.path() / "figures/dorf.bmp"); },
     "data\\uniconf.dat, Zeile 5", "Das Bild 'dorf.bmp' fehlt"},
    {"a missing menu picture", [](const CleanSet& s) { fs::remove(s.path() / "menue/hintergrund.bmp"); },
     "menue\\medata.dat, Zeile 1", "Das Bild 'hintergrund.bmp' fehlt (menue\\hintergrund.bmp)"},
    {"a picture that does not decode",
     [](const CleanSet& s) { s.data().write("figures/greif.bmp", "kein Bild"); },
     "figures\\config.dat, Zeile 22", "Das Bild 'greif.bmp' ist nicht lesbar"},
    {"a figure larger than a figure may be",
     [](const CleanSet& s) { fs::copy_file(testsupport::fixturePath("pictures") / "huge.png", s.path() / "figures/big-boot.bmp",
                                           fs::copy_options::overwrite_existing); },
     "figures\\config.dat, Zeile 12", "Das Bild 'big-boot.bmp' ist nicht lesbar"},
    {"a terrain tile missing", [](const CleanSet& s) { fs::remove(s.path() / "landscape/wf.bmp"); },
     "landscape\\index.idx, Zeile 4", "Das Bild 'wf.bmp' fehlt (landscape\\wf.bmp)"},
    {"a palette terrain without a record",
     [](const CleanSet& s) { s.append("landscape/index.idx", "zz Sumpf\r\n"); },
     "landscape\\index.idx, Zeile 5", "Das Gel\xE4nde 'zz' hat keinen Datensatz in landscape\\config.dat"},
    {"a terrain record missing from the palette",
     [](const CleanSet& s) { s.removeLine("landscape/index.idx", 3); },
     "landscape\\config.dat, Zeile 19", "Das Gel\xE4nde [wf] fehlt in landscape\\index.idx"},
    {"a table saved as UTF-8",
     [](const CleanSet& s) {
         s.data().write("figures/config.dat", text::cp1252ToUtf8(s.read("figures/config.dat")));
     },
     "figures\\config.dat, Zeile 15", "Die Datei ist UTF-8 kodiert, erwartet wird CP1252 (Windows-1252)"},
    {"a table with LF line ends",
     [](const CleanSet& s) { s.data().write("data/tecno.dat", toLf(s.read("data/tecno.dat"))); },
     "data\\tecno.dat, Zeile 1", "Die Zeile endet nur mit LF, erwartet wird CR LF"},
    {"one line with an LF line end",
     [](const CleanSet& s) { s.replaceLine("data/mengen.dat", 2, "5\n20"); },
     "data\\mengen.dat, Zeile 3", "nur mit LF"},
    {"a level the level test refuses",
     [](const CleanSet& s) { s.replaceLine("levels/mini.lev", 165, "001"); },
     "levels\\mini.lev", "veralteten Konstruktor"},
    {"a level that is not marked as tested",
     [](const CleanSet& s) {
         // The index of the flag depends on the length of the sections above it, so it is looked
         // up instead of being written as a number.
         LineStore level;
         level.LoadFromFile(s.path() / "levels/mini.lev");
         // The flag stands on the line below its header, hence the + 1. Any place in the file
         // would do for the finding, which names no line.
         s.replaceLine("levels/mini.lev", findLine(level, "[valid-level]") + 1, "e");
     },
     "levels\\mini.lev", "nicht als getestet markiert"},
};

TEST(DataCheck, EachBreakGivesItsFindingWithFileAndLine) {
    for (const BrokenSet& broken : kBrokenSets) {
        SCOPED_TRACE(broken.what);
        // Built inside the loop, so that the break of one case is gone before the next one starts.
        const CleanSet set;
        broken.breakIt(set);
        const std::vector<Finding> findings = checkDataSet(set.path());
        const std::string prefix = std::string(broken.place) + ": ";
        bool found = false;
        for (const Finding& finding : findings) {
            const std::string line = describe(finding);
            // rfind from position 0 tests only the start of the line. Place and text must meet in
            // the same finding; the right place in one and the right text in another do not count.
            found = found || (line.rfind(prefix, 0) == 0 && line.find(broken.text) != std::string::npos);
        }
        // EXPECT lets the remaining cases run after a failure, and the message lists what was
        // found instead.
        EXPECT_TRUE(found) << "expected " << prefix << broken.text << "\nfound:\n" << allFindings(findings);
    }
}

TEST(DataCheck, AFileWithoutMultiByteSequencesIsNoUtf8Finding) {
    // Plain ASCII is both; CP1252 umlauts are no valid UTF-8.
    const CleanSet set;
    // The byte E4 would open a sequence of three bytes in UTF-8, but the "s" behind it cannot
    // continue one. A check that takes any high byte for UTF-8 would fail here.
    set.replaceLine("landscape/index.idx", 1, "wa Gew\xE4sser");
    // Other findings are allowed; only one that mentions UTF-8 fails the test.
    for (const Finding& finding : checkDataSet(set.path()))
        EXPECT_EQ(describe(finding).find("UTF-8"), std::string::npos) << describe(finding);
}

} // namespace
} // namespace vallorn::datacheck

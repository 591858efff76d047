// SPDX-License-Identifier: GPL-2.0-or-later
// The data-set check's order of work: each start-up file read as the game
// reads it (and its bytes looked at as text), the tables with their record
// layouts, then every level of "levels" through the level check.
#include "datacheck/check_context.h"

#include "data/data_path.h"
#include "data/startup_files.h"
#include "document/line_store.h"
#include "document/sections.h"
#include "leveltest/level_check.h"
#include "text/errors.h"

#include <algorithm>
#include <system_error>

namespace vallorn::datacheck {

namespace fs = std::filesystem;

std::string shownName(std::string_view file) {
    if (!file.empty() && (file.front() == '\\' || file.front() == '/')) file.remove_prefix(1);
    return std::string(file);
}

void CheckContext::add(std::string_view file, int index, std::string text) {
    findings.push_back(Finding{shownName(file), index < 0 ? 0 : index + 1, std::move(text)});
}

std::string describe(const Finding& finding) {
    if (finding.line == 0) return finding.file + ": " + finding.text;
    return finding.file + ", Zeile " + std::to_string(finding.line) + ": " + finding.text;
}

std::optional<std::string> PictureCheck::problem(std::string_view folder, std::string_view name, PictureRole role) {
    const std::string relative = std::string(folder) + "\\" + std::string(name);
    const std::string key = relative + (role == PictureRole::sprite ? "|s" : "|m");
    if (const auto known = seen_.find(key); known != seen_.end()) return known->second;
    std::optional<std::string> found;
    try {
        const fs::path path = resolveDataPath(root_, relative);
        std::error_code error;
        if (!fs::is_regular_file(path, error))
            found = "Das Bild '" + std::string(name) + "' fehlt (" + relative + ")";
        else
            loadBitmap(path, role);
    } catch (const VallornError& e) {
        found = "Das Bild '" + std::string(name) + "' ist nicht lesbar: " + e.what();
    }
    seen_.emplace(key, found);
    return found;
}

namespace {

// Reads one start-up file into its table and looks at its bytes as text.
void readStartupFile(CheckContext& context, const StartupFile& file, bool optional) {
    const fs::path path = resolveDataPath(context.root, file.relativeName);
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (!optional) context.add(file.relativeName, -1, "Die Datei fehlt");
        return;
    }
    try {
        const std::string bytes = readFileBytes(path);
        checkTextFile(context, file.relativeName, bytes);
        (context.tables.*file.store).SetText(bytes);
        context.loaded.emplace(file.relativeName);
    } catch (const VallornError& e) {
        context.add(file.relativeName, -1, e.what());
    }
}

void checkLevels(CheckContext& context) {
    const fs::path folder = resolveDataPath(context.root, "levels");
    std::error_code error;
    std::vector<fs::path> levels;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".lev" && entry.is_regular_file(error)) levels.push_back(entry.path());
    }
    std::sort(levels.begin(), levels.end());
    if (levels.empty()) return;
    LevelTestTables tables;
    try {
        tables = LevelTestTables::load(context.root);
    } catch (const VallornError&) {
        return; // the missing table is a finding of its own already
    }
    for (const fs::path& level : levels) {
        const std::string name = "levels\\" + level.filename().string();
        try {
            checkTextFile(context, name, readFileBytes(level));
        } catch (const VallornError&) {
            // checkLevelFile reports the unreadable file
        }
        const LevelFileCheck checked = checkLevelFile(level, tables);
        if (!checked.passed) {
            // The level test frames its findings by its start and end lines;
            // a test that ended at a finding has no end line.
            for (const std::string& message : checked.messages)
                if (!isLevelTestFrame(message)) context.add(name, -1, message);
        } else if (checked.flagBefore != sections::validlevel::kTestedClean) {
            context.add(name, -1,
                        "Das Level ist nicht als getestet markiert ([valid-level] ist '" + checked.flagBefore +
                            "', nicht 'y'); vallorn-cli check --fix markiert es");
        }
    }
}

} // namespace

std::vector<Finding> checkDataSet(const fs::path& root) {
    CheckContext context(root);
    for (const StartupFile& file : kInfoFiles)
        readStartupFile(context, file, false);
    for (const StartupFile& file : kTableFiles)
        readStartupFile(context, file, file.relativeName == "\\options.dat");
    readStartupFile(context, kAdvantagesFile, true);
    checkTables(context);
    checkLevels(context);
    return std::move(context.findings);
}

} // namespace vallorn::datacheck

// SPDX-License-Identifier: GPL-2.0-or-later
// The start-up steps over the data set's files.
#include "data/startup_files.h"

#include "data/data_path.h"
#include "data/options_file.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <system_error>

namespace vallorn {

// The entry's pointer to member picks the line store to fill, so the same code serves both
// kInfoFiles and kTableFiles.
void loadStartupFile(GameTables& tables, const std::filesystem::path& root, const StartupFile& file) {
    (tables.*file.store).LoadFromFile(resolveDataPath(root, file.relativeName));
}

void loadInfoFiles(GameTables& tables, const std::filesystem::path& root) {
    for (const auto& file : kInfoFiles)
        loadStartupFile(tables, root, file);
}

void createWorkingFolders(const std::filesystem::path& root) {
    for (const auto folder : kWorkingFolders) {
        const std::filesystem::path path = resolveDataPath(root, folder);
        std::error_code ec;
        // A failed query counts as no directory and falls through to create_directory, whose own
        // result then decides.
        if (std::filesystem::is_directory(path, ec)) continue;
        // A false result can come without an error code, so both are tested and the system's text
        // is added only when there is one.
        if (!std::filesystem::create_directory(path, ec) || ec)
            throw FileError("Verzeichnis " + text::utf8ToCp1252(path.string()) +
                            " kann nicht erstellt werden" +
                            (ec ? ": " + systemErrorText(ec.value()) : std::string()));
    }
}

bool loadAdvantagesIfPresent(GameTables& tables, const std::filesystem::path& root) {
    const std::filesystem::path path = resolveDataPath(root, kAdvantagesFile.relativeName);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    (tables.*kAdvantagesFile.store).LoadFromFile(path);
    return true;
}

TablesLoaded loadTables(GameTables& tables, const std::filesystem::path& root) {
    TablesLoaded loaded;
    for (const auto& file : kTableFiles) {
        if (file.store == &GameTables::options) {
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link named options.dat counts as
            // present and goes on to loadStartupFile instead of being replaced by the defaults; so
            // does a query that fails for a reason other than absence.
            const auto status = std::filesystem::symlink_status(resolveDataPath(root, file.relativeName), ec);
            if (status.type() == std::filesystem::file_type::not_found) {
                tables.*file.store = defaultOptions();
                loaded.defaultOptions = true;
                continue;
            }
        }
        loadStartupFile(tables, root, file);
    }
    loadAdvantagesIfPresent(tables, root);
    return loaded;
}

TablesLoaded loadStartupFiles(GameTables& tables, const std::filesystem::path& root) {
    // This comes before the folders are created, so a root without the info files ends the
    // start-up with nothing created in it.
    loadInfoFiles(tables, root);
    createWorkingFolders(root);
    return loadTables(tables, root);
}

} // namespace vallorn

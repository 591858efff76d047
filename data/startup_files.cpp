// The start-up steps over the data set's files.
#include "data/startup_files.h"

#include "data/data_path.h"
#include "text/cp1252.h"
#include "text/errors.h"

#include <system_error>

namespace vallorn {

// Brings a data set's files into GameTables and makes the working folders below the same root.
// Each StartupFile pairs a relative name with a pointer to a LineStore member, so this one loader
// serves every fixed list. loadStartupFiles runs the info files, the folders and then the tables;
// a FileError from one step ends the run there.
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
        if (std::filesystem::is_directory(path, ec)) continue;
        // Makes one level only, so root must already exist. False without an error code also
        // counts as failure; the message then has no reason.
        if (!std::filesystem::create_directory(path, ec) || ec)
            throw FileError("Verzeichnis " + text::utf8ToCp1252(path.string()) +
                            " kann nicht erstellt werden" + (ec ? ": " + ec.message() : std::string()));
    }
}

bool loadAdvantagesIfPresent(GameTables& tables, const std::filesystem::path& root) {
    const std::filesystem::path path = resolveDataPath(root, kAdvantagesFile.relativeName);
    std::error_code ec;
    // A check that fails counts as absent too.
    if (!std::filesystem::exists(path, ec)) return false;
    (tables.*kAdvantagesFile.store).LoadFromFile(path);
    return true;
}

void loadTables(GameTables& tables, const std::filesystem::path& root) {
    for (const auto& file : kTableFiles)
        loadStartupFile(tables, root, file);
    loadAdvantagesIfPresent(tables, root);
}

void loadStartupFiles(GameTables& tables, const std::filesystem::path& root) {
    loadInfoFiles(tables, root);
    createWorkingFolders(root);
    loadTables(tables, root);
}

} // namespace vallorn

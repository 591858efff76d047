// SPDX-License-Identifier: GPL-2.0-or-later
// The one way the programs create or replace a file: only a regular file (or
// a new one) whose real folder lies inside the folders a write is allowed to
// reach, through a temporary file in that folder and a rename.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace vallorn {

// The folders a write may reach (the game: its data directory and the
// player's folder; the editor: the data directory and the folder picked in
// its save dialog; a command-line tool: the folder of the path it was given).
// A file lies inside when its real folder, with every link resolved, is one
// of them or below one. A folder that does not exist admits nothing.
class WriteScope {
  public:
    WriteScope() = default;
    explicit WriteScope(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}
    // The folder that holds `file` (the current folder for a bare name).
    static WriteScope folderOf(const std::filesystem::path& file);

    const std::vector<std::filesystem::path>& roots() const { return roots_; }

  private:
    std::vector<std::filesystem::path> roots_;
};

// Writes bytes to `path`. A symbolic link at the last step is followed only
// while its real target stays inside the scope (the link then stays a link and
// its target gets the bytes); a folder or the target outside the scope, a
// target that is no regular file (folder, FIFO, device, socket) and a link
// swapped in during the save are refused, and nothing is written.
//
// The bytes go to a new hidden temporary file (a short name of our own, so a
// legal target name of any length fits), are synced, and the temporary file
// is renamed over the target within the checked folder, so a failed save
// leaves the old file as it was. A replaced file keeps its permission bits
// without set-user-ID and set-group-ID; the new file is a new inode owned by
// the writer, so another hard link to the old file keeps the old content.
// Temporary files of ours that a killed save left in the folder, older than
// an hour and not locked by a save still running, are removed first.
//
// Throws FileError naming the file, with a German reason.
void writeFileSafely(const WriteScope& scope, const std::filesystem::path& path, std::string_view bytes);

// writeFileSafely within the folder that holds `path`: for tools and tests
// that write where they were told to.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether `name` is one of our temporary file names.
bool isSafeWriteTemporaryName(std::string_view name);

} // namespace vallorn

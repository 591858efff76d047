// SPDX-License-Identifier: GPL-2.0-or-later
// A data-folder search on made-up folders: only the listed paths exist, and
// the input box records what it was asked and gives a set answer.
#pragma once

#include "data/data_directory.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vallorn::testsupport {

struct FakeDataSearch {
    std::set<std::string> existing;
    std::optional<std::string> answer = "/antwort"; // nullopt: the player cancels
    int asks = 0;
    std::vector<std::string> asked; // the last question: title, prompt, proposal

    DataDirectorySearch search(std::vector<std::string> args, std::string cwd, std::string programFolder) {
        DataDirectorySearch s;
        s.arguments = std::move(args);
        s.currentDirectory = std::move(cwd);
        s.programFolder = std::move(programFolder);
        s.exists = [this](const std::string& p) { return existing.count(p) > 0; };
        s.askPath = [this](std::string_view title, std::string_view prompt, std::string_view proposal) {
            ++asks;
            asked = {std::string(title), std::string(prompt), std::string(proposal)};
            return answer;
        };
        return s;
    }
};

} // namespace vallorn::testsupport

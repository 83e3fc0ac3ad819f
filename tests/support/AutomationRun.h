// AutomationRun: starts the game executable as a tool does, `--headless --automation` with
// a data folder of its own, feeds it one command a line and reads one answer a line back.
// Only the app's tests know where the executable is (QUORVANE_EXECUTABLE).
#pragma once

#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class AutomationRun {
public:
    using Json = nlohmann::json;

    // Runs the executable with `flags` (already quoted where needed) over `commands`; the
    // answers, one per line. The exit code is kept in exitCode, the log in log.txt.
    std::vector<Json> Run(const std::vector<std::string>& commands, const std::string& flags) {
        std::ofstream input(folder / "commands.jsonl");
        for (const std::string& command : commands) input << command << '\n';
        input.close();
        const std::string line = fmt::format("'{}' --headless --automation --data-dir '{}' {} < '{}' > '{}' 2> '{}'",
                                             QUORVANE_EXECUTABLE, (folder / "data").string(), flags,
                                             (folder / "commands.jsonl").string(), (folder / "answers.jsonl").string(),
                                             (folder / "log.txt").string());
        exitCode = std::system(line.c_str());
        std::vector<Json> answers;
        std::istringstream lines(FileBytes(folder / "answers.jsonl"));
        for (std::string answer; std::getline(lines, answer);) answers.push_back(Json::parse(answer, nullptr, false));
        return answers;
    }

    TempFolder folder;
    int exitCode = -1;
};

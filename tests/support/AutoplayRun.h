// AutoplayRun: the game executable playing itself, `--headless --autoplay N`, on a data folder
// the caller names, its output read back as lines of fields ("autoplay level=3 result=win"
// is the line of kind "level" with level "3" and result "win"). Only the tests that know where
// the executable is (QUORVANE_EXECUTABLE) use it.
#pragma once

#include "support/FileBytes.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

class AutoplayRun {
public:
    using Fields = std::map<std::string, std::string>;

    // `output` is where stdout and the log (stderr) go: output.txt and log.txt in it.
    AutoplayRun(std::filesystem::path dataFolder, std::filesystem::path output)
        : dataFolder_(std::move(dataFolder)), output_(std::move(output)) {}

    // Plays `levels` level results with `flags` (quoted where needed), with `environment`
    // ("NAME=value ...") before the command; the exit code, or -1 when the process did not end
    // by itself.
    int Play(long long levels, const std::string& flags, const std::string& environment = "") {
        const std::string line =
            fmt::format("{} '{}' --headless --autoplay {} --data-dir '{}' {} > '{}' 2> '{}'", environment, QUORVANE_EXECUTABLE,
                        levels, dataFolder_.string(), flags, (output_ / "output.txt").string(), (output_ / "log.txt").string());
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return FileBytes(output_ / "output.txt"); }
    std::string Log() const { return FileBytes(output_ / "log.txt"); }

    // The lines of one kind ("level", "stats", "summary"), in order, as their fields; a
    // "stuck" line has the one field "reason".
    std::vector<Fields> Lines(const std::string& kind) const {
        std::vector<Fields> found;
        std::istringstream lines(Output());
        for (std::string line; std::getline(lines, line);) {
            if (kind == "stuck") {
                if (line.starts_with("autoplay stuck: ")) found.push_back({{"reason", line.substr(16)}});
                continue;
            }
            std::istringstream words(line);
            std::string word;
            if (!(words >> word) || word != "autoplay") continue;
            Fields fields;
            bool ofKind = false;
            for (bool first = true; words >> word; first = false) {
                const size_t equals = word.find('=');
                if (first) ofKind = equals == std::string::npos ? word == kind : word.substr(0, equals) == kind;
                if (equals != std::string::npos) fields[word.substr(0, equals)] = word.substr(equals + 1);
            }
            if (ofKind) found.push_back(std::move(fields));
        }
        return found;
    }

private:
    std::filesystem::path dataFolder_;
    std::filesystem::path output_;
};

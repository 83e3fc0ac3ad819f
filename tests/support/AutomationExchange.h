// One exchange with a game running `--automation` as a child process: a command written as
// one JSON line to its input, its answer read as one line from its output.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

// The answer to `command`; a discarded JSON value when the game gave none.
inline nlohmann::json AskAutomation(std::FILE* commands, std::FILE* answers, const nlohmann::json& command) {
    if (!commands || !answers) return nlohmann::json::value_t::discarded;
    std::fputs((command.dump() + "\n").c_str(), commands);
    std::fflush(commands);
    std::string line;
    for (int c = std::fgetc(answers); c != EOF && c != '\n'; c = std::fgetc(answers)) line += static_cast<char>(c);
    return nlohmann::json::parse(line, nullptr, false);
}

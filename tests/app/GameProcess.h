// GameProcess: the executable running `--headless --automation` with both pipes kept open,
// for tests that decide each command from the answers before it: Ask writes one command
// and reads its one answer line. Log lines go to a file. The process is told to quit and
// waited for when the object goes.
#pragma once

#include "support/AutomationExchange.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

class GameProcess {
public:
    GameProcess(const std::string& executable, std::vector<std::string> arguments, const std::filesystem::path& logFile)
        : logFile_(logFile) {
        int toGame[2];
        int fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        // A game that ended early must fail the test, not kill it with the write.
        std::signal(SIGPIPE, SIG_IGN);
        arguments.insert(arguments.begin(), {executable, "--headless", "--automation"});
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], STDIN_FILENO);
            ::dup2(fromGame[1], STDOUT_FILENO);
            if (std::FILE* log = std::fopen(logFile.c_str(), "w")) ::dup2(::fileno(log), STDERR_FILENO);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) ::close(fd);
            std::vector<char*> argv;
            for (std::string& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(executable.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        commands_ = ::fdopen(toGame[1], "w");
        answers_ = ::fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        if (commands_) {
            std::fputs("{\"cmd\": \"quit\"}\n", commands_);
            std::fclose(commands_);
        }
        if (answers_) std::fclose(answers_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The answer to `command`; a discarded JSON value when the game gave none.
    nlohmann::json Ask(const nlohmann::json& command) {
        return AskAutomation(commands_, answers_, command);
    }
    // The same, for an answer that must say ok: no answer fails the test with the game's
    // log (and gives an empty object), an error answer fails it with the command.
    nlohmann::json AskChecked(const nlohmann::json& command) {
        nlohmann::json answer = Ask(command);
        if (answer.is_discarded()) {
            ADD_FAILURE() << "no answer to " << command.dump() << "; the game's log:\n" << FileBytes(logFile_);
            return nlohmann::json::object();
        }
        EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
        return answer;
    }

private:
    std::filesystem::path logFile_;
    pid_t pid_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

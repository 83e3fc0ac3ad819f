// BenchProcess: the game's executable started by posix_spawn for a benchmark that measures
// the real process: its standard input and output are pipes (Ask writes one automation
// command and reads its one answer line), its standard error goes to a file, and Wait gives
// the child's resource usage, peak resident memory included.
#pragma once

#include "support/AutomationExchange.h"

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class BenchProcess {
public:
    // `environment` entries ("NAME=value") are added to this process's own.
    BenchProcess(std::vector<std::string> arguments, const std::vector<std::string>& environment,
                 const std::string& logFile) {
        int toGame[2];
        int fromGame[2];
        if (::pipe2(toGame, O_CLOEXEC) != 0 || ::pipe2(fromGame, O_CLOEXEC) != 0) return;
        std::signal(SIGPIPE, SIG_IGN);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toGame[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromGame[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toGame[0]);
        ::close(fromGame[1]);
        commands_ = ::fdopen(toGame[1], "w");
        answers_ = ::fdopen(fromGame[0], "r");
    }
    ~BenchProcess() {
        CloseInput();
        if (answers_) std::fclose(answers_);
        if (pid_ > 0) Wait();
    }
    BenchProcess(const BenchProcess&) = delete;
    BenchProcess& operator=(const BenchProcess&) = delete;

    bool Started() const { return pid_ > 0 && commands_ && answers_; }
    pid_t pid() const { return pid_; }
    // Sends `signal` to the child while it runs.
    void Signal(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }

    // The answer to `command`; a discarded JSON value when the game gave none.
    nlohmann::json Ask(const nlohmann::json& command) {
        return AskAutomation(commands_, answers_, command);
    }

    // Ends the input: an automation session quits at the end of its commands.
    void CloseInput() {
        if (!commands_) return;
        std::fclose(commands_);
        commands_ = nullptr;
    }

    // Waits for the child's end; its exit status and resource usage.
    struct Ending {
        int status = -1;
        rusage usage{};
    };
    Ending Wait() {
        Ending ending;
        if (pid_ <= 0) return ending;
        ::wait4(pid_, &ending.status, 0, &ending.usage);
        pid_ = -1;
        return ending;
    }

private:
    pid_t pid_ = -1;
    std::FILE* commands_ = nullptr;
    std::FILE* answers_ = nullptr;
};

// AutoplayChild: the executable playing by itself (`--autoplay`) on a data folder, for a
// test that kills it. Its preference store marks each write on a pipe ('(' when a write
// begins, ')' when it has finished, see MarkedStorage); the test reads the marks while it
// waits for its moment, so it can kill just after a write began or between writes, and
// tell afterwards whether the kill fell inside a write. Standard output (the result lines)
// is read and kept; the game's log goes to a file. Standard input comes from `input`
// (nothing by default), so an automation session can play a script of commands the same way.
#pragma once

#include "platform/prefs/MarkedStorage.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class AutoplayChild {
public:
    // The descriptor the child's marks arrive on, as the child sees it.
    static constexpr int MARK_FD = 3;

    AutoplayChild(const std::string& executable, std::vector<std::string> arguments, const std::filesystem::path& logFile,
                  const std::filesystem::path& input = "/dev/null") {
        int marks[2];
        int output[2];
        if (::pipe2(marks, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) return;
        arguments.insert(arguments.begin(), executable);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::string markVariable = std::string(MarkedStorage::FD_VARIABLE) + "=" + std::to_string(MARK_FD);
        std::vector<char*> envp;
        for (char** variable = environ; *variable; ++variable) envp.push_back(*variable);
        envp.push_back(markVariable.data());
        envp.push_back(nullptr);
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        pid_ = ::fork();
        if (pid_ == 0) {
            const int nothing = ::open(input.c_str(), O_RDONLY);
            // dup2 onto itself would keep close-on-exec, so the mark pipe moves out of the way first.
            const int markSource = marks[1] == MARK_FD ? ::dup(marks[1]) : marks[1];
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(output[1], STDOUT_FILENO);
            if (log >= 0) ::dup2(log, STDERR_FILENO);
            ::dup2(markSource, MARK_FD);
            ::execve(executable.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        if (log >= 0) ::close(log);
        ::close(marks[1]);
        ::close(output[1]);
        marks_ = marks[0];
        output_ = output[0];
    }
    ~AutoplayChild() {
        Kill();
        if (marks_ >= 0) ::close(marks_);
        if (output_ >= 0) ::close(output_);
    }
    AutoplayChild(const AutoplayChild&) = delete;
    AutoplayChild& operator=(const AutoplayChild&) = delete;

    bool Started() const { return pid_ > 0; }

    // Reads what has arrived, waiting at most `timeout` for something; false once the
    // child has closed both pipes (it ended).
    bool ReadFor(std::chrono::microseconds timeout) {
        pollfd watched[2] = {{marks_, POLLIN, 0}, {output_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(timeout).count()));
        if (ready <= 0) return marks_ >= 0 || output_ >= 0;
        bool open = false;
        open |= ReadInto(watched[0], marks_, marksSeen_);
        open |= ReadInto(watched[1], output_, outputSeen_);
        return open;
    }

    // SIGKILL now, then everything the pipes still held; the exit status.
    int Kill() {
        if (pid_ <= 0) return status_;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        while (ReadFor(std::chrono::milliseconds(0))) {
        }
        return status_;
    }

    // Writes begun and finished so far.
    int WritesBegun() const { return Count('('); }
    int WritesFinished() const { return Count(')'); }
    const std::string& Output() const { return outputSeen_; }

private:
    static bool ReadInto(const pollfd& watched, int& fd, std::string& into) {
        if (fd < 0) return false;
        if (!(watched.revents & (POLLIN | POLLHUP | POLLERR))) return true;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<size_t>(got));
            return true;
        }
        ::close(fd);
        fd = -1;
        return false;
    }
    int Count(char mark) const {
        int count = 0;
        for (char seen : marksSeen_) count += seen == mark;
        return count;
    }

    pid_t pid_ = -1;
    int status_ = -1;
    int marks_ = -1;
    int output_ = -1;
    std::string marksSeen_;
    std::string outputSeen_;
};

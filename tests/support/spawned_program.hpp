#pragma once

#include <chrono>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quilvane::fixtures {

// The wait status of child `pid` once it has ended, waiting no longer than `limit`; nothing if it is
// still running then.
inline std::optional<int> AwaitChild(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return status;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// A program run as a shell runs it, its output thrown away, so a test can send it signals and read
// the wait status the shell would see. Killed at the end of the object if it is still running.
class SpawnedProgram {
public:
    // `environment` entries ("NAME=value") are added to this process's own.
    SpawnedProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {}) {
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables;
        for (char** at = environ; *at != nullptr; ++at)
            variables.emplace_back(*at);
        variables.insert(variables.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The child starts with the usual dispositions and nothing blocked, whatever the test runner has.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none;
        sigset_t usual;
        sigemptyset(&none);
        sigemptyset(&usual);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&usual, signal);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &usual);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~SpawnedProgram() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    SpawnedProgram(const SpawnedProgram&) = delete;
    SpawnedProgram& operator=(const SpawnedProgram&) = delete;

    [[nodiscard]] bool Started() const { return pid_ > 0; }
    bool Signal(int signal) const { return ::kill(pid_, signal) == 0; }

    // The wait status once the program has ended, within the limit.
    std::optional<int> AwaitEnd(std::chrono::milliseconds limit) {
        if (!status_)
            status_ = AwaitChild(pid_, limit);
        return status_;
    }

    // Whether the program has a handler of its own for every one of `signals`, as its status in /proc
    // shows (a mask of those caught, bit N - 1 for signal N).
    [[nodiscard]] bool Catches(std::initializer_list<int> wanted) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("SigCgt:", 0) == 0) {
                const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
                for (const int signal : wanted)
                    if ((caught & (1ULL << (signal - 1))) == 0)
                        return false;
                return true;
            }
        }
        return false;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

} // namespace quilvane::fixtures

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A helper program a test starts and stops: the environment passed on with some
// variables replaced, standard output optionally read line by line. The
// destructor stops it (SIGTERM, then SIGKILL after a second).
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> args; // the program's path first
        // "NAME=value" entries that replace or add to the inherited environment.
        std::vector<std::string> environment;
        bool readOutput = false;
    };

    explicit ChildProcess(Options options);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // False once the program has ended.
    bool Running();
    // The next line of standard output without its newline; nothing when none
    // is complete within wait or the program closed its output.
    std::optional<std::string> ReadLine(std::chrono::milliseconds wait);
    void Stop() noexcept;

private:
    pid_t pid = -1;
    int output = -1;
    std::string pending;
};

// Start-up benchmark: the time from starting a process to its first window being shown, and its
// resident memory once idle, for tormik against a minimal Qt program showing one empty dialog.
// Both run alternately in one session, so the ratio holds on a busy machine; targets are ratios.
//
//   tormik_startup_bench [rounds]

#include "bench/BenchmarkRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double target = 1.3;
constexpr auto idleWait = std::chrono::milliseconds(500);
constexpr int shownTimeoutMs = 20000;

struct Sample {
    double startMs;
    double rssKiB;
    bool snmpLoaded;
};

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

std::optional<Sample> RunOnce(const char* program) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::string line;
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    while (line.find('\n') == std::string::npos && poll(&ready, 1, shownTimeoutMs) > 0 &&
           read(out[0], &c, 1) == 1)
        line += c;
    const auto shown = std::chrono::steady_clock::now();
    close(out[0]);

    std::optional<Sample> sample;
    if (line.rfind("shown", 0) == 0) {
        std::this_thread::sleep_for(idleWait);
        sample = Sample{std::chrono::duration<double, std::milli>(shown - start).count(),
                        double(ResidentKiB(pid)), line.find("netsnmp=loaded") != std::string::npos};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return sample;
}

using BenchmarkRun::Median;

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = BenchmarkRun::Repetitions(argc, argv, 15);
    BenchmarkRun::OffscreenWithoutDisplay();

    std::vector<double> startTormik, startMinimal, rssTormik, rssMinimal;
    bool snmpLoaded = false;
    // One untimed run of each warms the file cache.
    if (!RunOnce(TORMIK_PROBE) || !RunOnce(MINIMAL_DIALOG)) {
        std::fprintf(stderr, "tormik_startup_bench: a program did not show its window\n");
        return 2;
    }
    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first so that neither always runs on a warmer machine.
        const bool tormikFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool tormik = (turn == 0) == tormikFirst;
            const std::optional<Sample> sample = RunOnce(tormik ? TORMIK_PROBE : MINIMAL_DIALOG);
            if (!sample) {
                std::fprintf(stderr, "tormik_startup_bench: a program did not show its window\n");
                return 2;
            }
            (tormik ? startTormik : startMinimal).push_back(sample->startMs);
            (tormik ? rssTormik : rssMinimal).push_back(sample->rssKiB);
            snmpLoaded |= tormik && sample->snmpLoaded;
        }
    }

    const double startRatio = Median(startTormik) / Median(startMinimal);
    const double rssRatio = Median(rssTormik) / Median(rssMinimal);
    std::printf("platform: %s, %d rounds, medians\n",
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "default",
                rounds);
    std::printf("start to window shown: tormik %.1f ms, minimal dialog %.1f ms, ratio %.2f "
                "(target <= %.1f)\n",
                Median(startTormik), Median(startMinimal), startRatio, target);
    std::printf("resident memory at idle: tormik %.1f MiB, minimal dialog %.1f MiB, ratio %.2f "
                "(target <= %.1f)\n",
                Median(rssTormik) / 1024, Median(rssMinimal) / 1024, rssRatio, target);
    std::printf("Net-SNMP loaded at start-up: %s\n", snmpLoaded ? "yes" : "no");
    return startRatio <= target && rssRatio <= target ? 0 : 1;
}

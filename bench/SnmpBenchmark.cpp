// Times SNMPInfo against a real snmpd and a silent device, and the first OID by name, which
// reads the MIB modules. Needs port 161 of its own: run it as
// tests/support/in-netns build/bench/tormik_bench_snmp

#include "bench/BenchmarkRun.h"
#include "snmp/MibFolders.h"
#include "snmp/NetSnmpManagerApi.h"
#include "snmp/SNMPInfo.h"
#include "tests/support/EncodeGetRequest.h"
#include "tests/support/SilentUdpPort.h"
#include "tests/support/SnmpAgent.h"
#include "tests/support/TestMib.h"
#include "tests/support/UdpRoundTrip.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// The environment passed to posix_spawn, so each fresh process runs with the same environment as
// this one.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The first Warmup rounds run but are not sampled. With these values a loop runs 320 times and
// keeps the 300 samples from index 20 on.
constexpr int Warmup = 20;
constexpr int Rounds = 300;
constexpr int DeadRounds = 5;
// How many new processes each first-request or first-name measurement spawns before taking
// medians.
constexpr int FreshProcesses = 11;
// The wait handed to each bare UDP round trip.
constexpr auto RoundTripWait = std::chrono::milliseconds(1000);

// How a fresh process of this program is told what to measure.
constexpr char FirstRequest[] = "--first-request";
// main checks argv[1] against these; after FirstName, every further argument is taken as a MIB
// folder.
constexpr char FirstName[] = "--first-name";

using BenchmarkRun::Median;

// Wall time of one call on the steady clock, in seconds, so a change to the system clock cannot
// skew a sample.
template <typename Work> double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Success means a non-empty value; the return value of GetSysDescr is ignored.
bool GetSysDescr() {
    std::wstring value;
    SNMPInfo().GetSysDescr(L"127.0.0.1", L"public", value);
    return !value.empty();
}

// The symbolic OID must be resolved through the MIB modules, so this is the path that reads them.
bool GetSiteByName() {
    std::wstring value;
    SNMPInfo().GetOIDValue(L"127.0.0.1", L"public", L"tormikSite.0", value);
    return !value.empty();
}

// In a fresh process: the first request, which loads the library and sets it up.
int MeasureFirstRequest() {
    // The second field is always 0, so the line still fits the two-number parse in RunFresh.
    const double seconds = Seconds([] { GetSysDescr(); });
    std::printf("%f 0\n", seconds);
    return 0;
}

// In a fresh process, the library set up: the first name, which reads every module of the
// folders (the default ones when none is given), and the heap the modules keep.
int MeasureFirstName(const std::vector<std::string>& folders) {
    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    // The folders must be set before any name lookup, so the timed lookup is the one that reads
    // them.
    if (!folders.empty()) {
        api.SetMibFolders(folders);
    }
    // A missing library exits with 1, which RunFresh treats as a failed process.
    if (!api.MissingLibrary().empty()) {
        return 1;
    }
    // glibc's count of bytes in allocated chunks; the difference across the lookup is what the
    // read modules keep. If the heap shrank, 0 is printed instead of a wrapped unsigned
    // difference.
    const std::size_t heapBefore = mallinfo2().uordblks;
    AsnObjectIdentifier oid;
    OidRefusal refusal = OidRefusal::None;
    const double seconds = Seconds([&] { api.StrToOid(".tormikSite.0", oid, refusal); });
    const std::size_t heapAfter = mallinfo2().uordblks;
    std::printf("%f %zu\n", seconds, heapAfter > heapBefore ? heapAfter - heapBefore : 0);
    return 0;
}

// The median time of a name that no module defines once the folders' modules are read, while the
// folders stay as they are: a look at them, not a parse.
double UnknownNameSeconds(const std::vector<std::string>& folders) {
    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    api.SetMibFolders(folders);
    AsnObjectIdentifier oid;
    OidRefusal refusal = OidRefusal::None;
    // An untimed first lookup, so the modules are already read before any sample is taken.
    api.StrToOid(".tormikSite.0", oid, refusal);
    std::vector<double> samples;
    for (int i = 0; i < Warmup + Rounds; ++i) {
        const double seconds =
            Seconds([&] { api.StrToOid(".tormikNoSuchObject.0", oid, refusal); });
        if (i >= Warmup) {
            samples.push_back(seconds);
        }
    }
    return Median(samples);
}

struct FreshSample {
    double seconds;
    double heapBytes;
};

// Runs this program again with the arguments and reads the one line it prints.
std::optional<FreshSample> RunFresh(const std::vector<std::string>& arguments) {
    // The child's stdout is redirected into the write end; the parent reads the read end.
    int out[2];
    if (pipe(out) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child drops its copy of the read end, which it never uses.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The path of this very binary, read through Linux's /proc.
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<char*> argv{self.data()};
    // argv needs mutable char pointers. self and these copies must stay alive until posix_spawn
    // has returned.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so read sees end-of-file once the child exits; otherwise
    // the loop below would block for ever.
    close(out[1]);
    std::string line;
    char buffer[256];
    // Reads until end-of-file; this is skipped entirely if the spawn failed.
    for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        line.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    // A sample counts only when the child was spawned, reaped, and exited normally with status 0.
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    FreshSample sample{};
    // Both numbers are parsed as doubles, even though MeasureFirstName prints the heap size as an
    // integer.
    if (std::sscanf(line.c_str(), "%lf %lf", &sample.seconds, &sample.heapBytes) != 2) {
        return std::nullopt;
    }
    return sample;
}

// Medians over fresh processes; false when one failed.
bool MedianOfFresh(const std::vector<std::string>& arguments, FreshSample& median) {
    std::vector<double> seconds;
    std::vector<double> heap;
    // Stops at the first failed process and leaves median untouched.
    for (int i = 0; i < FreshProcesses; ++i) {
        const auto sample = RunFresh(arguments);
        if (!sample) {
            return false;
        }
        seconds.push_back(sample->seconds);
        heap.push_back(sample->heapBytes);
    }
    median = {Median(seconds), Median(heap)};
    return true;
}

// Counts regular files directly inside each folder, without recursing. A missing folder ends
// iteration at once through the error_code, adding 0.
std::size_t FilesIn(const std::vector<std::string>& folders) {
    std::size_t count = 0;
    for (const std::string& folder : folders) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
            count += entry.is_regular_file() ? 1 : 0;
        }
    }
    return count;
}

int Run() {
    const std::vector<std::string> testFolders{TestMib::Folder(), TestMib::SecondFolder()};
    // The test folders are set before the live rounds, so the by-name gets resolve tormikSite
    // against the test modules.
    NetSnmpManagerApi::Instance().SetMibFolders(testFolders);
    std::vector<double> query;
    std::vector<double> named;
    std::vector<double> bare;
    FreshSample first{};
    FreshSample testModules{};
    FreshSample machineModules{};
    {
        // The agent lives only in this block: the live rounds and fresh processes need it, and it
        // is gone before SilentUdpPort is created below.
        SnmpAgent agent({.extraConfig = TestMib::AgentConfig(), .pass = {}});
        const std::vector<std::uint32_t> sysDescr{1, 3, 6, 1, 2, 1, 1, 1, 0};
        for (int i = 0; i < Warmup + Rounds; ++i) {
            bool answered = true;
            // Interleaved, so all see the same machine load.
            const double q = Seconds([&] { answered = GetSysDescr() && answered; });
            const double n = Seconds([&] { answered = GetSiteByName() && answered; });
            // Encoded outside the timed part, with a request id that differs in each round.
            const auto request = EncodeGetRequest("public", sysDescr, i + 1);
            const double b =
                Seconds([&] { answered = UdpRoundTrip(request, RoundTripWait) && answered; });
            if (!answered) {
                std::fprintf(stderr, "the agent did not answer in round %d\n", i);
                return 1;
            }
            if (i >= Warmup) {
                query.push_back(q);
                named.push_back(n);
                bare.push_back(b);
            }
        }
        // FirstName followed by the test folders. Passing FirstName alone makes the child keep its
        // default folders.
        std::vector<std::string> nameInTestModules{FirstName};
        nameInTestModules.insert(nameInTestModules.end(), testFolders.begin(), testFolders.end());
        if (!MedianOfFresh({FirstRequest}, first) ||
            !MedianOfFresh(nameInTestModules, testModules) ||
            !MedianOfFresh({FirstName}, machineModules)) {
            std::fprintf(stderr, "a fresh process failed\n");
            return 1;
        }
    }
    // The ratio below divides the SNMPInfo median by the bare UDP median. For example, 150 us
    // against 100 us gives 1.50, just inside the target.
    const double queryMedian = Median(query);
    const double bareMedian = Median(bare);
    std::printf("GetSysDescr median:          %8.1f us (%d rounds)\n", queryMedian * 1e6, Rounds);
    std::printf("bare UDP GetRequest median:  %8.1f us\n", bareMedian * 1e6);
    std::printf("ratio:                       %8.2f (target <= 1.5)\n", queryMedian / bareMedian);
    std::printf("GET by name median:          %8.1f us, ratio to GetSysDescr %.2f (modules read)\n",
                Median(named) * 1e6, Median(named) / queryMedian);
    std::printf("first GetSysDescr:           %8.1f ms (a new process: library loaded, set up; "
                "median of %d)\n",
                first.seconds * 1e3, FreshProcesses);
    std::printf("first name, tests' modules:  %8.1f ms, %.0f KiB of heap kept (%zu files)\n",
                testModules.seconds * 1e3, testModules.heapBytes / 1024, FilesIn(testFolders));
    std::printf("first name, every module:    %8.1f ms, %.0f KiB of heap kept (Net-SNMP's folders "
                "and ~/.snmp/mibs)\n",
                machineModules.seconds * 1e3, machineModules.heapBytes / 1024);
    // UnknownNameSeconds resets the singleton's folders each time it is called; after these two
    // calls, the machine folders stay set.
    const std::vector<std::string> machineFolders = DefaultMibFolders(UserHome());
    std::printf("unknown name, tests' modules:%8.1f us (folders unchanged: a look at %zu files)\n",
                UnknownNameSeconds(testFolders) * 1e6, FilesIn(testFolders));
    std::printf("unknown name, every module:  %8.1f us (folders unchanged: a look at %zu files)\n",
                UnknownNameSeconds(machineFolders) * 1e6, FilesIn(machineFolders));

    SilentUdpPort device;
    std::vector<double> dead;
    std::vector<std::size_t> datagrams;
    // Taking the datagrams each round empties them, so every entry is the count for one query
    // alone.
    for (int i = 0; i < DeadRounds; ++i) {
        dead.push_back(Seconds([] { GetSysDescr(); }));
        datagrams.push_back(device.TakeDatagrams().size());
    }
    std::printf("dead device median:          %8.3f s (target 0.8 to 0.9), datagrams per query:",
                Median(dead));
    for (std::size_t n : datagrams) {
        std::printf(" %zu", n);
    }
    std::printf(" (target 4)\n");
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        // Child modes chosen by argv[1]; without a matching flag, the full benchmark runs.
        if (argc > 1 && std::strcmp(argv[1], FirstRequest) == 0) {
            return MeasureFirstRequest();
        }
        if (argc > 1 && std::strcmp(argv[1], FirstName) == 0) {
            return MeasureFirstName(std::vector<std::string>(argv + 2, argv + argc));
        }
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

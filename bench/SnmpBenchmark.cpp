// Times SNMPInfo against a real snmpd and a silent device. Needs port 161 of its
// own: run it as tests/support/in-netns build/bench/tormik_bench_snmp

#include "BenchmarkRun.h"
#include "EncodeGetRequest.h"
#include "SNMPInfo.h"
#include "SilentUdpPort.h"
#include "SnmpAgent.h"
#include "UdpRoundTrip.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Warmup = 20;
constexpr int Rounds = 300;
constexpr int DeadRounds = 5;
constexpr auto RoundTripWait = std::chrono::milliseconds(1000);

using BenchmarkRun::Median;

template <typename Work> double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool GetSysDescr() {
    std::wstring value;
    SNMPInfo().GetSysDescr(L"127.0.0.1", L"public", value);
    return !value.empty();
}

int Run() {
    std::vector<double> query;
    std::vector<double> bare;
    {
        SnmpAgent agent;
        const std::vector<std::uint32_t> sysDescr{1, 3, 6, 1, 2, 1, 1, 1, 0};
        for (int i = 0; i < Warmup + Rounds; ++i) {
            bool answered = true;
            // Interleaved, so both see the same machine load.
            const double q = Seconds([&] { answered = GetSysDescr() && answered; });
            const auto request = EncodeGetRequest("public", sysDescr, i + 1);
            const double b =
                Seconds([&] { answered = UdpRoundTrip(request, RoundTripWait) && answered; });
            if (!answered) {
                std::fprintf(stderr, "the agent did not answer in round %d\n", i);
                return 1;
            }
            if (i >= Warmup) {
                query.push_back(q);
                bare.push_back(b);
            }
        }
    }
    const double queryMedian = Median(query);
    const double bareMedian = Median(bare);
    std::printf("GetSysDescr median:          %8.1f us (%d rounds)\n", queryMedian * 1e6, Rounds);
    std::printf("bare UDP GetRequest median:  %8.1f us\n", bareMedian * 1e6);
    std::printf("ratio:                       %8.2f (target <= 1.5)\n", queryMedian / bareMedian);

    SilentUdpPort device;
    std::vector<double> dead;
    std::vector<std::size_t> datagrams;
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

int main() {
    try {
        return Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

#include "snmp/SNMPInfo.h"
#include "tests/support/SnmpAgent.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer holds freed blocks back in a quarantine, which would read as growth here; leaks
// are its leak checker's to find.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=0";
}
#endif

namespace {

constexpr int WarmUpRequests = 100;
constexpr int Requests = 2000;
// Allocator caches and heap fragmentation may move by a few pages; a leak per
// request would show as far more over 1,900 requests.
constexpr long RssTolerance = 1024 * 1024;

std::size_t OpenDescriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST(SNMPInfoLoadTest, ManyRequestsLeaveDescriptorsAndMemoryWhereTheyWere) {
    const SnmpAgent agent;
    const std::wstring expected(agent.sysDescr().begin(), agent.sysDescr().end());
    int wrong = 0;
    std::size_t fds = 0;
    long rss = 0;
    for (int i = 0; i < Requests; ++i) {
        if (i == WarmUpRequests) {
            fds = OpenDescriptors();
            rss = ResidentBytes();
        }
        std::wstring value;
        SNMPInfo().GetOIDValue(L"127.0.0.1", L"public", L"1.3.6.1.2.1.1.1.0", value);
        wrong += value != expected;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(OpenDescriptors(), fds);
    const long growth = ResidentBytes() - rss;
    EXPECT_LE(growth, RssTolerance) << "resident memory grew by " << growth << " bytes";
    RecordProperty("open_descriptors", std::to_string(fds));
    RecordProperty("rss_after_warm_up_bytes", std::to_string(rss));
    RecordProperty("rss_growth_bytes", std::to_string(growth));
}

} // namespace

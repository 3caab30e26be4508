#include "tests/support/RecordingSnmpManagerApi.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tests of SNMPBase tell sessions apart by the handles Open hands out.
TEST(RecordingSnmpManagerApiTest, EveryOpenGetsAHandleOfItsOwnInTurn) {
    constexpr int sessions = 100;
    RecordingSnmpManagerApi api;
    std::set<SnmpManagerApi::Session> seen;
    for (int n = 1; n <= sessions; ++n) {
        const SnmpManagerApi::Session session = api.Open("10.0.0.1", "public", 200, 3);
        EXPECT_EQ(session, RecordingSnmpManagerApi::Handle(n));
        EXPECT_TRUE(api.Close(session));
        seen.insert(session);
    }
    EXPECT_EQ(seen.size(), std::size_t{sessions});
    EXPECT_EQ(seen.count(nullptr), 0u);
}

} // namespace

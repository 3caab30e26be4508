#include "SNMPInfo.h"

#include <gtest/gtest.h>

namespace {

// Its own program, so the first use of the stack, where it would complain about
// missing MIB modules and configuration, happens inside the capture.
TEST(NetSnmpQuietTest, StackWritesNothingToTheTerminal) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::wstring value;
    SNMPInfo().GetSysDescr(L"127.0.0.1", L"public", value);
    SNMPInfo().GetOIDValue(L"127.0.0.1", L"public", L"1.3.6.1.2.1.1.1.0.", value);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, L"");
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

} // namespace

#include "snmp/NetSnmpManagerApi.h"
#include "snmp/SNMPInfo.h"
#include "tests/support/TestMib.h"

#include <gtest/gtest.h>

namespace {

// Its own program, so the first use of the stack, where it would complain about
// missing MIB modules and configuration, happens inside the capture; so does the
// first name, which reads a module that does not parse and one that imports what
// no folder holds.
TEST(NetSnmpQuietTest, StackWritesNothingToTheTerminal) {
    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    api.SetMibFolders({TestMib::Folder(), TestMib::SecondFolder()});
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    std::wstring value;
    SNMPInfo().GetSysDescr(L"127.0.0.1", L"public", value);
    SNMPInfo().GetOIDValue(L"127.0.0.1", L"public", L"1.3.6.1.2.1.1.1.0.", value);
    AsnObjectIdentifier site;
    OidRefusal refusal = OidRefusal::None;
    const bool resolved = api.StrToOid(".tormikSite.0", site, refusal);
    AsnObjectIdentifier broken;
    const bool resolvedBroken = api.StrToOid(".TORMIK-BROKEN-MIB::tormikBroken.0", broken, refusal);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(value, L"");
    EXPECT_TRUE(resolved);
    EXPECT_EQ(site.ids, (std::vector<std::uint32_t>{1, 3, 6, 1, 4, 1, 99999, 5, 1, 0}));
    EXPECT_FALSE(resolvedBroken);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
}

} // namespace

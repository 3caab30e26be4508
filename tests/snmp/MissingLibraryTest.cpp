#include "snmp/NetSnmpManagerApi.h"
#include "snmp/SNMPInfo.h"

#include <gtest/gtest.h>

// Built with the loader pointed at TORMIK_NETSNMP_SONAME, a library that does not exist.
namespace {

TEST(MissingLibraryTest, EveryRequestFailsAndNamesTheLibrary) {
    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(api.Open("127.0.0.1", "public", 200, 3), nullptr);
        std::wstring value = L"kept";
        SNMPInfo info;
        info.GetSysDescr(L"127.0.0.1", L"public", value);
        info.GetOIDValue(L"127.0.0.1", L"public", L"1.3.6.1.2.1.1.5.0", value);
        EXPECT_EQ(value, L"kept");
        EXPECT_EQ(info.MissingLibrary(), TORMIK_NETSNMP_SONAME);
        EXPECT_EQ(api.MissingLibrary(), TORMIK_NETSNMP_SONAME);
    }
}

} // namespace

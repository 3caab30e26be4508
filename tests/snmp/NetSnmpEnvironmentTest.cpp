#include "snmp/NetSnmpManagerApi.h"
#include "tests/support/FolderWatch.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestMib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Run with HOME the tests' own home, whose .snmp/mibs holds a copy of TORMIK-TEST-MIB. Net-SNMP's
// variables are set here, before the library is loaded: MIBDIRS, MIBS and MIBFILES to a copy of
// the second folder and its module (a copy, since other tests read the folder at the same time),
// its folders for configuration and persistent files to folders holding what init_snmp reads, a
// certificate. None of Net-SNMP's variables changes anything: the folders the program gives are
// the only ones read, nothing is opened or written where the variables point, neither when the
// stack is set up nor when the modules are read; HOME decides the user's folder of modules.
TEST(NetSnmpEnvironmentTest, NetSnmpsVariablesChangeNothingAndHomeDecidesTheUsersFolder) {
    ASSERT_STREQ(std::getenv("HOME"), TestMib::Home().c_str())
        << "the test runs with a home of its own";
    const TemporaryFolder modules;
    const std::filesystem::path extra = modules.Path() / "TORMIK-EXTRA-MIB.txt";
    std::filesystem::copy_file(std::filesystem::path(TestMib::SecondFolder()) / extra.filename(),
                               extra);
    setenv("MIBDIRS", modules.Path().c_str(), 1);
    setenv("MIBS", ("ALL:" + extra.string()).c_str(), 1);
    setenv("MIBFILES", extra.c_str(), 1);
    const TemporaryFolder configuration;
    const TemporaryFolder persistent;
    const std::filesystem::path tls = configuration.Path() / "tls";
    for (const char* certificates : {"certs", "ca-certs"}) {
        std::filesystem::create_directories(tls / certificates);
    }
    std::ofstream(tls / "certs" / "peer.crt") << "not a certificate, but one by its name\n";
    setenv("SNMPCONFPATH", configuration.Path().c_str(), 1);
    setenv("SNMP_PERSISTENT_DIR", persistent.Path().c_str(), 1);
    FolderWatch unread({modules.Path().string(), configuration.Path(), tls, tls / "certs",
                        tls / "ca-certs", persistent.Path()});

    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    // Loads the library and sets it up, as the first request does.
    EXPECT_EQ(api.MissingLibrary(), "");
    AsnObjectIdentifier oid;
    OidRefusal refusal = OidRefusal::None;
    EXPECT_TRUE(api.StrToOid(".1.3.6.1.2.1.1.1.0", oid, refusal));
    EXPECT_EQ(unread.TakeOpened(), std::vector<std::string>{});
    EXPECT_TRUE(api.StrToOid(".tormikDesk.0", oid, refusal));
    EXPECT_EQ(oid.ids, (std::vector<std::uint32_t>{1, 3, 6, 1, 4, 1, 99999, 5, 9, 0}));
    EXPECT_EQ(api.MibFolders().front(), TestMib::Home() + "/.snmp/mibs");
    EXPECT_FALSE(api.StrToOid(".tormikContact.0", oid, refusal));
    EXPECT_FALSE(api.StrToOid(".TORMIK-EXTRA-MIB::tormikContact.0", oid, refusal));
    EXPECT_EQ(refusal, OidRefusal::UnknownName);
    EXPECT_EQ(unread.TakeOpened(), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::is_empty(persistent.Path()));
}

} // namespace

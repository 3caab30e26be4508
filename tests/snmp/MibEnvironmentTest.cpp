#include "FolderWatch.h"
#include "NetSnmpManagerApi.h"
#include "TestMib.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Run with MIBDIRS, MIBS and MIBFILES naming the second folder and its module: the folders set
// through the manager are the only ones read, and the environment's are never opened, neither
// when the stack is set up nor when the modules are read.
TEST(MibEnvironmentTest, NetSnmpsVariablesChangeNothing) {
    ASSERT_NE(std::getenv("MIBDIRS"), nullptr) << "the test runs with Net-SNMP's variables set";
    FolderWatch environmentFolder({TestMib::SecondFolder()});
    NetSnmpManagerApi& api = NetSnmpManagerApi::Instance();
    api.SetMibFolders({TestMib::Folder()});
    // Loads the library and sets it up, as the first request does.
    EXPECT_EQ(api.MissingLibrary(), "");
    AsnObjectIdentifier oid;
    EXPECT_TRUE(api.StrToOid(".1.3.6.1.2.1.1.1.0", oid));
    EXPECT_EQ(environmentFolder.TakeOpened(), std::vector<std::string>{});
    EXPECT_TRUE(api.StrToOid(".tormikSite.0", oid));
    EXPECT_FALSE(api.StrToOid(".tormikContact.0", oid));
    EXPECT_FALSE(api.StrToOid(".TORMIK-EXTRA-MIB::tormikContact.0", oid));
    EXPECT_EQ(environmentFolder.TakeOpened(), std::vector<std::string>{});
}

} // namespace

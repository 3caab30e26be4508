#include "snmp/NetSnmpManagerApi.h"
#include "snmp/SNMPInfo.h"
#include "tests/support/EncodeGetRequest.h"
#include "tests/support/FolderWatch.h"
#include "tests/support/SilentUdpPort.h"
#include "tests/support/SnmpAgent.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestMib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

namespace {

const std::wstring Agent = L"127.0.0.1";
const std::wstring SysDescr = L"1.3.6.1.2.1.1.1.0";
const std::wstring InBadCommunityNames = L"1.3.6.1.2.1.11.4.0";
const std::string Enterprise = "1.3.6.1.4.1.99999";

// The longest community the manager sends: 255 bytes, two of UTF-8 to each "\u00FC".
const std::wstring LongestCommunity = std::wstring(127, L'\u00FC') + L'c';
const std::string LongestCommunityUtf8 = [] {
    std::string bytes;
    for (int i = 0; i < 127; ++i) {
        bytes += "\xC3\xBC";
    }
    return bytes + 'c';
}();

std::wstring Wide(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

std::wstring Get(const std::wstring& community, const std::wstring& oid) {
    std::wstring value;
    SNMPInfo().GetOIDValue(Agent, community, oid, value);
    return value;
}

struct ServedCase {
    const char* what;
    std::string oid;
    std::wstring text;
};

void PrintTo(const ServedCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<std::string> Concatenated(std::vector<std::string> lines,
                                      const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<std::string> TestMibFolders{TestMib::Folder(), TestMib::SecondFolder()};

// One agent serves every type it can: "override" for the numbers, octet and
// object id it knows, "pass" scripts for the rest; and the objects of the tests' own modules.
class SNMPInfoAgentTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        NetSnmpManagerApi::Instance().SetMibFolders(TestMibFolders);
        agent = std::make_unique<SnmpAgent>(SnmpAgentOptions{
            .communities = {"public", LongestCommunityUtf8},
            .sysDescr = "Tormik test agent 1.0",
            .extraConfig = Concatenated(
                {
                    "override ." + Enterprise + ".1.1 integer -5",
                    "override ." + Enterprise + ".1.2 integer -2147483648",
                    "override ." + Enterprise + ".1.3 uinteger 4294967295",
                    "override ." + Enterprise + ".1.4 counter 4294967295",
                    "override ." + Enterprise + ".1.5 octet_str \"Linux router\"",
                    "override ." + Enterprise + ".1.6 object_id .1.3.6.1.4.1.8072.3.2.10",
                    "override ." + Enterprise + ".1.7 octet_str \"\"",
                },
                TestMib::AgentConfig()),
            .pass =
                {
                    {Enterprise + ".2.1", "timeticks", "123456"},
                    {Enterprise + ".2.2", "ipaddress", "192.168.1.10"},
                    {Enterprise + ".2.3", "octet", "00 1a 2b 3c 4d 5e"},
                    {Enterprise + ".2.4", "string",
                     "Gr\xC3\xBC\xC3\x9F"
                     "e"},
                    {Enterprise + ".2.5", "gauge", "42"},
                    {Enterprise + ".2.6", "counter", "0"},
                    {Enterprise + ".2.7", "integer", "2147483647"},
                    {Enterprise + ".2.8", "objectid", ".1.3.6.1.2.1.1.1.0"},
                    {Enterprise + ".2.9", "timeticks", "4294967295"},
                    // Opaque bytes as agents wrap the UCD extension numbers in them.
                    {Enterprise + ".4.1", "opaque", "9f 78 04 3f c0 00 00"},
                    {Enterprise + ".4.2", "opaque", "9f 79 08 40 04 00 00 00 00 00 00"},
                    {Enterprise + ".4.3", "opaque", "9f 7a 01 fb"},
                    {Enterprise + ".4.4", "opaque", "9f 7a 08 80 00 00 00 00 00 00 00"},
                    {Enterprise + ".4.5", "opaque", "9f 7b 09 00 ff ff ff ff ff ff ff ff"},
                    {Enterprise + ".4.6", "opaque", "9f 76 05 01 00 00 00 00"},
                    {Enterprise + ".4.7", "opaque", "48 69"},
                },
        });
    }
    static void TearDownTestSuite() { agent.reset(); }

    static std::unique_ptr<SnmpAgent> agent;
};

std::unique_ptr<SnmpAgent> SNMPInfoAgentTest::agent;

TEST_F(SNMPInfoAgentTest, SystemDescription) {
    std::wstring value;
    SNMPInfo().GetSysDescr(Agent, L"public", value);
    EXPECT_EQ(value, Wide(agent->sysDescr()));
    EXPECT_EQ(Get(L"public", SysDescr), value);
    EXPECT_EQ(Get(L"public", L"." + SysDescr), value);
    EXPECT_EQ(SNMPInfo().MissingLibrary(), "");
}

TEST_F(SNMPInfoAgentTest, EmptyCommunityIsSentAsPublic) {
    std::wstring value;
    SNMPInfo().GetSysDescr(Agent, L"", value);
    EXPECT_EQ(value, Wide(agent->sysDescr()));
}

TEST_F(SNMPInfoAgentTest, TheLongestCommunityGoesOutWhole) {
    EXPECT_EQ(Get(LongestCommunity, SysDescr), Wide(agent->sysDescr()));
}

TEST_F(SNMPInfoAgentTest, MissingOidGivesEmptyText) {
    EXPECT_EQ(Get(L"public", Wide(Enterprise + ".3.1")), L"");
    EXPECT_EQ(Get(L"public", L"1.3.6.1.2.1.1.1.99"), L"");
    EXPECT_EQ(Get(L"public", L"1.3.6.1.2.1.1.1 .0"), L"");
}

// As a line copied from a terminal or from snmpwalk's output brings them.
TEST_F(SNMPInfoAgentTest, WhiteSpaceAndLineBreaksAroundTheOidAreNoPartOfIt) {
    EXPECT_EQ(Get(L"public", L"1.3.6.1.2.1.1.1.0 "), Wide(agent->sysDescr()));
    EXPECT_EQ(Get(L"public", L"\r\n\t.1.3.6.1.2.1.1.1.0\n"), Wide(agent->sysDescr()));
    EXPECT_EQ(Get(L"public", L" TORMIK-TEST-MIB::tormikRoomRack.\"lab rack\"\r\n"), L"rack 7");
}

TEST_F(SNMPInfoAgentTest, OidsTheAgentCannotHoldGiveEmptyText) {
    std::wstring longest = L"1.3";
    for (int i = 2; i < 128; ++i) {
        longest += L".1";
    }
    EXPECT_EQ(Get(L"public", longest), L"");
    // Accepted by our check, refused by the stack's encoder: a clean failure.
    EXPECT_EQ(Get(L"public", L"5.1"), L"");
    EXPECT_EQ(Get(L"public", L"1.3.6.1.4294967295"), L"");
}

TEST_F(SNMPInfoAgentTest, Counter64OfTheLoopbackInterface) {
    // ifHCInOctets of lo, whose count depends on the traffic so far.
    const std::wstring octets = Get(L"public", L"1.3.6.1.2.1.31.1.1.1.6.1");
    ASSERT_FALSE(octets.empty());
    EXPECT_EQ(octets.find_first_not_of(L"0123456789"), std::wstring::npos) << octets;
}

TEST_F(SNMPInfoAgentTest, LoadAveragesTheAgentWrapsInAnOpaqueAreNumbers) {
    // The agent reads the load averages afresh for every request, so their figures follow the
    // host's load; what holds on any host is the form, and that a load counts tasks, never more
    // than the kernel's limit of process ids (PID_MAX_LIMIT): the four bytes of any float above
    // zero, read as a whole number, exceed it.
    constexpr double MostTasks = 4194304;
    for (int row = 1; row <= 3; ++row) {
        // laLoadFloat, served as an Opaque Float by Net-SNMP's agent on every Linux host.
        const std::wstring text =
            Get(L"public", L"1.3.6.1.4.1.2021.10.1.6." + std::to_wstring(row));
        ASSERT_TRUE(std::regex_match(text, std::wregex(L"[0-9]+\\.[0-9]{6}"))) << row;
        EXPECT_LE(std::stod(text), MostTasks) << row;
    }
}

TEST_F(SNMPInfoAgentTest, WrongCommunityGivesEmptyTextAfterEveryRetry) {
    const auto before = std::stoul(Get(L"public", InBadCommunityNames));
    std::wstring value;
    SNMPInfo().GetSysDescr(Agent, L"private", value);
    EXPECT_EQ(value, L"");
    // The agent drops each datagram of a wrong community: one request, three resends.
    EXPECT_EQ(std::stoul(Get(L"public", InBadCommunityNames)), before + 4);
}

class SNMPInfoAgentValueTest : public SNMPInfoAgentTest,
                               public testing::WithParamInterface<ServedCase> {};

TEST_P(SNMPInfoAgentValueTest, ValueOfEachType) {
    EXPECT_EQ(Get(L"public", Wide(GetParam().oid)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SNMPInfoAgentValueTest,
    testing::Values(ServedCase{"integer", Enterprise + ".1.1", L"-5"},
                    ServedCase{"integer smallest", Enterprise + ".1.2", L"-2147483648"},
                    ServedCase{"gauge largest", Enterprise + ".1.3", L"4294967295"},
                    ServedCase{"counter largest", Enterprise + ".1.4", L"4294967295"},
                    ServedCase{"octet text", Enterprise + ".1.5", L"Linux router"},
                    ServedCase{"object id", Enterprise + ".1.6", L"1.3.6.1.4.1.8072.3.2.10"},
                    ServedCase{"empty octet string", Enterprise + ".1.7", L""},
                    ServedCase{"timeticks", Enterprise + ".2.1", L"123456 (0:20:34.56)"},
                    ServedCase{"ip address", Enterprise + ".2.2", L"192.168.1.10"},
                    ServedCase{"octet hex", Enterprise + ".2.3", L"00 1A 2B 3C 4D 5E"},
                    ServedCase{"octet utf8", Enterprise + ".2.4", L"Gr\u00FC\u00DFe"},
                    ServedCase{"gauge", Enterprise + ".2.5", L"42"},
                    ServedCase{"counter zero", Enterprise + ".2.6", L"0"},
                    ServedCase{"integer largest", Enterprise + ".2.7", L"2147483647"},
                    ServedCase{"object id by pass", Enterprise + ".2.8", L"1.3.6.1.2.1.1.1.0"},
                    ServedCase{"timeticks largest", Enterprise + ".2.9",
                               L"4294967295 (497 days, 2:27:52.95)"},
                    ServedCase{"opaque float", Enterprise + ".4.1", L"1.500000"},
                    ServedCase{"opaque double", Enterprise + ".4.2", L"2.500000"},
                    ServedCase{"opaque int64", Enterprise + ".4.3", L"-5"},
                    ServedCase{"opaque int64 least", Enterprise + ".4.4", L"-9223372036854775808"},
                    ServedCase{"opaque uint64 most", Enterprise + ".4.5", L"18446744073709551615"},
                    ServedCase{"opaque counter64 high", Enterprise + ".4.6", L"4294967296"},
                    ServedCase{"opaque text", Enterprise + ".4.7", L"Hi"}));

// The request id of a v2c GetRequest, its lengths in either of BER's forms.
std::optional<std::int32_t> RequestId(const std::vector<std::uint8_t>& datagram) {
    std::size_t at = 0;
    // Steps over a tag and its length; false when the datagram ends first.
    const auto header = [&](std::uint8_t tag, std::size_t& length) {
        if (at + 2 > datagram.size() || datagram[at] != tag) {
            return false;
        }
        length = datagram[at + 1];
        at += 2;
        if (length > 0x80) {
            const std::size_t bytes = length - 0x80;
            if (bytes > 2 || at + bytes > datagram.size()) {
                return false;
            }
            length = 0;
            for (std::size_t i = 0; i < bytes; ++i) {
                length = length << 8 | datagram[at++];
            }
        }
        return true;
    };
    std::size_t length = 0;
    if (!header(0x30, length) || !header(0x02, length)) {
        return std::nullopt;
    }
    at += length;
    if (!header(0x04, length)) {
        return std::nullopt;
    }
    at += length;
    if (!header(0xA0, length) || !header(0x02, length) || length == 0 || length > 4 ||
        at + length > datagram.size()) {
        return std::nullopt;
    }
    auto id = static_cast<std::int32_t>(static_cast<std::int8_t>(datagram[at]));
    for (std::size_t i = 1; i < length; ++i) {
        id = static_cast<std::int32_t>(static_cast<std::uint32_t>(id) << 8 | datagram[at + i]);
    }
    return id;
}

struct NameCase {
    std::wstring oid;
    std::wstring text;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << std::string(c.oid.begin(), c.oid.end());
}

class SNMPInfoAgentNameTest : public SNMPInfoAgentTest,
                              public testing::WithParamInterface<NameCase> {};

TEST_P(SNMPInfoAgentNameTest, NamesAreReadThroughTheModulesOfTheFolders) {
    EXPECT_EQ(Get(L"public", GetParam().oid), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SNMPInfoAgentNameTest,
    testing::Values(
        // A scalar by its module and name, by its name alone, also behind the dot of an absolute
        // OID, by its names below another, and by paths of names and numbers from the root.
        NameCase{L"TORMIK-TEST-MIB::tormikSite.0", L"Belvane lab"},
        NameCase{L"tormikSite.0", L"Belvane lab"}, NameCase{L".tormikSite.0", L"Belvane lab"},
        NameCase{L"tormikLab.tormikSite.0", L"Belvane lab"},
        NameCase{L"iso.org.dod.internet.private.enterprises.tormik.tormikLab.tormikSite.0",
                 L"Belvane lab"},
        NameCase{L"iso.3.6.1.4.1.99999.5.1.0", L"Belvane lab"},
        NameCase{L"1.3.6.1.4.1.tormik.5.tormikSite.0", L"Belvane lab"},
        // The rows of a table's column.
        NameCase{L"TORMIK-TEST-MIB::tormikPortName.1", L"uplink"},
        NameCase{L"tormikPortName.2", L"backup"},
        NameCase{L"iso.org.dod.internet.private.enterprises.tormik.tormikLab.tormikPortTable."
                 L"tormikPortEntry.tormikPortName.2",
                 L"backup"},
        // A module of the second folder that imports from the first.
        NameCase{L"TORMIK-EXTRA-MIB::tormikContact.0", L"noc desk"},
        NameCase{L"tormikContact.0", L"noc desk"},
        // Indexes as snmpwalk prints them, read by the INDEX clause of their table: a string in
        // double quotes, blanks and all; an enumeration's label; an address, then a string of
        // fixed length and an IMPLIED one, each in single quotes; and the same in numbers.
        NameCase{L"TORMIK-TEST-MIB::tormikRoomRack.\"lab rack\"", L"rack 7"},
        NameCase{L"tormikRoomRack.8.108.97.98.32.114.97.99.107", L"rack 7"},
        NameCase{L"1.3.6.1.4.1.99999.5.4.1.2.\"lab rack\"", L"rack 7"},
        NameCase{L"TORMIK-TEST-MIB::tormikLinkSpeed.fiber", L"10G"},
        NameCase{L"tormikLinkSpeed.2", L"10G"},
        NameCase{L"TORMIK-TEST-MIB::tormikPeerState.192.0.2.1.'core'.'edge-1'", L"established"},
        NameCase{L"tormikPeerState.192.0.2.1.99.111.114.101.101.100.103.101.45.49",
                 L"established"}));

// A device that never answers sees what goes out for each text, and that nothing does for a
// text that is not an OID or whose names no module defines, which SNMPInfo then tells apart.
TEST(SNMPInfoDeadDeviceTest, NamesGoOutResolvedAndRefusedTextsSendNothing) {
    NetSnmpManagerApi::Instance().SetMibFolders(TestMibFolders);
    SilentUdpPort device("127.1.2.4");
    const auto sent = [&](const std::wstring& oid) {
        std::wstring value = L"unchanged";
        SNMPInfo().GetOIDValue(L"127.1.2.4", L"", oid, value);
        EXPECT_EQ(value, L"unchanged");
        return device.TakeDatagrams();
    };
    std::wstring longest = L"tormikSite";
    std::vector<std::uint32_t> longestIds{1, 3, 6, 1, 4, 1, 99999, 5, 1};
    while (longestIds.size() < 128) {
        longest += L".7";
        longestIds.push_back(7);
    }
    const std::pair<std::wstring, std::vector<std::uint32_t>> resolved[] = {
        {L"TORMIK-TEST-MIB::tormikPortName.2", {1, 3, 6, 1, 4, 1, 99999, 5, 2, 1, 2, 2}},
        {longest, longestIds},
        // Decimal, as typed: the parser itself would read "010" as octal.
        {L"tormikPortName.010", {1, 3, 6, 1, 4, 1, 99999, 5, 2, 1, 2, 10}},
        // Beyond the range its module gives, an index goes out as typed, as in numbers.
        {L"tormikPortName.99", {1, 3, 6, 1, 4, 1, 99999, 5, 2, 1, 2, 99}},
        {L"\n tormikSite.0", {1, 3, 6, 1, 4, 1, 99999, 5, 1, 0}},
        {L"tormikPeerState.192.0.2.1.'core'.'edge-1'",
         {1, 3, 6,  1,   4,   1,   99999, 5,   6,   1,   4,  192, 0,
          2, 1, 99, 111, 114, 101, 101,   100, 103, 101, 45, 49}},
    };
    for (const auto& [oid, ids] : resolved) {
        const auto datagrams = sent(oid);
        ASSERT_EQ(datagrams.size(), 4u) << ids.size();
        for (const auto& datagram : datagrams) {
            const auto id = RequestId(datagram.bytes);
            ASSERT_TRUE(id);
            EXPECT_EQ(datagram.bytes, EncodeGetRequest("public", ids, *id));
        }
    }
    using enum OidRefusal;
    const std::pair<std::wstring, OidRefusal> refused[] = {
        {L"tormikNoSuchObject.0", UnknownName},
        {L"NO-SUCH-MIB::tormikSite.0", UnknownName},
        {L"TORMIK-EXTRA-MIB::tormikSite.0", UnknownName},
        {L"tormikBroken.0", UnknownName},
        {L"iso.org.dod.tormik.5.1.0", UnknownName},
        {L"tormiksite.0", UnknownName},
        // A name below a number that names no node.
        {L"tormikLab.7.tormikSite.0", UnknownName},
        {L"1.3.6.1.4.1.99999.7.tormikSite.0", UnknownName},
        {L"tormikPortName.1.tormikSite", UnknownName},
        // Indexes their table does not take: a label its enumeration lacks, a string where the
        // index is a number, double quotes for a string of fixed length.
        {L"tormikLinkSpeed.ether", UnknownName},
        {L"tormikPortName.\"uplink\"", UnknownName},
        {L"tormikPeerState.192.0.2.1.\"core\".'edge-1'", UnknownName},
        {L"iso", NotAnOid},
        {longest + L".7", NotAnOid},
        {L"tormikSite.4294967296", NotAnOid},
        {L"tormikSite.0.", NotAnOid},
        {L"tormikSite..0", NotAnOid},
        {L"tormikSite .0", NotAnOid},
        {L"..tormikSite.0", NotAnOid},
        {L"tormik_site.0", NotAnOid},
        {L"TORMIK-TEST-MIB:tormikSite.0", NotAnOid},
        {L"TORMIK-TEST-MIB::tormikSite::0", NotAnOid},
        {L"TORMIK-TEST-MIB::1.3.6.1", NotAnOid},
        {L"::tormikSite.0", NotAnOid},
        {L"TORMIK-TEST-MIB::", NotAnOid},
        {L"tormikRoomRack.\"lab rack", NotAnOid},
        {L"tormikRoomRack.\"lab\track\"", NotAnOid},
        {L"  ", NotAnOid},
        {L"1", NotAnOid},
    };
    for (const auto& [oid, refusal] : refused) {
        SNMPInfo info;
        std::wstring value;
        info.GetOIDValue(L"127.1.2.4", L"", oid, value);
        EXPECT_EQ(device.TakeDatagrams().size(), 0u) << std::string(oid.begin(), oid.end());
        EXPECT_EQ(info.Refusal(), refusal) << std::string(oid.begin(), oid.end());
    }
}

// The modules are read once, on the first name, however many numeric OIDs went before, and not
// again while the folders stay as they were.
TEST_F(SNMPInfoAgentTest, NumericOidsReadNoModuleAndTheFirstNameReadsThemOnce) {
    // Copies, which no other test reads at the same time.
    const TemporaryFolder first;
    const TemporaryFolder second;
    TestMib::CopyModules(TestMib::Folder(), first.Path());
    TestMib::CopyModules(TestMib::SecondFolder(), second.Path());
    const std::vector<std::string> copies{first.Path(), second.Path()};
    NetSnmpManagerApi::Instance().SetMibFolders(copies);
    FolderWatch folders(copies);
    EXPECT_EQ(Get(L"public", SysDescr), Wide(agent->sysDescr()));
    EXPECT_EQ(Get(L"public", L"1.3.6.1.4.1.99999.5.1.0"), L"Belvane lab");
    EXPECT_EQ(Get(L"public", L"1.3.6.1.4.1.99999.5.9.0"), L"");
    EXPECT_EQ(folders.TakeOpened(), std::vector<std::string>{});
    EXPECT_EQ(Get(L"public", L"tormikSite.0"), L"Belvane lab");
    const auto opened = folders.TakeOpened();
    EXPECT_NE(std::find(opened.begin(), opened.end(), "TORMIK-TEST-MIB.txt"), opened.end());
    EXPECT_NE(std::find(opened.begin(), opened.end(), "TORMIK-EXTRA-MIB.txt"), opened.end());
    EXPECT_EQ(Get(L"public", L"tormikPortName.1"), L"uplink");
    EXPECT_EQ(folders.TakeOpened(), std::vector<std::string>{});
    // A name no module defines looks at the folders and opens none of their files.
    EXPECT_EQ(Get(L"public", L"tormikNoSuchObject.0"), L"");
    EXPECT_EQ(folders.TakeOpened(), (std::vector<std::string>{".", "."}));
}

TEST(SNMPInfoDeadDeviceTest, SilentDeviceGetsOneRequestAndThreeResendsATimeOutApartAndValueStays) {
    // Four different fields, so that a device is reached only at its own address.
    SilentUdpPort device("127.1.2.3");
    std::wstring value = L"unchanged";
    SNMPInfo().GetSysDescr(L"127.1.2.3", L"", value);
    const auto givenUp = std::chrono::system_clock::now();
    EXPECT_EQ(value, L"unchanged");
    const auto datagrams = device.TakeDatagrams();
    ASSERT_EQ(datagrams.size(), 4u);
    for (const auto& datagram : datagrams) {
        const auto id = RequestId(datagram.bytes);
        ASSERT_TRUE(id);
        EXPECT_EQ(datagram.bytes, EncodeGetRequest("public", {1, 3, 6, 1, 2, 1, 1, 1, 0}, *id));
    }
    // Lower bounds only, a little short of the 200 ms time-out since each stamp is taken a moment
    // after its send: a loaded machine can only make the waits longer.
    using std::chrono::milliseconds;
    for (std::size_t i = 1; i < datagrams.size(); ++i) {
        EXPECT_GE(datagrams[i].received - datagrams[i - 1].received, milliseconds(190))
            << "resend " << i;
    }
    EXPECT_GE(givenUp - datagrams.front().received, milliseconds(760))
        << "the last resend gets its whole time-out too";
}

TEST(SNMPInfoDeadDeviceTest, NothingListeningLeavesValueUnchanged) {
    std::wstring value = L"unchanged";
    SNMPInfo().GetOIDValue(Agent, L"public", SysDescr, value);
    EXPECT_EQ(value, L"unchanged");
}

} // namespace

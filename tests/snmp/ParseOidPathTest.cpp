/*
 * Checks ParseOidPath against a table of texts, each paired with the OidPath it must yield or with
 * nullopt where the text must be refused. The cases cover an optional module before "::", steps of
 * names, decimal numbers and quoted indexes, white space after the leading dot or at the end, and
 * the limit of 128 steps. Helpers build the long texts and the step lists expected of them. A last
 * test checks NeedsModules on paths the parser accepts.
 */
#include "snmp/ParseOidPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A text for the parser and its expected result; nullopt means the parser must refuse the text.
struct PathCase {
    std::string text;
    std::optional<OidPath> path;
};

// Google Test prints this to name a failing case; the text is cut to 60 characters so the 129-step
// and 128-character texts stay readable.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 60) << '"';
}

// Builds "." and first, then count-1 steps of ".1", so count steps in all; Steps("sysDescr", 3)
// gives ".sysDescr.1.1".
std::string Steps(const std::string& first, std::size_t count) {
    std::string text = "." + first;
    for (std::size_t i = 1; i < count; ++i) {
        text += ".1";
    }
    return text;
}

// The steps Steps produces, for comparison: resize pads the name with numbers of 1 up to count, so
// ("sysDescr", 3) gives {"sysDescr", 1, 1}.
std::vector<OidPath::Step> NameThenOnes(const std::string& name, std::size_t count) {
    std::vector<OidPath::Step> steps{name};
    steps.resize(count, std::uint32_t{1});
    return steps;
}

// A quoted step keeps its quote character beside the text between the quotes, so double and single
// quotes yield different steps.
OidPath::Quoted InDouble(const std::string& text) {
    return {'"', text};
}

OidPath::Quoted InSingle(const std::string& text) {
    return {'\'', text};
}

// An empty module means no "::" was written. A second leading dot is taken ("..sysUpTime.0"), a
// third is not. Numbers are read in decimal with leading zeros ("007" is 7), up to 4294967295. 128
// steps pass and 129 fail. A quoted index holds up to 127 characters and may contain dots, colons
// and the other quote. Names must begin with a letter and hold only letters, digits and hyphens.
const PathCase PathCases[] = {
    {".IF-MIB::ifDescr.1", OidPath{"IF-MIB", {"ifDescr", 1u}}},
    {".SNMPv2-MIB::sysUpTime.0", OidPath{"SNMPv2-MIB", {"sysUpTime", 0u}}},
    {".IF-MIB::ifDescr", OidPath{"IF-MIB", {"ifDescr"}}},
    {".IF-MIB::ifEntry.ifDescr.1", OidPath{"IF-MIB", {"ifEntry", "ifDescr", 1u}}},
    {"..sysUpTime.0", OidPath{"", {"sysUpTime", 0u}}},
    {".iso.org.dod.internet.mgmt.mib-2.system.sysDescr.0",
     OidPath{"", {"iso", "org", "dod", "internet", "mgmt", "mib-2", "system", "sysDescr", 0u}}},
    {".iso.3.6.1.2.1.1.1.0", OidPath{"", {"iso", 3u, 6u, 1u, 2u, 1u, 1u, 1u, 0u}}},
    {".1.3.6.1.2.1.system.4294967295",
     OidPath{"", {1u, 3u, 6u, 1u, 2u, 1u, "system", 4294967295u}}},
    {".1.3.6", OidPath{"", {1u, 3u, 6u}}},
    {".a", OidPath{"", {"a"}}},
    {".A1-b-::x2-", OidPath{"A1-b-", {"x2-"}}},
    {".laLoad.007", OidPath{"", {"laLoad", 7u}}},
    {Steps("sysDescr", 128), OidPath{"", NameThenOnes("sysDescr", 128)}},
    {Steps("sysDescr", 129), std::nullopt},
    {"sysUpTime.0", std::nullopt},
    {"", std::nullopt},
    {".", std::nullopt},
    {"..", std::nullopt},
    {"...sysUpTime.0", std::nullopt},
    {".sysUpTime.0.", std::nullopt},
    {".sysUpTime..0", std::nullopt},
    {".sysUpTime .0", std::nullopt},
    // White space around the OID, as a line pasted from a terminal brings it, is no part of it.
    {". sysUpTime.0", OidPath{"", {"sysUpTime", 0u}}},
    {".sysUpTime.0\t", OidPath{"", {"sysUpTime", 0u}}},
    {".\r\n\t IF-MIB::ifDescr.1 \r\n", OidPath{"IF-MIB", {"ifDescr", 1u}}},
    {".  .1.3.6\n", OidPath{"", {1u, 3u, 6u}}},
    {". ", std::nullopt},
    {".\n\n", std::nullopt},
    {"..  1.3.6", std::nullopt},
    {" .1.3.6", std::nullopt},
    {".sysUpTime.4294967296", std::nullopt},
    {".sysUpTime.-1", std::nullopt},
    {".3com.1", std::nullopt},
    {".-x.1", std::nullopt},
    {".sys_up_time.0", std::nullopt},
    {".sysUp\xC3\xA9.0", std::nullopt},
    {std::string(".sysUpTime\0.0", 13), std::nullopt},
    {".IF-MIB::", std::nullopt},
    {".::ifDescr.1", std::nullopt},
    {".IF-MIB::1.3", std::nullopt},
    {".IF-MIB:ifDescr.1", std::nullopt},
    {".IF-MIB:::ifDescr.1", std::nullopt},
    {".IF-MIB::ifDescr::1", std::nullopt},
    {".A::B::ifDescr", std::nullopt},
    {".IF_MIB::ifDescr.1", std::nullopt},
    {".1-MIB::ifDescr.1", std::nullopt},
    {".IF MIB::ifDescr.1", std::nullopt},
    // Indexes in quotes, as snmpwalk prints strings of a table's index.
    {".IF-MIB::ifDescr.\"eth0\"", OidPath{"IF-MIB", {"ifDescr", InDouble("eth0")}}},
    {".vacmSecurityToGroupStatus.2.\"public\"",
     OidPath{"", {"vacmSecurityToGroupStatus", 2u, InDouble("public")}}},
    {".tormikRoomRack.\"lab rack\" \n", OidPath{"", {"tormikRoomRack", InDouble("lab rack")}}},
    {".tormikPeerState.192.0.2.1.'core'.'edge-1'",
     OidPath{"", {"tormikPeerState", 192u, 0u, 2u, 1u, InSingle("core"), InSingle("edge-1")}}},
    {".x.\"a.b::c\".'\"it\"s'", OidPath{"", {"x", InDouble("a.b::c"), InSingle("\"it\"s")}}},
    {".x.\" ~!\\\"", OidPath{"", {"x", InDouble(" ~!\\")}}},
    {".x.\"\".1", OidPath{"", {"x", InDouble(""), 1u}}},
    {".1.3.6.\"ab\"", OidPath{"", {1u, 3u, 6u, InDouble("ab")}}},
    {".x.\"" + std::string(127, 'q') + "\"", OidPath{"", {"x", InDouble(std::string(127, 'q'))}}},
    {".x.\"" + std::string(128, 'q') + "\"", std::nullopt},
    {".x.\"ab", std::nullopt},
    {".x.'ab\"", std::nullopt},
    {".x.\"ab\"c", std::nullopt},
    {".x.\"ab\".\"", std::nullopt},
    {".x.\"ab\".", std::nullopt},
    {".x.\"a\tb\"", std::nullopt},
    {".x.\"caf\xC3\xA9\"", std::nullopt},
    {".\"ab\".x", std::nullopt},
    {".IF-MIB::\"ab\"", std::nullopt},
    {".IF-MIB::ifDescr.\"eth0\"::1", std::nullopt},
};

// Value-parameterized fixture; each entry of PathCases runs as its own test.
class ParseOidPathTest : public testing::TestWithParam<PathCase> {};

// Compares the whole optionals, so a case passes only if both are nullopt or both hold equal
// paths.
TEST_P(ParseOidPathTest, TakesNamesAndNumbersOfTheFormsGiven) {
    EXPECT_EQ(ParseOidPath(GetParam().text), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseOidPathTest, testing::ValuesIn(PathCases));

// Only a path made of numbers alone needs no module. One name or quoted step anywhere makes
// NeedsModules true. Each text here must parse, since the result is dereferenced unchecked.
TEST(ParseOidPathTest, OnlyAPathOfNumbersAloneNeedsNoModules) {
    EXPECT_FALSE(ParseOidPath(".1.3.6.1.2.1.1.1.0")->NeedsModules());
    EXPECT_TRUE(ParseOidPath(".iso.3.6")->NeedsModules());
    EXPECT_TRUE(ParseOidPath(".1.3.6.internet")->NeedsModules());
    EXPECT_TRUE(ParseOidPath(".IF-MIB::ifDescr")->NeedsModules());
    EXPECT_TRUE(ParseOidPath(".1.3.6.1.\"ab\"")->NeedsModules());
}

} // namespace

#include "ParseOidPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct PathCase {
    std::string text;
    std::optional<OidPath> path;
};

void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 60) << '"';
}

std::string Steps(const std::string& first, std::size_t count) {
    std::string text = "." + first;
    for (std::size_t i = 1; i < count; ++i) {
        text += ".1";
    }
    return text;
}

std::vector<OidPath::Step> NameThenOnes(const std::string& name, std::size_t count) {
    std::vector<OidPath::Step> steps{name};
    steps.resize(count, std::uint32_t{1});
    return steps;
}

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
    {". sysUpTime.0", std::nullopt},
    {".sysUpTime.0\t", std::nullopt},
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
    {".IF-MIB::ifDescr.\"eth0\"", std::nullopt},
};

class ParseOidPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(ParseOidPathTest, TakesNamesAndNumbersOfTheFormsGiven) {
    EXPECT_EQ(ParseOidPath(GetParam().text), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseOidPathTest, testing::ValuesIn(PathCases));

TEST(ParseOidPathTest, OnlyAPathWithANameNeedsTheModules) {
    EXPECT_FALSE(ParseOidPath(".1.3.6.1.2.1.1.1.0")->Named());
    EXPECT_TRUE(ParseOidPath(".iso.3.6")->Named());
    EXPECT_TRUE(ParseOidPath(".1.3.6.internet")->Named());
    EXPECT_TRUE(ParseOidPath(".IF-MIB::ifDescr")->Named());
}

} // namespace

#include "ParseIpv4Address.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    std::string text;
    std::optional<Ipv4Address> address;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

const AddressCase AddressCases[] = {
    {"127.0.0.1", Ipv4Address{127, 0, 0, 1}},
    {"0.0.0.0", Ipv4Address{0, 0, 0, 0}},
    {"255.255.255.255", Ipv4Address{255, 255, 255, 255}},
    {"192.168.001.010", Ipv4Address{192, 168, 1, 10}},
    {"", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1.2.3.4.5", std::nullopt},
    {"1.2.3.256", std::nullopt},
    {"1.2.3.0256", std::nullopt},
    {"1.2..4", std::nullopt},
    {"1.2.3.4.", std::nullopt},
    {".1.2.3.4", std::nullopt},
    {" 1.2.3.4", std::nullopt},
    {"1.2.3.4 ", std::nullopt},
    {"1.2.3.-4", std::nullopt},
    {"1.2.3.+4", std::nullopt},
    {"1.2.3.4:162", std::nullopt},
    {"udp:1.2.3.4", std::nullopt},
    {"tcp:1.2.3.4:161", std::nullopt},
    {"localhost", std::nullopt},
    {"/tmp/agent", std::nullopt},
    {"0x7f.0.0.1", std::nullopt},
    {"::1", std::nullopt},
    {std::string("1.2.3.4\0", 8), std::nullopt},
};

class ParseIpv4AddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(ParseIpv4AddressTest, AcceptsOnlyFourDecimalFields) {
    EXPECT_EQ(ParseIpv4Address(GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIpv4AddressTest, testing::ValuesIn(AddressCases));

} // namespace

#include "device/ParseIPAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
    std::string text;
    std::optional<IPAddressFields> address;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

const AddressCase AddressCases[] = {
    {"127.0.0.1", IPAddressFields{127, 0, 0, 1}},
    {"0.0.0.0", IPAddressFields{0, 0, 0, 0}},
    {"255.255.255.255", IPAddressFields{255, 255, 255, 255}},
    {"192.168.001.010", IPAddressFields{192, 168, 1, 10}},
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

class ParseIPAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(ParseIPAddressTest, AcceptsOnlyFourDecimalFields) {
    EXPECT_EQ(ParseIPAddress(GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseIPAddressTest, testing::ValuesIn(AddressCases));

// What people copy: the address of `ip addr` with its prefix length, one with a port, line
// breaks and blanks around it; nothing more.
const AddressCase CopiedCases[] = {
    {"172.16.254.3", IPAddressFields{172, 16, 254, 3}},
    {"010.000.001.009", IPAddressFields{10, 0, 1, 9}},
    {" \t172.16.254.3\n", IPAddressFields{172, 16, 254, 3}},
    {"192.168.1.10/24", IPAddressFields{192, 168, 1, 10}},
    {"10.0.0.1/0", IPAddressFields{10, 0, 0, 1}},
    {"10.0.0.1/32\r\n", IPAddressFields{10, 0, 0, 1}},
    {"10.20.30.40:161", IPAddressFields{10, 20, 30, 40}},
    {"10.20.30.40:65535", IPAddressFields{10, 20, 30, 40}},
    {"10.0.0.1/33", std::nullopt},
    {"10.0.0.1/024", std::nullopt},
    {"10.0.0.1/", std::nullopt},
    {"10.0.0.1/+8", std::nullopt},
    {"10.0.0.1:65536", std::nullopt},
    {"10.0.0.1:", std::nullopt},
    {"10.0.0.1/24:161", std::nullopt},
    {"10.0.0.1:161/24", std::nullopt},
    {"10.0.0.1 /24", std::nullopt},
    {"10.0.0.1 10.0.0.2", std::nullopt},
    {"10.0.0.1\n10.0.0.2", std::nullopt},
    {"1a2.3.4.5", std::nullopt},
    {"10,20,30,40", std::nullopt},
    {"192.168.1.300", std::nullopt},
    {"10.0.0", std::nullopt},
    {"1.2.3.4.5", std::nullopt},
    {"udp:10.0.0.1:161", std::nullopt},
    {" \n", std::nullopt},
    {"", std::nullopt},
};

class ParseCopiedIPAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(ParseCopiedIPAddressTest, TakesBlanksAroundAndAPrefixLengthOrAPort) {
    EXPECT_EQ(ParseCopiedIPAddress(GetParam().text), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseCopiedIPAddressTest, testing::ValuesIn(CopiedCases));

} // namespace

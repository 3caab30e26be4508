#include "snmp/FormatAsnValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

struct RenderCase {
    const char* what;
    AsnAny value;
    std::wstring text;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.what;
}

AsnAny Octets(std::uint8_t tag, AsnOctetString bytes) {
    return {tag, std::move(bytes)};
}

AsnAny Oid(std::vector<std::uint32_t> ids) {
    return {AsnTag::ObjectIdentifier, AsnObjectIdentifier{std::move(ids)}};
}

constexpr auto U32Max = std::numeric_limits<std::uint32_t>::max();

const RenderCase RenderCases[] = {
    {"integer negative", {AsnTag::Integer, std::int32_t{-5}}, L"-5"},
    {"integer zero", {AsnTag::Integer, std::int32_t{0}}, L"0"},
    {"integer smallest",
     {AsnTag::Integer, std::numeric_limits<std::int32_t>::min()},
     L"-2147483648"},
    {"integer largest", {AsnTag::Integer, std::numeric_limits<std::int32_t>::max()}, L"2147483647"},
    {"counter32 zero", {AsnTag::Counter32, std::uint32_t{0}}, L"0"},
    {"counter32 largest", {AsnTag::Counter32, U32Max}, L"4294967295"},
    {"gauge32 largest", {AsnTag::Gauge32, U32Max}, L"4294967295"},
    {"gauge32", {AsnTag::Gauge32, std::uint32_t{42}}, L"42"},
    {"unsigned32 largest", {AsnTag::Unsigned32, U32Max}, L"4294967295"},
    {"counter64 zero", {AsnTag::Counter64, std::uint64_t{0}}, L"0"},
    {"counter64 largest",
     {AsnTag::Counter64, std::numeric_limits<std::uint64_t>::max()},
     L"18446744073709551615"},
    {"opaque counter64 largest",
     {AsnTag::OpaqueCounter64, std::numeric_limits<std::uint64_t>::max()},
     L"18446744073709551615"},
    {"opaque uint64 largest",
     {AsnTag::OpaqueUInt64, std::numeric_limits<std::uint64_t>::max()},
     L"18446744073709551615"},
    {"opaque int64 smallest",
     {AsnTag::OpaqueInt64, std::numeric_limits<std::int64_t>::min()},
     L"-9223372036854775808"},
    {"opaque int64 negative", {AsnTag::OpaqueInt64, std::int64_t{-5}}, L"-5"},
    {"opaque float load average", {AsnTag::OpaqueFloat, 0.012207f}, L"0.012207"},
    {"opaque float negative", {AsnTag::OpaqueFloat, -1.5f}, L"-1.500000"},
    {"opaque float zero", {AsnTag::OpaqueFloat, 0.0f}, L"0.000000"},
    {"opaque double", {AsnTag::OpaqueDouble, 3.14159265358979}, L"3.141593"},
    {"opaque double large", {AsnTag::OpaqueDouble, 1e20}, L"100000000000000000000.000000"},
    {"opaque double lowest, the longest text",
     {AsnTag::OpaqueDouble, std::numeric_limits<double>::lowest()},
     L"-179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558"
     L"632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245"
     L"490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168"
     L"738177180919299881250404026184124858368.000000"},
    {"opaque float without content", {AsnTag::OpaqueFloat, {}}, L""},
    {"opaque double with a float content", {AsnTag::OpaqueDouble, 1.5f}, L""},
    {"nsap address", Octets(AsnTag::NsapAddress, {0x47, 0x00, 0x05}), L"47 00 05"},
    {"nsap address printable bytes", Octets(AsnTag::NsapAddress, {0x41, 0x42}), L"41 42"},
    {"nsap address empty", Octets(AsnTag::NsapAddress, {}), L""},
    {"timeticks zero", {AsnTag::TimeTicks, std::uint32_t{0}}, L"0 (0:00:00.00)"},
    {"timeticks under a day", {AsnTag::TimeTicks, std::uint32_t{123456}}, L"123456 (0:20:34.56)"},
    {"timeticks one day",
     {AsnTag::TimeTicks, std::uint32_t{8640000}},
     L"8640000 (1 day, 0:00:00.00)"},
    {"timeticks hours", {AsnTag::TimeTicks, std::uint32_t{8639999}}, L"8639999 (23:59:59.99)"},
    {"timeticks largest", {AsnTag::TimeTicks, U32Max}, L"4294967295 (497 days, 2:27:52.95)"},
    {"octet string text", Octets(AsnTag::OctetString, {0x41, 0x42, 0x43}), L"ABC"},
    {"octet string empty", Octets(AsnTag::OctetString, {}), L""},
    {"octet string trailing zeros dropped", Octets(AsnTag::OctetString, {0x41, 0x42, 0, 0}), L"AB"},
    {"octet string inner zero is binary", Octets(AsnTag::OctetString, {0x41, 0, 0x42}),
     L"41 00 42"},
    {"octet string hardware address",
     Octets(AsnTag::OctetString, {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}), L"00 1A 2B 3C 4D 5E"},
    {"octet string only zeros", Octets(AsnTag::OctetString, {0, 0}), L"00 00"},
    {"octet string utf8 text",
     Octets(AsnTag::OctetString, {0x47, 0x72, 0xC3, 0xBC, 0xC3, 0x9F, 0x65}), L"Gr\u00FC\u00DFe"},
    {"octet string invalid utf8", Octets(AsnTag::OctetString, {0x41, 0xFF}), L"41 FF"},
    {"octet string tab cr lf are text", Octets(AsnTag::OctetString, {0x61, 0x09, 0x62, 0x0D, 0x0A}),
     L"a\tb\r\n"},
    {"octet string other control is binary", Octets(AsnTag::OctetString, {0x61, 0x07}), L"61 07"},
    {"octet string delete is binary", Octets(AsnTag::OctetString, {0x61, 0x7F}), L"61 7F"},
    {"octet string c1 control is binary", Octets(AsnTag::OctetString, {0xC2, 0x85}), L"C2 85"},
    {"opaque keeps last byte", Octets(AsnTag::Opaque, {0x41, 0x42, 0x43, 0x44}), L"ABCD"},
    {"opaque one byte", Octets(AsnTag::Opaque, {0x41}), L"A"},
    {"opaque empty", Octets(AsnTag::Opaque, {}), L""},
    {"opaque binary", Octets(AsnTag::Opaque, {0x9F, 0x78, 0x04}), L"9F 78 04"},
    {"oid", Oid({1, 3, 6, 1, 2, 1, 1, 1, 0}), L"1.3.6.1.2.1.1.1.0"},
    {"oid single zero", Oid({0}), L"0"},
    {"oid largest sub-identifier", Oid({1, U32Max}), L"1.4294967295"},
    {"oid empty", Oid({}), L""},
    {"ip address", Octets(AsnTag::IpAddress, {0xC0, 0xA8, 0x01, 0x0A}), L"192.168.1.10"},
    {"ip address zeros", Octets(AsnTag::IpAddress, {0, 0, 0, 0}), L"0.0.0.0"},
    {"ip address ones", Octets(AsnTag::IpAddress, {0xFF, 0xFF, 0xFF, 0xFF}), L"255.255.255.255"},
    {"ip address six bytes", Octets(AsnTag::IpAddress, {1, 2, 3, 4, 5, 6}), L"1.2.3.4.5.6"},
    {"ip address empty", Octets(AsnTag::IpAddress, {}), L""},
    {"null", {AsnTag::Null, {}}, L""},
    {"bits", Octets(AsnTag::Bits, {0x80}), L""},
    {"sequence", {AsnTag::Sequence, {}}, L""},
    {"no such object", {AsnTag::NoSuchObject, {}}, L""},
    {"no such instance", {AsnTag::NoSuchInstance, {}}, L""},
    {"end of mib view", {AsnTag::EndOfMibView, {}}, L""},
    {"unknown tag", {0x99, std::uint32_t{7}}, L""},
    {"integer without content", {AsnTag::Integer, {}}, L""},
    {"counter32 with a signed content", {AsnTag::Counter32, std::int32_t{-1}}, L""},
    {"octet string with a number", {AsnTag::OctetString, std::uint32_t{65}}, L""},
    {"timeticks without content", {AsnTag::TimeTicks, {}}, L""},
};

class FormatAsnValueTest : public testing::TestWithParam<RenderCase> {};

TEST_P(FormatAsnValueTest, RendersTheValue) {
    EXPECT_EQ(FormatAsnValue(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Tags, FormatAsnValueTest, testing::ValuesIn(RenderCases));

} // namespace

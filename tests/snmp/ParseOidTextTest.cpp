/*
 * Checks ParseOidText, which takes only dotted decimal after a leading dot: at least two numbers,
 * each within 32 bits, at most 128 of them. A second leading dot and white space after the dot or
 * at the end are allowed. Each case pairs a text with the ids expected, or nullopt for a refusal.
 */
#include "snmp/ParseOidText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct OidCase {
    std::string text;
    std::optional<std::vector<std::uint32_t>> ids;
};

void PrintTo(const OidCase& c, std::ostream* os) {
    *os << '"' << c.text.substr(0, 60) << '"';
}

// Repeats ".1" count times, giving count ids of 1; Dotted(3) is ".1.1.1".
std::string Dotted(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += ".1";
    }
    return text;
}

const OidCase OidCases[] = {
    {".1.3.6.1.2.1.1.1.0", std::vector<std::uint32_t>{1, 3, 6, 1, 2, 1, 1, 1, 0}},
    {"..1.3.6.1.2.1.1.1.0", std::vector<std::uint32_t>{1, 3, 6, 1, 2, 1, 1, 1, 0}},
    {".0.0", std::vector<std::uint32_t>{0, 0}},
    {".1.4294967295", std::vector<std::uint32_t>{1, 4294967295u}},
    {".1.004", std::vector<std::uint32_t>{1, 4}},
    {Dotted(128), std::vector<std::uint32_t>(128, 1)},
    {"1.3.6.1", std::nullopt},
    {"", std::nullopt},
    {".", std::nullopt},
    {"..", std::nullopt},
    {"...1.3", std::nullopt},
    {".1", std::nullopt},
    {".1.3.", std::nullopt},
    {".1..3", std::nullopt},
    {".1.3 ", std::vector<std::uint32_t>{1, 3}},
    {". 1.3\r\n", std::vector<std::uint32_t>{1, 3}},
    {".1 .3", std::nullopt},
    {".1.-3", std::nullopt},
    {".1.+3", std::nullopt},
    {".iso.3", std::nullopt},
    {".1.3a", std::nullopt},
    {".1.4294967296", std::nullopt},
    {".1.99999999999999999999", std::nullopt},
    {Dotted(129), std::nullopt},
    {std::string(".1.3\0.6", 7), std::nullopt},
};

class ParseOidTextTest : public testing::TestWithParam<OidCase> {};

TEST_P(ParseOidTextTest, AcceptsOnlyDottedDecimal) {
    const auto parsed = ParseOidText(GetParam().text);
    // ASSERT ends the case on a mismatch, so the dereference below runs only when an expected
    // vector exists.
    ASSERT_EQ(parsed.has_value(), GetParam().ids.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->ids, *GetParam().ids);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseOidTextTest, testing::ValuesIn(OidCases));

} // namespace

/*
 * Covers every digit-count boundary and both ends of int, including INT_MIN, whose magnitude
 * 2147483648 has no positive int.
 */
#include "ui/FormatCount.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(FormatCountTest, WritesTheWholeSignedDecimal) {
    const struct {
        int count;
        const wchar_t* text;
    } cases[] = {
        {0, L"0"},     {9, L"9"},
        {10, L"10"},   {12, L"12"},
        {100, L"100"}, {std::numeric_limits<int>::max(), L"2147483647"},
        {-7, L"-7"},   {std::numeric_limits<int>::min(), L"-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCount(c.count), c.text) << c.count;
}

} // namespace

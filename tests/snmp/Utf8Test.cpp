#include "Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Test, WideTextEncodesAsUtf8) {
    EXPECT_EQ(WideToUtf8(L"public"), "public");
    EXPECT_EQ(WideToUtf8(L"\u00FC\u20AC\U0001F600"), "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

TEST(Utf8Test, WellFormedUtf8DecodesAndEverythingElseIsRefused) {
    EXPECT_EQ(Utf8ToWide("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"), L"\u00FC\u20AC\U0001F600");
    EXPECT_EQ(Utf8ToWide(""), L"");
    for (const char* bad : {"\x80", "\xC3", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80",
                            "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3\x41"}) {
        EXPECT_FALSE(Utf8ToWide(bad)) << bad;
    }
}

} // namespace

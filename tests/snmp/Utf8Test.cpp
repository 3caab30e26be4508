#include "snmp/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Utf8Test, WideTextEncodesAsUtf8) {
    EXPECT_EQ(WideToUtf8(L"public"), "public");
    EXPECT_EQ(WideToUtf8(L"\u00FC\u20AC\U0001F600"), "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
}

TEST(Utf8Test, WellFormedUtf8DecodesAndEverythingElseIsRefused) {
    EXPECT_EQ(Utf8ToWide("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"), L"\u00FC\u20AC\U0001F600");
    EXPECT_EQ(Utf8ToWide(""), L"");
    for (const char* bad :
         {"\x80", "\xC3", "\xC0\x80", "\xE0\x80\x80", "\xF8\x88\x80\x80\x80", "\xC3\x41"}) {
        EXPECT_FALSE(Utf8ToWide(bad)) << bad;
    }
}

// The edges of what is a character: the surrogates between U+D800 and U+DFFF and everything past
// U+10FFFF are none. Wide text shows them as U+FFFD; as UTF-8 they are refused.
struct EdgeCase {
    char32_t codePoint;
    const char* utf8; // the bytes its code would take
    bool kept;
};

const EdgeCase Edges[] = {
    {0xD7FF, "\xED\x9F\xBF", true},        // the last before the surrogates
    {0xD800, "\xED\xA0\x80", false},       // the first surrogate
    {0xDFFF, "\xED\xBF\xBF", false},       // the last surrogate
    {0xE000, "\xEE\x80\x80", true},        // the first after them
    {0x10FFFF, "\xF4\x8F\xBF\xBF", true},  // the last of all
    {0x110000, "\xF4\x90\x80\x80", false}, // past it
};

TEST(Utf8Test, CharactersAtTheEdgesAreKeptAndTheRestRefused) {
    for (const EdgeCase& edge : Edges) {
        const std::wstring wide(1, static_cast<wchar_t>(edge.codePoint));
        SCOPED_TRACE(testing::Message()
                     << std::hex << "U+" << static_cast<unsigned>(edge.codePoint));
        EXPECT_EQ(WideToUtf8(wide), edge.kept ? edge.utf8 : "\xEF\xBF\xBD");
        EXPECT_EQ(Utf8ToWide(edge.utf8), edge.kept ? std::optional(wide) : std::nullopt);
    }
}

} // namespace

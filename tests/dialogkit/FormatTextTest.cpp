/*
 * Checks FormatText against a table of cases. Each %s takes the next argument once and its text is
 * not read again, %% gives one percent sign, a missing argument gives nothing, and other %
 * sequences stay as written.
 */
#include "dialogkit/FormatText.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatTextTest, EachPercentSTakesTheNextArgumentOnce) {
    const struct {
        const char* format;
        QStringList arguments;
        const char* text;
    } cases[] = {
        {"Not a valid IP Address\r\n", {}, "Not a valid IP Address\r\n"},
        {"System: %s\r\n", {"Linux"}, "System: Linux\r\n"},
        {"No value returned from %s for OID: %s",
         {"10.0.0.5", "1.3.6"},
         "No value returned from 10.0.0.5 for OID: 1.3.6"},
        {"%s", {"100%s %1 %%"}, "100%s %1 %%"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%s and %s", {"one"}, "one and "},
        {"trailing %", {}, "trailing %"},
        {"%d stays", {}, "%d stays"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.format, c.arguments), c.text) << c.format;
}

} // namespace

#include "snmp/MibFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace {

// HOME names the user's home when it is an absolute path, as for Net-SNMP's own tools (a test
// home, sudo -H, a home moved elsewhere); the password database only when it is not.
TEST(MibFoldersTest, TheHomeIsHomeWhenAbsoluteAndTheAccountsOtherwise) {
    const std::string account = getpwuid(getuid())->pw_dir;
    const char* before = std::getenv("HOME");
    const std::optional<std::string> saved =
        before ? std::optional<std::string>(before) : std::nullopt;
    const struct {
        const char* home;
        std::string expected;
    } cases[] = {
        {"/srv/tests/ann", "/srv/tests/ann"},
        {"home/ann", account},
        {"", account},
        {nullptr, account},
    };
    for (const auto& c : cases) {
        if (c.home) {
            setenv("HOME", c.home, 1);
        } else {
            unsetenv("HOME");
        }
        EXPECT_EQ(UserHome(), c.expected) << (c.home ? c.home : "(unset)");
    }
    if (saved) {
        setenv("HOME", saved->c_str(), 1);
    } else {
        unsetenv("HOME");
    }
}

} // namespace

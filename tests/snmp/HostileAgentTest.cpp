#include "tests/support/HostileAgent.h"
#include "snmp/SNMPBase.h"
#include "snmp/SNMPInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::wstring Agent = L"127.0.0.1";
const std::wstring SysDescr = L"1.3.6.1.2.1.1.1.0";
// SNMPInfo's 200 ms time-out with three retries: every request is sent four
// times at most before it is given up.
constexpr std::size_t GivenUp = 4;
// A budget no answer uses up, even on a loaded machine: twenty sends half a second apart. A
// manager that ignored the answer would send all twenty and give up.
constexpr std::int32_t BudgetTimeoutMs = 500;
constexpr std::int32_t BudgetRetries = 19;
constexpr std::size_t Budget = BudgetRetries + 1;

struct HostileCase {
    std::string mode;
    std::wstring text;
    // Whether the manager takes an answer to the hostile request; if not, it gives up.
    bool answered;
};

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.mode;
}

const std::wstring Normal(HostileAgent::NormalText);

std::wstring Get() {
    std::wstring value;
    SNMPInfo().GetOIDValue(Agent, L"public", SysDescr, value);
    return value;
}

const HostileCase HostileCases[] = {
    {"normal", Normal, true},
    {"silent", L"", false},
    // Datagrams the stack cannot decode are dropped, and the request is resent.
    {"truncated", L"", false},
    {"garbage", L"", false},
    {"wrong-length", L"", false},
    {"other-id", L"", false},
    {"other-id-then-right", Normal, true},
    {"empty-list", L"", true},
    {"gen-err", L"", true},
    // An error status yields no value, whatever value comes with it.
    {"too-big-with-string", L"", true},
    {"too-big-with-integer", L"", true},
    {"no-such-name-with-string", L"", true},
    {"no-such-name-with-integer", L"", true},
    {"gen-err-with-string", L"", true},
    {"gen-err-with-integer", L"", true},
    {"other-oid", L"", true},
    {"big-string", std::wstring(65000, L'A'), true},
    {"no-such-object", L"", true},
    {"no-such-instance", L"", true},
    {"end-of-mib-view", L"", true},
    // The answer comes after the last retry has timed out.
    {"late", L"", false},
    {"junk-burst", Normal, true},
};

// The hostile request. One the manager gives up goes through SNMPInfo with its four sends; one it
// answers through a session with the larger budget, where taking the answer shows as fewer sends
// than the budget even when the answer's text is empty.
std::wstring GetHostile(bool answered) {
    std::wstring value;
    if (answered) {
        SNMPBase session;
        EXPECT_TRUE(session.Open(Agent, L"public", BudgetTimeoutMs, BudgetRetries));
        session.Get(SysDescr, value);
    } else {
        SNMPInfo().GetOIDValue(Agent, L"public", SysDescr, value);
    }
    return value;
}

class HostileAgentTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileAgentTest, AnswerIsTakenGivingUpUsesEveryRetryAndTheNextRequestWorks) {
    const HostileCase& c = GetParam();
    HostileAgent agent(c.mode);
    const std::wstring value = GetHostile(c.answered);
    EXPECT_EQ(value.size(), c.text.size());
    EXPECT_TRUE(value == c.text) << "got \"" << testing::PrintToString(value.substr(0, 80)) << "\"";
    EXPECT_EQ(Get(), Normal);

    // Each Get is one request, resent under its own id until an answer is taken.
    const std::vector<std::size_t> sent = agent.DatagramsPerRequest();
    ASSERT_EQ(sent.size(), 2u);
    if (c.answered) {
        EXPECT_LT(sent[0], Budget);
    } else {
        EXPECT_EQ(sent[0], GivenUp);
    }
    // A loaded machine can make the normal answer come after a time-out or three.
    EXPECT_LE(sent[1], GivenUp);
}

std::string TestName(const testing::TestParamInfo<HostileCase>& info) {
    std::string name = info.param.mode;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileAgentTest, testing::ValuesIn(HostileCases), TestName);

} // namespace

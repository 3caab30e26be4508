#include "HostileAgent.h"
#include "SNMPInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::wstring Agent = L"127.0.0.1";
const std::wstring SysDescr = L"1.3.6.1.2.1.1.1.0";
// SNMPInfo's 200 ms time-out with three retries: every request is sent four
// times at most before it is given up.
constexpr std::size_t GivenUp = 4;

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
    {"other-oid", L"", true},
    {"big-string", std::wstring(65000, L'A'), true},
    {"no-such-object", L"", true},
    {"no-such-instance", L"", true},
    {"end-of-mib-view", L"", true},
    // The answer comes after the last retry has timed out.
    {"late", L"", false},
    {"junk-burst", Normal, true},
};

// Each Get is one request, resent under its own id until an answer is taken. A request given up
// was sent exactly four times; an answered one at most four, as a loaded machine can make an
// answer come after the first time-out.
void ExpectSent(std::size_t sent, bool answered) {
    if (answered) {
        EXPECT_GE(sent, 1u);
        EXPECT_LE(sent, GivenUp);
    } else {
        EXPECT_EQ(sent, GivenUp);
    }
}

class HostileAgentTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileAgentTest, AnswerGivesItsTextWithinTheRetriesAndTheNextRequestWorks) {
    HostileAgent agent(GetParam().mode);
    const std::wstring value = Get();
    EXPECT_EQ(value.size(), GetParam().text.size());
    EXPECT_TRUE(value == GetParam().text)
        << "got \"" << testing::PrintToString(value.substr(0, 80)) << "\"";
    EXPECT_EQ(Get(), Normal);

    const std::vector<std::size_t> sent = agent.DatagramsPerRequest();
    ASSERT_EQ(sent.size(), 2u);
    ExpectSent(sent[0], GetParam().answered);
    ExpectSent(sent[1], true);
}

std::string TestName(const testing::TestParamInfo<HostileCase>& info) {
    std::string name = info.param.mode;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileAgentTest, testing::ValuesIn(HostileCases), TestName);

} // namespace

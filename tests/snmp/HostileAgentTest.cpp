#include "HostileAgent.h"
#include "SNMPInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

const std::wstring Agent = L"127.0.0.1";
const std::wstring SysDescr = L"1.3.6.1.2.1.1.1.0";
// SNMPInfo's 200 ms time-out with three retries: every request is sent four
// times at most before it is given up.
constexpr std::size_t GivenUp = 4;

struct HostileCase {
    std::string mode;
    std::wstring text;
    // GetRequest datagrams the manager sends for the hostile request.
    std::size_t datagrams;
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
    {"normal", Normal, 1},
    {"silent", L"", GivenUp},
    // Datagrams the stack cannot decode are dropped, and the request is resent.
    {"truncated", L"", GivenUp},
    {"garbage", L"", GivenUp},
    {"wrong-length", L"", GivenUp},
    {"other-id", L"", GivenUp},
    {"other-id-then-right", Normal, 1},
    {"empty-list", L"", 1},
    {"gen-err", L"", 1},
    {"other-oid", L"", 1},
    {"big-string", std::wstring(65000, L'A'), 1},
    {"no-such-object", L"", 1},
    {"no-such-instance", L"", 1},
    {"end-of-mib-view", L"", 1},
    // The answer comes after the last retry has timed out.
    {"late", L"", GivenUp},
    {"junk-burst", Normal, 1},
};

class HostileAgentTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileAgentTest, AnswerGivesItsTextWithinTheRetriesAndTheNextRequestWorks) {
    HostileAgent agent(GetParam().mode);
    const std::wstring value = Get();
    EXPECT_EQ(value.size(), GetParam().text.size());
    EXPECT_TRUE(value == GetParam().text)
        << "got \"" << testing::PrintToString(value.substr(0, 80)) << "\"";
    EXPECT_EQ(agent.Requests(), GetParam().datagrams);

    EXPECT_EQ(Get(), Normal);
    EXPECT_EQ(agent.Requests(), GetParam().datagrams + 1);
}

std::string TestName(const testing::TestParamInfo<HostileCase>& info) {
    std::string name = info.param.mode;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Modes, HostileAgentTest, testing::ValuesIn(HostileCases), TestName);

} // namespace

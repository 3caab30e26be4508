#include "snmp/SNMPInfo.h"
#include "tests/support/RecordingSnmpManagerApi.h"

#include <gtest/gtest.h>

namespace {

using Operations = std::vector<std::string>;

const Operations OneGet{"Open",    "StrToOid",        "AllocateVarBind",
                        "Request", "FreeVarBindList", "Close"};

class SNMPInfoTest : public testing::Test {
protected:
    SNMPInfoTest() {
        api.response = SnmpVarBindList{
            {SnmpVarBind{RecordingSnmpManagerApi::ConvertedOid,
                         AsnAny{AsnTag::OctetString, AsnOctetString{'L', 'i', 'n', 'u', 'x'}}}}};
    }
    RecordingSnmpManagerApi api;
};

TEST_F(SNMPInfoTest, SysDescrIsOneSessionWithOneGet) {
    std::wstring value;
    SNMPInfo(api).GetSysDescr(L"10.0.0.1", L"", value);
    EXPECT_EQ(value, L"Linux");
    EXPECT_EQ(api.Operations(), OneGet);
    const auto& open = api.Last("Open");
    EXPECT_EQ(open.text, "10.0.0.1");
    EXPECT_EQ(open.community, "public");
    EXPECT_EQ(open.timeoutMs, 200);
    EXPECT_EQ(open.retries, 3);
    EXPECT_EQ(api.Last("StrToOid").text, ".1.3.6.1.2.1.1.1.0");
    EXPECT_EQ(api.Last("Close").session, api.Last("Request").session);
}

TEST_F(SNMPInfoTest, OidValueAsksForTheCallersOid) {
    std::wstring value;
    SNMPInfo info(api);
    info.GetOIDValue(L"10.0.0.1", L"private", L".1.3.6.1.2.1.1.5.0", value);
    EXPECT_EQ(value, L"Linux");
    EXPECT_EQ(api.Operations(), OneGet);
    EXPECT_EQ(api.Last("Open").community, "private");
    EXPECT_EQ(api.Last("StrToOid").text, "..1.3.6.1.2.1.1.5.0");
}

TEST_F(SNMPInfoTest, EveryCallIsASessionOfItsOwn) {
    SNMPInfo info(api);
    std::wstring first;
    std::wstring second;
    info.GetSysDescr(L"10.0.0.1", L"public", first);
    info.GetSysDescr(L"10.0.0.1", L"public", second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(api.Count("Open"), 2u);
    EXPECT_EQ(api.Count("Close"), 2u);
    std::vector<SnmpManagerApi::Session> requestSessions;
    for (const auto& call : api.calls) {
        if (call.operation == "Request") {
            requestSessions.push_back(call.session);
        }
    }
    ASSERT_EQ(requestSessions.size(), 2u);
    EXPECT_NE(requestSessions[0], requestSessions[1]);
}

TEST_F(SNMPInfoTest, ValueIsLeftAsPassedWhenNothingIsObtained) {
    api.openSucceeds = false;
    std::wstring value = L"unchanged";
    SNMPInfo(api).GetSysDescr(L"10.0.0.1", L"public", value);
    EXPECT_EQ(value, L"unchanged");
    EXPECT_EQ(api.Operations(), Operations{"Open"});

    api = RecordingSnmpManagerApi();
    api.requestSucceeds = false;
    SNMPInfo(api).GetOIDValue(L"10.0.0.1", L"public", L"1.3.6.1.2.1.1.5.0", value);
    EXPECT_EQ(value, L"unchanged");
    EXPECT_EQ(api.Operations(), OneGet);
}

// What the dialogs say when nothing was sent comes from the converter through the query's own
// SNMPBase; the next request that reaches the stack says nothing again.
TEST_F(SNMPInfoTest, ARefusedOidTextIsToldUntilTheNextRequest) {
    for (const OidRefusal refusal : {OidRefusal::NotAnOid, OidRefusal::UnknownName}) {
        SNMPInfo info(api);
        std::wstring value;
        api.strToOidSucceeds = false;
        api.strToOidRefusal = refusal;
        info.GetOIDValue(L"10.0.0.1", L"public", L"IF-MIB:ifDescr.1", value);
        EXPECT_EQ(info.Refusal(), refusal);
        EXPECT_EQ(api.Count("Request"), 0u);
        api.strToOidSucceeds = true;
        api.requestSucceeds = false;
        info.GetOIDValue(L"10.0.0.1", L"public", L"1.3.6.1.2.1.1.5.0", value);
        EXPECT_EQ(info.Refusal(), OidRefusal::None);
        api = RecordingSnmpManagerApi();
    }
}

TEST_F(SNMPInfoTest, SessionThatWouldNotCloseIsClosedOnTheWayOut) {
    api.closeFailures = 1;
    std::wstring value;
    SNMPInfo(api).GetSysDescr(L"10.0.0.1", L"public", value);
    EXPECT_EQ(value, L"Linux");
    EXPECT_EQ(api.Count("Close"), 2u);
    EXPECT_EQ(api.calls.back().session, api.Last("Request").session);
}

TEST_F(SNMPInfoTest, TheObjectsOwnSessionIsNeverOpened) {
    {
        SNMPInfo info(api);
        std::wstring value;
        info.GetSysDescr(L"10.0.0.1", L"public", value);
        api.calls.clear();
    }
    EXPECT_TRUE(api.calls.empty());
}

} // namespace

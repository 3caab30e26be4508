/*
 * Drives SNMPBase over RecordingSnmpManagerApi, which records each call and whose flags make a
 * step fail or throw. The tests check the calls SNMPBase makes and what it returns. Open must pass
 * on the address, community, timeout and retries, or refuse bad input without any call. Get must
 * prefix a dot, convert the OID, send one Null binding, free the answer and write the value only
 * on success. Close and the destructor must close each session handle once, keeping the handle
 * when Close fails.
 */
#include "snmp/SNMPBase.h"
#include "tests/support/RecordingSnmpManagerApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using Operations = std::vector<std::string>;

// ~SNMPBase closes its session; nothing may escape a destructor.
static_assert(noexcept(std::declval<SnmpManagerApi&>().Close(nullptr)));

// Wraps one value in a binding named by ConvertedOid, the OID the recording API returns from
// StrToOid, so the answer names the requested OID unless a case alters it.
SnmpVarBindList Answer(AsnAny value) {
    return SnmpVarBindList{{SnmpVarBind{RecordingSnmpManagerApi::ConvertedOid, std::move(value)}}};
}

// Each test gets a fresh recording API, so its call log starts empty.
class SNMPBaseTest : public testing::Test {
protected:
    RecordingSnmpManagerApi api;
};

// The community as passed to Open and the bytes expected to reach the API.
struct OpenCase {
    std::wstring community;
    std::string sent;
};

class SNMPBaseOpenTest : public SNMPBaseTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(SNMPBaseOpenTest, PassesAddressCommunityTimeoutAndRetries) {
    SNMPBase base(api);
    EXPECT_TRUE(base.Open(L"192.168.1.10", GetParam().community, 200, 3));
    ASSERT_EQ(api.Operations(), Operations{"Open"});
    const auto& open = api.Last("Open");
    EXPECT_EQ(open.text, "192.168.1.10");
    EXPECT_EQ(open.community, GetParam().sent);
    EXPECT_EQ(open.timeoutMs, 200);
    EXPECT_EQ(open.retries, 3);
}

// An empty community goes out as "public"; "grüß" becomes its UTF-8 bytes, two for each non-ASCII
// character; 255 ASCII characters are accepted whole.
INSTANTIATE_TEST_SUITE_P(Communities, SNMPBaseOpenTest,
                         testing::Values(OpenCase{L"", "public"}, OpenCase{L"private", "private"},
                                         OpenCase{L"gr\u00FC\u00DF", "gr\xC3\xBC\xC3\x9F"},
                                         OpenCase{std::wstring(255, L'c'), std::string(255, 'c')}));

// Each pair must fail Open and leave Get refusing with the value untouched. No pair may reach the
// API, as the empty log after the loop shows. Refused are host names, a prefix, a port, an octet
// over 255, an empty address and 300 characters. 128 "ü" encode to 256 bytes, one over the
// 255-byte limit.
TEST_F(SNMPBaseTest, OpenRefusesWhatMustNotReachTheStack) {
    const std::pair<std::wstring, std::wstring> refused[] = {
        {L"localhost", L"public"},
        {L"udp:10.0.0.1", L"public"},
        {L"10.0.0.1:162", L"public"},
        {L"10.0.0.256", L"public"},
        {L"", L"public"},
        {std::wstring(300, L'1'), L"public"},
        {L"10.0.0.1", std::wstring(256, L'c')},
        {L"10.0.0.1", std::wstring(128, L'\u00FC')},
    };
    for (const auto& [address, community] : refused) {
        SNMPBase base(api);
        // The address length tells which entry failed.
        EXPECT_FALSE(base.Open(address, community, 200, 3)) << address.size();
        std::wstring value = L"unchanged";
        EXPECT_FALSE(base.Get(L"1.3.6.1.2.1.1.1.0", value));
        EXPECT_EQ(value, L"unchanged");
    }
    EXPECT_TRUE(api.calls.empty());
}

// Open failing in the API leaves no session, so Get sends nothing and Close succeeds without
// calling the API's Close.
TEST_F(SNMPBaseTest, FailedOpenLeavesTheObjectClosed) {
    api.openSucceeds = false;
    SNMPBase base(api);
    EXPECT_FALSE(base.Open(L"10.0.0.1", L"public", 200, 3));
    std::wstring value = L"unchanged";
    EXPECT_FALSE(base.Get(L"1.3.6.1.2.1.1.1.0", value));
    EXPECT_TRUE(base.Close());
    EXPECT_EQ(value, L"unchanged");
    EXPECT_EQ(api.Operations(), Operations{"Open"});
}

// An exception from the API's Open is caught and reported as a failed Open, leaving no session to
// close.
TEST_F(SNMPBaseTest, OpenThatThrowsFails) {
    api.openThrows = true;
    SNMPBase base(api);
    EXPECT_FALSE(base.Open(L"10.0.0.1", L"public", 200, 3));
    EXPECT_TRUE(base.Close());
    EXPECT_EQ(api.Operations(), Operations{"Open"});
}

// Reopening closes the first handle before the second Open; the destructor then closes the second
// handle.
TEST_F(SNMPBaseTest, SecondOpenEndsTheFirstSession) {
    {
        SNMPBase base(api);
        ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
        ASSERT_TRUE(base.Open(L"10.0.0.2", L"public", 200, 3));
        EXPECT_EQ(api.Operations(), (Operations{"Open", "Close", "Open"}));
        EXPECT_EQ(api.calls[1].session, RecordingSnmpManagerApi::Handle(1));
    }
    EXPECT_EQ(api.Last("Close").session, RecordingSnmpManagerApi::Handle(2));
}

// The same API serves both rounds, so the second object gets Handle(2), and each destructor closes
// the handle its own Open returned.
TEST_F(SNMPBaseTest, DestructorClosesTheSessionOpenReturned) {
    for (int n = 1; n <= 2; ++n) {
        {
            SNMPBase base(api);
            ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
        }
        EXPECT_EQ(api.Last("Close").session, RecordingSnmpManagerApi::Handle(n));
    }
    EXPECT_EQ(api.Operations(), (Operations{"Open", "Close", "Open", "Close"}));
}

TEST_F(SNMPBaseTest, GetWithoutSessionSendsNothing) {
    SNMPBase base(api);
    std::wstring value = L"unchanged";
    EXPECT_FALSE(base.Get(L"1.3.6.1.2.1.1.1.0", value));
    EXPECT_EQ(value, L"unchanged");
    EXPECT_TRUE(api.calls.empty());
}

// 0xA0 is the GetRequest tag. The bindings sent equal Answer with a Null value: the converted OID
// with a Null. The octet string of the answer comes back as wide text.
TEST_F(SNMPBaseTest, GetSendsOneNullBindingAndRendersTheAnswer) {
    api.response = Answer({AsnTag::OctetString, AsnOctetString{'L', 'i', 'n', 'u', 'x'}});
    SNMPBase base(api);
    ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
    std::wstring value;
    EXPECT_TRUE(base.Get(L"1.3.6.1.2.1.1.1.0", value));
    EXPECT_EQ(value, L"Linux");
    EXPECT_EQ(api.Operations(),
              (Operations{"Open", "StrToOid", "AllocateVarBind", "Request", "FreeVarBindList"}));
    EXPECT_EQ(api.Last("StrToOid").text, ".1.3.6.1.2.1.1.1.0");
    const auto& request = api.Last("Request");
    EXPECT_EQ(request.session, RecordingSnmpManagerApi::Handle(1));
    EXPECT_EQ(request.requestType, 0xA0);
    EXPECT_EQ(request.bindings, Answer({AsnTag::Null, {}}));
}

// The dot is prefixed without checking, so an OID that already begins with one reaches StrToOid
// with two.
TEST_F(SNMPBaseTest, TheDotIsPutInFrontWhateverTheOidBeginsWith) {
    SNMPBase base(api);
    ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
    std::wstring value;
    base.Get(L".1.3.6.1.2.1.1.1.0", value);
    EXPECT_EQ(api.Last("StrToOid").text, "..1.3.6.1.2.1.1.1.0");
}

// what names the case; arrange alters the API before Open; result, value and operations are what
// Get must return, leave and call.
struct GetCase {
    const char* what;
    std::function<void(RecordingSnmpManagerApi&)> arrange;
    bool result;
    std::wstring value;
    Operations operations;
};

void PrintTo(const GetCase& c, std::ostream* os) {
    *os << c.what;
}

// The full call sequence of a Get that reaches Request; the cases expect FreeVarBindList after
// Request even when Request fails or throws.
const Operations Exchange{"Open", "StrToOid", "AllocateVarBind", "Request", "FreeVarBindList"};

class SNMPBaseGetTest : public SNMPBaseTest, public testing::WithParamInterface<GetCase> {};

TEST_P(SNMPBaseGetTest, EachAnswerYieldsItsOutcome) {
    // A default answer of Integer 7, which arrange may replace.
    api.response = Answer({AsnTag::Integer, std::int32_t{7}});
    GetParam().arrange(api);
    SNMPBase base(api);
    ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
    std::wstring value = L"unchanged";
    EXPECT_EQ(base.Get(L"1.3.6.1.2.1.1.1.0", value), GetParam().result);
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(api.Operations(), GetParam().operations);
}

// A negative error status counts as success. NoSuchInstance succeeds with empty text. A failure
// before Request ends the sequence at that call. Any failure leaves the value unchanged, as does a
// binding whose last id is 5 instead of the requested OID's.
INSTANTIATE_TEST_SUITE_P(
    Answers, SNMPBaseGetTest,
    testing::Values(GetCase{"value", [](auto&) {}, true, L"7", Exchange},
                    GetCase{"negative error status counts as none",
                            [](auto& a) { a.errorStatus = -1; }, true, L"7", Exchange},
                    GetCase{"value rendered empty",
                            [](auto& a) {
                                a.response = Answer({AsnTag::NoSuchInstance, {}});
                            },
                            true, L"", Exchange},
                    GetCase{"oid refused",
                            [](auto& a) { a.strToOidSucceeds = false; },
                            false,
                            L"unchanged",
                            {"Open", "StrToOid"}},
                    GetCase{"no memory for the binding",
                            [](auto& a) { a.allocateSucceeds = false; },
                            false,
                            L"unchanged",
                            {"Open", "StrToOid", "AllocateVarBind"}},
                    GetCase{"no response", [](auto& a) { a.requestSucceeds = false; }, false,
                            L"unchanged", Exchange},
                    GetCase{"request throws", [](auto& a) { a.requestThrows = true; }, false,
                            L"unchanged", Exchange},
                    GetCase{"no such name", [](auto& a) { a.errorStatus = 2; }, false, L"unchanged",
                            Exchange},
                    GetCase{"response without binding", [](auto& a) { a.response = {}; }, false,
                            L"unchanged", Exchange},
                    GetCase{"binding names another OID",
                            [](auto& a) { a.response.list.front().name.ids.back() = 5; }, false,
                            L"unchanged", Exchange}));

// With no session, Close succeeds and calls nothing.
TEST_F(SNMPBaseTest, CloseWithoutSessionCallsNothing) {
    SNMPBase base(api);
    EXPECT_TRUE(base.Close());
    EXPECT_TRUE(api.calls.empty());
}

// The second Close finds no session, and the destructor has none to close, so only one Close
// reaches the API.
TEST_F(SNMPBaseTest, ClosedSessionIsNotClosedAgain) {
    {
        SNMPBase base(api);
        ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
        EXPECT_TRUE(base.Close());
        EXPECT_TRUE(base.Close());
    }
    EXPECT_EQ(api.Operations(), (Operations{"Open", "Close"}));
}

// closeFailures of 2 makes the first two Close calls fail. The session stays open and usable for
// Get, and the destructor tries again, making three Close calls on Handle(1).
TEST_F(SNMPBaseTest, FailedCloseKeepsTheSessionAndTheDestructorClosesAgain) {
    api.closeFailures = 2;
    api.response = Answer({AsnTag::Integer, std::int32_t{7}});
    {
        SNMPBase base(api);
        ASSERT_TRUE(base.Open(L"10.0.0.1", L"public", 200, 3));
        EXPECT_FALSE(base.Close());
        std::wstring value;
        EXPECT_TRUE(base.Get(L"1.3.6.1.2.1.1.1.0", value));
        EXPECT_FALSE(base.Close());
    }
    EXPECT_EQ(api.Count("Close"), 3u);
    EXPECT_EQ(api.Last("Close").session, RecordingSnmpManagerApi::Handle(1));
}

} // namespace

#include "snmp/SNMPBase.h"

#include "device/ParseIPAddress.h"
#include "snmp/FormatAsnValue.h"
#include "snmp/NetSnmpManagerApi.h"
#include "snmp/Utf8.h"

namespace {

// Releases a binding list through the manager on every way out of Get.
class VarBindListRelease {
public:
    VarBindListRelease(SnmpManagerApi& api, SnmpVarBindList& bindings)
        : m_api(api), m_bindings(bindings) {}
    VarBindListRelease(const VarBindListRelease&) = delete;
    VarBindListRelease& operator=(const VarBindListRelease&) = delete;
    ~VarBindListRelease() { m_api.FreeVarBindList(m_bindings); }

private:
    SnmpManagerApi& m_api;
    SnmpVarBindList& m_bindings;
};

} // namespace

SNMPBase::SNMPBase() : SNMPBase(NetSnmpManagerApi::Instance()) {}

SNMPBase::SNMPBase(SnmpManagerApi& api) : m_api(api) {}

SNMPBase::~SNMPBase() {
    if (m_session) {
        m_api.Close(m_session);
        m_session = nullptr;
    }
}

bool SNMPBase::Open(const std::wstring& address, const std::wstring& community,
                    std::int32_t timeout, std::int32_t retries) {
    try {
        const std::wstring& sentCommunity = community.empty() ? L"public" : community;
        if (m_session) {
            Close();
        }
        const std::string address8 = WideToUtf8(address);
        const std::string community8 = WideToUtf8(sentCommunity);
        if (community8.size() > MaxCommunityBytes || !ParseIPAddress(address8)) {
            return false;
        }
        m_session = m_api.Open(address8, community8, timeout, retries);
        return m_session != nullptr;
    } catch (...) {
        return false;
    }
}

bool SNMPBase::Get(const std::wstring& oid, std::wstring& value) {
    m_refusal = OidRefusal::None;
    if (!m_session) {
        return false;
    }
    try {
        AsnObjectIdentifier name;
        if (!m_api.StrToOid(WideToUtf8(L"." + oid), name, m_refusal)) {
            return false;
        }
        SnmpVarBindList bindings;
        if (!m_api.AllocateVarBind(bindings)) {
            return false;
        }
        const VarBindListRelease release(m_api, bindings);
        bindings.list.front().name = name;
        bindings.list.front().value = AsnAny{AsnTag::Null, {}};
        std::int32_t errorStatus = 0;
        std::int32_t errorIndex = 0;
        // A value named by another OID than the one asked for is not its value.
        if (!m_api.Request(m_session, SnmpManagerApi::GetRequest, bindings, errorStatus,
                           errorIndex) ||
            errorStatus > 0 || bindings.list.empty() || bindings.list.front().name != name) {
            return false;
        }
        value = FormatAsnValue(bindings.list.front().value);
        return true;
    } catch (...) {
        return false;
    }
}

bool SNMPBase::Close() {
    if (!m_session) {
        return true;
    }
    if (!m_api.Close(m_session)) {
        return false;
    }
    m_session = nullptr;
    return true;
}

#include "SNMPBase.h"

#include "FormatAsnValue.h"
#include "NetSnmpManagerApi.h"
#include "ParseIpv4Address.h"
#include "Utf8.h"

namespace {

// Longest address or community the manager takes, in UTF-8 bytes.
constexpr std::size_t MaxTextBytes = 255;

// Releases a binding list through the manager on every way out of Get.
class VarBindListRelease {
public:
    VarBindListRelease(SnmpManagerApi& api, SnmpVarBindList& bindings)
        : api(api), bindings(bindings) {}
    VarBindListRelease(const VarBindListRelease&) = delete;
    VarBindListRelease& operator=(const VarBindListRelease&) = delete;
    ~VarBindListRelease() { api.FreeVarBindList(bindings); }

private:
    SnmpManagerApi& api;
    SnmpVarBindList& bindings;
};

} // namespace

SNMPBase::SNMPBase() : SNMPBase(NetSnmpManagerApi::Instance()) {}

SNMPBase::SNMPBase(SnmpManagerApi& api) : api(api) {}

SNMPBase::~SNMPBase() {
    if (session) {
        api.Close(session);
        session = nullptr;
    }
}

bool SNMPBase::Open(const std::wstring& address, const std::wstring& community,
                    std::int32_t timeout, std::int32_t retries) {
    try {
        const std::wstring& sentCommunity = community.empty() ? L"public" : community;
        if (session) {
            Close();
        }
        this->address = address;
        const std::string address8 = WideToUtf8(address);
        const std::string community8 = WideToUtf8(sentCommunity);
        if (address8.size() > MaxTextBytes || community8.size() > MaxTextBytes ||
            !ParseIpv4Address(address8)) {
            return false;
        }
        session = api.Open(address8, community8, timeout, retries);
        return session != nullptr;
    } catch (...) {
        return false;
    }
}

bool SNMPBase::Get(const std::wstring& oid, std::wstring& value) {
    if (!session) {
        return false;
    }
    try {
        AsnObjectIdentifier name;
        if (!api.StrToOid(WideToUtf8(L"." + oid), name)) {
            return false;
        }
        SnmpVarBindList bindings;
        if (!api.AllocateVarBind(bindings)) {
            return false;
        }
        const VarBindListRelease release(api, bindings);
        bindings.list.front().name = name;
        bindings.list.front().value = AsnAny{AsnTag::Null, {}};
        std::int32_t errorStatus = 0;
        std::int32_t errorIndex = 0;
        // A value named by another OID than the one asked for is not its value.
        if (!api.Request(session, SnmpManagerApi::GetRequest, bindings, errorStatus, errorIndex) ||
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
    if (!session) {
        return true;
    }
    if (!api.Close(session)) {
        return false;
    }
    session = nullptr;
    return true;
}

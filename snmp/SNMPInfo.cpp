#include "snmp/SNMPInfo.h"

namespace {

constexpr wchar_t SysDescrOid[] = L"1.3.6.1.2.1.1.1.0";
constexpr std::int32_t TimeoutMs = 200;
constexpr std::int32_t Retries = 3;

} // namespace

SNMPInfo::SNMPInfo() = default;

SNMPInfo::SNMPInfo(SnmpManagerApi& api) : SNMPBase(api) {}

void SNMPInfo::GetSysDescr(const std::wstring& address, const std::wstring& community,
                           std::wstring& value) {
    GetOIDValue(address, community, SysDescrOid, value);
}

void SNMPInfo::GetOIDValue(const std::wstring& address, const std::wstring& community,
                           const std::wstring& oid, std::wstring& value) {
    SNMPBase query(ManagerApi());
    query.Open(address, community, TimeoutMs, Retries);
    query.Get(oid, value);
    query.Close();
    KeepRefusal(query.Refusal());
}

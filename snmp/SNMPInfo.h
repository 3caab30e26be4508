#pragma once

#include "snmp/SNMPBase.h"

#include <string>

// The two device requests of the dialogs. Each opens a session of its own for
// one GET and closes it again; value is left unchanged when nothing was obtained, and
// Refusal says afterwards whether that was because the OID text was refused.
class SNMPInfo : public SNMPBase {
public:
    SNMPInfo();
    explicit SNMPInfo(SnmpManagerApi& api);

    void GetSysDescr(const std::wstring& address, const std::wstring& community,
                     std::wstring& value);
    void GetOIDValue(const std::wstring& address, const std::wstring& community,
                     const std::wstring& oid, std::wstring& value);
};

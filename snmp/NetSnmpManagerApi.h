#pragma once

#include "SnmpManagerApi.h"

// The manager operations on Net-SNMP: SNMPv2c over UDP port 161, one
// single-session handle per Open. The library is set up on first use, reading
// no MIB or configuration files and writing nothing to the terminal or disk.
class NetSnmpManagerApi : public SnmpManagerApi {
public:
    static NetSnmpManagerApi& Instance();

    Session Open(const std::string& address, const std::string& community, std::int32_t timeoutMs,
                 std::int32_t retries) override;
    bool StrToOid(const std::string& text, AsnObjectIdentifier& oid) override;
    bool AllocateVarBind(SnmpVarBindList& bindings) override;
    bool Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                 std::int32_t& errorStatus, std::int32_t& errorIndex) override;
    void FreeVarBindList(SnmpVarBindList& bindings) noexcept override;
    bool Close(Session session) noexcept override;
    std::string MissingLibrary() const override;
};

#pragma once

#include "SnmpManagerApi.h"

#include <optional>
#include <string>
#include <vector>

// The manager operations on Net-SNMP: SNMPv2c over UDP port 161, one
// single-session handle per Open. The library is set up on first use, reading
// no MIB or configuration files and writing nothing to the terminal or disk.
// An OID given by name is resolved through Net-SNMP's MIB parser: the first
// one reads every MIB module of the MIB folders, once; a numeric OID reads none.
class NetSnmpManagerApi : public SnmpManagerApi {
public:
    static NetSnmpManagerApi& Instance();

    Session Open(const std::string& address, const std::string& community, std::int32_t timeoutMs,
                 std::int32_t retries) override;
    bool StrToOid(const std::string& text, AsnObjectIdentifier& oid, OidRefusal& refusal) override;
    bool AllocateVarBind(SnmpVarBindList& bindings) override;
    bool Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                 std::int32_t& errorStatus, std::int32_t& errorIndex) override;
    void FreeVarBindList(SnmpVarBindList& bindings) noexcept override;
    bool Close(Session session) noexcept override;
    std::string MissingLibrary() const override;
    // The user's ~/.snmp/mibs, then Net-SNMP's folders as Debian lays them out, until set.
    std::vector<std::string> MibFolders() override;

    // The folders whose modules resolve names from the next OID by name on, in MibFolders'
    // order. Modules read from the folders before are dropped.
    void SetMibFolders(std::vector<std::string> folders);

private:
    NetSnmpManagerApi() = default;

    bool LoadMibModules();

    // Empty until set: the default folders are looked up only when a name needs them.
    std::optional<std::vector<std::string>> m_mibFolders;
    bool m_mibModulesLoaded = false;
};

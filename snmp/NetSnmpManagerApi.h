#pragma once

#include "snmp/MibModuleFiles.h"
#include "snmp/SnmpManagerApi.h"

#include <optional>
#include <string>
#include <vector>

// The manager operations on Net-SNMP: SNMPv2c over UDP port 161, one single-session handle per
// Open. The library is set up on first use, reading no MIB, configuration or certificate files
// and writing nothing to the terminal or disk. An OID given by name is resolved through
// Net-SNMP's MIB parser: the first one reads every MIB module of the MIB folders; a name that no
// module resolves has them read again once when the folders hold other files than they did; a
// numeric OID reads none.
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
    // DefaultMibFolders of the user's home, until set.
    std::vector<std::string> MibFolders() override;

    // The folders whose modules resolve names from the next OID by name on, in MibFolders'
    // order. Modules read from the folders before are dropped.
    void SetMibFolders(std::vector<std::string> folders);

private:
    NetSnmpManagerApi() = default;

    MibModuleFiles ScanMibFolders();
    void ReadMibModules(MibModuleFiles files);

    // Empty until set or needed: the home is looked up only when a name needs the folders.
    std::optional<std::vector<std::string>> m_mibFolders;
    // The files the modules were read from; none while no module was read.
    std::optional<MibModuleFiles> m_modulesRead;
};

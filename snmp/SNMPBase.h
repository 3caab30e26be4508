#pragma once

#include "snmp/SnmpManagerApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One SNMP manager session with one agent: open, GET single OIDs as text, close.
class SNMPBase {
public:
    SNMPBase();
    explicit SNMPBase(SnmpManagerApi& api);
    SNMPBase(const SNMPBase&) = delete;
    SNMPBase& operator=(const SNMPBase&) = delete;
    virtual ~SNMPBase();

    // The longest community a session carries, in UTF-8 bytes.
    static constexpr std::size_t MaxCommunityBytes = 255;

    // An empty community stands for "public". False when no session is open
    // afterwards, and for an address that is not dotted IPv4 or a community longer
    // than MaxCommunityBytes.
    bool Open(const std::wstring& address, const std::wstring& community, std::int32_t timeout,
              std::int32_t retries);
    // The OID is dotted decimal or by name (ParseOidPath), without a leading "."; a name is
    // resolved through the MIB modules, read on the first. value is left unchanged
    // unless the agent answered without error and named the OID asked for.
    bool Get(const std::wstring& oid, std::wstring& value);
    // Why the last Get sent nothing for its OID text; None when the text was converted, or
    // when no Get has reached the converter.
    OidRefusal Refusal() const { return m_refusal; }
    // False only when an open session could not be ended; it then stays open.
    bool Close();
    // The soname of the SNMP library when it cannot be loaded, empty when it can.
    std::string MissingLibrary() const { return m_api.MissingLibrary(); }
    // The folders whose MIB modules resolve names, first the one whose copy of a module stands
    // for the others'.
    std::vector<std::string> MibFolders() const { return m_api.MibFolders(); }

protected:
    SnmpManagerApi& ManagerApi() const { return m_api; }
    void KeepRefusal(OidRefusal refusal) { m_refusal = refusal; }

private:
    SnmpManagerApi& m_api;
    SnmpManagerApi::Session m_session = nullptr;
    OidRefusal m_refusal = OidRefusal::None;
};

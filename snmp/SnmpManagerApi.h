#pragma once

#include "snmp/AsnObjectIdentifier.h"
#include "snmp/SnmpVarBindList.h"

#include <cstdint>
#include <string>
#include <vector>

// Why an OID text gave no OID, so that no request was sent for it.
enum class OidRefusal {
    // None was refused: the text was converted, or the conversion failed for another reason
    // (the SNMP library cannot be loaded).
    None,
    // Neither numbers nor names: a blank outside quotes, an empty part, a stray colon.
    NotAnOid,
    // Names that no MIB module of the folders defines, or an index that their table does not take.
    UnknownName,
};

// The manager operations SNMPBase relies on (open, OID text to OID, allocate a binding, request,
// free a binding list, close), and beside them what tells the dialogs why nothing was sent: the
// SNMP library that cannot be loaded, the folders whose modules resolve names. Texts are UTF-8.
// A session is an opaque handle, null when none could be set up.
class SnmpManagerApi {
public:
    using Session = void*;

    static constexpr std::uint8_t GetRequest = 0xA0;

    virtual ~SnmpManagerApi() = default;

    // A session to the agent at a dotted IPv4 address, UDP port 161.
    virtual Session Open(const std::string& address, const std::string& community,
                         std::int32_t timeoutMs, std::int32_t retries) = 0;
    // False when the text is not an OID; refusal then says why, and is None after a conversion.
    virtual bool StrToOid(const std::string& text, AsnObjectIdentifier& oid,
                          OidRefusal& refusal) = 0;
    // Appends one empty binding to the list; false when there is no memory for it.
    virtual bool AllocateVarBind(SnmpVarBindList& bindings) = 0;
    // True when a response arrived: the bindings are then the response's and the
    // error status and index are set. False leaves the bindings as they were.
    virtual bool Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                         std::int32_t& errorStatus, std::int32_t& errorIndex) = 0;
    virtual void FreeVarBindList(SnmpVarBindList& bindings) noexcept = 0;
    // False when the session could not be ended. Never throws: SNMPBase's destructor calls it.
    virtual bool Close(Session session) noexcept = 0;
    // The soname of the SNMP library when it cannot be loaded, empty when it can: what tells
    // a missing library from a device that does not answer.
    virtual std::string MissingLibrary() const = 0;
    // The folders whose MIB modules resolve names: first the one whose copy of a module stands
    // for the others'.
    virtual std::vector<std::string> MibFolders() = 0;
};

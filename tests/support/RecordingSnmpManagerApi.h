#pragma once

#include "snmp/SnmpManagerApi.h"

#include <optional>
#include <string>
#include <vector>

// Stands in for the SNMP stack: records every call with what it was given and
// answers as the test sets it up.
class RecordingSnmpManagerApi : public SnmpManagerApi {
public:
    struct Call {
        std::string operation;
        std::string text;      // Open: address, StrToOid: the OID text
        std::string community; // Open
        std::int32_t timeoutMs = 0;
        std::int32_t retries = 0;
        Session session = nullptr;
        std::uint8_t requestType = 0;
        SnmpVarBindList bindings; // Request: as passed in
    };

    // Answers.
    bool openSucceeds = true;
    bool strToOidSucceeds = true;
    OidRefusal strToOidRefusal = OidRefusal::NotAnOid; // what a StrToOid that fails says
    bool allocateSucceeds = true;
    bool requestSucceeds = true;
    bool requestThrows = false;
    bool openThrows = false;
    std::int32_t errorStatus = 0;
    SnmpVarBindList response;
    int closeFailures = 0;               // how many Close calls fail before one succeeds
    std::string missingLibrary;          // what MissingLibrary reports
    std::vector<std::string> mibFolders; // what MibFolders reports

    std::vector<Call> calls;

    std::vector<std::string> Operations() const;
    std::size_t Count(const std::string& operation) const;
    const Call& Last(const std::string& operation) const;
    // A handle Open hands out; each Open gives the next one, as many as are asked for.
    static Session Handle(int n);

    Session Open(const std::string& address, const std::string& community, std::int32_t timeoutMs,
                 std::int32_t retries) override;
    bool StrToOid(const std::string& text, AsnObjectIdentifier& oid, OidRefusal& refusal) override;
    bool AllocateVarBind(SnmpVarBindList& bindings) override;
    bool Request(Session session, std::uint8_t requestType, SnmpVarBindList& bindings,
                 std::int32_t& errorStatus, std::int32_t& errorIndex) override;
    void FreeVarBindList(SnmpVarBindList& bindings) noexcept override;
    bool Close(Session session) noexcept override;
    std::string MissingLibrary() const override { return missingLibrary; }
    std::vector<std::string> MibFolders() override { return mibFolders; }

    static const AsnObjectIdentifier ConvertedOid;

private:
    Call& Record(std::string operation);

    int opened = 0;
};

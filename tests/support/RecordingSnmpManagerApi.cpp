#include "tests/support/RecordingSnmpManagerApi.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <stdexcept>

const AsnObjectIdentifier RecordingSnmpManagerApi::ConvertedOid{{1, 3, 6, 1, 2, 1, 1, 1, 0}};

std::vector<std::string> RecordingSnmpManagerApi::Operations() const {
    std::vector<std::string> operations;
    for (const Call& call : calls) {
        operations.push_back(call.operation);
    }
    return operations;
}

std::size_t RecordingSnmpManagerApi::Count(const std::string& operation) const {
    return static_cast<std::size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const Call& call) { return call.operation == operation; }));
}

const RecordingSnmpManagerApi::Call&
RecordingSnmpManagerApi::Last(const std::string& operation) const {
    const auto found = std::find_if(calls.rbegin(), calls.rend(),
                                    [&](const Call& call) { return call.operation == operation; });
    if (found == calls.rend()) {
        throw std::logic_error("no call of " + operation);
    }
    return *found;
}

RecordingSnmpManagerApi::Call& RecordingSnmpManagerApi::Record(std::string operation) {
    calls.emplace_back().operation = std::move(operation);
    return calls.back();
}

SnmpManagerApi::Session RecordingSnmpManagerApi::Handle(int n) {
    // Handles are only compared, never followed, so any distinct non-null value serves.
    return reinterpret_cast<Session>(static_cast<std::uintptr_t>(n));
}

SnmpManagerApi::Session RecordingSnmpManagerApi::Open(const std::string& address,
                                                      const std::string& community,
                                                      std::int32_t timeoutMs,
                                                      std::int32_t retries) {
    Call& call = Record("Open");
    call.text = address;
    call.community = community;
    call.timeoutMs = timeoutMs;
    call.retries = retries;
    if (openThrows) {
        throw std::bad_alloc();
    }
    return openSucceeds ? Handle(++opened) : nullptr;
}

bool RecordingSnmpManagerApi::StrToOid(const std::string& text, AsnObjectIdentifier& oid,
                                       OidRefusal& refusal) {
    Record("StrToOid").text = text;
    if (strToOidSucceeds) {
        oid = ConvertedOid;
    }
    refusal = strToOidSucceeds ? OidRefusal::None : strToOidRefusal;
    return strToOidSucceeds;
}

bool RecordingSnmpManagerApi::AllocateVarBind(SnmpVarBindList& bindings) {
    Record("AllocateVarBind");
    if (allocateSucceeds) {
        bindings.list.emplace_back();
    }
    return allocateSucceeds;
}

bool RecordingSnmpManagerApi::Request(Session session, std::uint8_t requestType,
                                      SnmpVarBindList& bindings, std::int32_t& status,
                                      std::int32_t& errorIndex) {
    Call& call = Record("Request");
    call.session = session;
    call.requestType = requestType;
    call.bindings = bindings;
    if (requestThrows) {
        throw std::bad_alloc();
    }
    if (!requestSucceeds) {
        return false;
    }
    bindings = response;
    status = errorStatus;
    errorIndex = errorStatus > 0 ? 1 : 0;
    return true;
}

void RecordingSnmpManagerApi::FreeVarBindList(SnmpVarBindList& bindings) noexcept {
    Record("FreeVarBindList");
    bindings.list.clear();
}

bool RecordingSnmpManagerApi::Close(Session session) noexcept {
    Record("Close").session = session;
    if (closeFailures > 0) {
        --closeFailures;
        return false;
    }
    return true;
}

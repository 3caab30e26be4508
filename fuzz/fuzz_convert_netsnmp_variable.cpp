#include "snmp/FormatAsnValue.h"
#include "snmp/NetSnmpConversion.h"

#include <net-snmp/net-snmp-config.h>

#include <net-snmp/net-snmp-includes.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};

// The numbers the parser unwraps from an Opaque.
bool IsUnwrappedNumber(u_char type) {
    switch (type) {
    case ASN_OPAQUE_COUNTER64:
    case ASN_OPAQUE_FLOAT:
    case ASN_OPAQUE_DOUBLE:
    case ASN_OPAQUE_I64:
    case ASN_OPAQUE_U64:
        return true;
    default:
        return false;
    }
}

void Check(const netsnmp_variable_list& variable) {
    const SnmpVarBind binding = ConvertNetSnmpVariable(variable);
    if (binding.value.asnType != variable.type ||
        binding.name.ids.size() != (variable.name ? variable.name_length : 0)) {
        std::abort();
    }
    if (const auto* octets = std::get_if<AsnOctetString>(&binding.value.content);
        octets && octets->size() != variable.val_len) {
        std::abort();
    }
    const std::wstring text = FormatAsnValue(binding.value);
    // Such a number, once it has a content, always has a text.
    if (IsUnwrappedNumber(variable.type) &&
        !std::holds_alternative<std::monostate>(binding.value.content) && text.empty()) {
        std::abort();
    }
}

// A variable as the stack could hold it: any type, any name, and a value of any
// length in a heap block of exactly that length, so a read past val_len shows.
void RawVariable(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return;
    }
    const std::uint8_t type = data[0];
    const std::size_t nameLength = data[1] % (MAX_OID_LEN + 1);
    data += 2;
    size -= 2;
    const std::size_t nameBytes = nameLength * sizeof(oid);
    if (size < nameBytes) {
        return;
    }
    std::unique_ptr<oid, Free> name(static_cast<oid*>(std::malloc(nameBytes ? nameBytes : 1)));
    std::memcpy(name.get(), data, nameBytes);
    data += nameBytes;
    size -= nameBytes;
    std::unique_ptr<u_char, Free> value(static_cast<u_char*>(std::malloc(size ? size : 1)));
    std::memcpy(value.get(), data, size);

    netsnmp_variable_list variable{};
    variable.type = type;
    variable.name = nameLength ? name.get() : nullptr;
    variable.name_length = nameLength;
    variable.val.string = size ? value.get() : nullptr;
    variable.val_len = size;
    Check(variable);
}

// A response PDU decoded by the stack itself, as a device's datagram would be.
void ParsedResponse(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<u_char, Free> copy(static_cast<u_char*>(std::malloc(size ? size : 1)));
    std::memcpy(copy.get(), data, size);
    netsnmp_pdu* pdu = static_cast<netsnmp_pdu*>(std::calloc(1, sizeof(netsnmp_pdu)));
    if (!pdu) {
        return;
    }
    pdu->version = SNMP_VERSION_2c;
    std::size_t length = size;
    if (snmp_pdu_parse(pdu, copy.get(), &length) == 0) {
        for (const netsnmp_variable_list* v = pdu->variables; v; v = v->next_variable) {
            Check(*v);
        }
    }
    snmp_free_pdu(pdu);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The parser reports bad datagrams through the log; keep the fuzzer's output clean.
    netsnmp_register_loghandler(NETSNMP_LOGHANDLER_NONE, LOG_DEBUG);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    if (data[0] & 1) {
        ParsedResponse(data + 1, size - 1);
    } else {
        RawVariable(data + 1, size - 1);
    }
    return 0;
}

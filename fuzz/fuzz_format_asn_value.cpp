#include "snmp/FormatAsnValue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <variant>

namespace {

template <typename Number> Number Read(const std::uint8_t* data, std::size_t size) {
    Number number{};
    std::memcpy(&number, data, size < sizeof number ? size : sizeof number);
    return number;
}

// The first byte is the tag, the second picks the content's kind (a content that
// does not fit the tag included), the rest is the content.
AsnAny Value(const std::uint8_t* data, std::size_t size) {
    AsnAny value;
    value.asnType = data[0];
    const std::uint8_t kind = data[1] % 9;
    data += 2;
    size -= 2;
    switch (kind) {
    case 1:
        value.content = Read<std::int32_t>(data, size);
        break;
    case 2:
        value.content = Read<std::uint32_t>(data, size);
        break;
    case 3:
        value.content = Read<std::uint64_t>(data, size);
        break;
    case 4:
        value.content = AsnOctetString(data, data + size);
        break;
    case 5: {
        AsnObjectIdentifier oid;
        for (std::size_t i = 0; i + 4 <= size; i += 4) {
            oid.ids.push_back(Read<std::uint32_t>(data + i, 4));
        }
        value.content = oid;
        break;
    }
    case 6:
        value.content = Read<std::int64_t>(data, size);
        break;
    case 7:
        value.content = Read<float>(data, size);
        break;
    case 8:
        value.content = Read<double>(data, size);
        break;
    default:
        break;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const AsnAny value = Value(data, size);
    const std::wstring text = FormatAsnValue(value);
    // A non-empty string value always shows, as text or as hexadecimal bytes.
    const auto* octets = std::get_if<AsnOctetString>(&value.content);
    if ((value.asnType == AsnTag::OctetString || value.asnType == AsnTag::Opaque ||
         value.asnType == AsnTag::NsapAddress) &&
        octets && !octets->empty() && text.empty()) {
        std::abort();
    }
    // So does every number unwrapped from an Opaque that holds its own kind of content.
    const bool unwrappedNumber =
        (value.asnType == AsnTag::OpaqueFloat && std::holds_alternative<float>(value.content)) ||
        (value.asnType == AsnTag::OpaqueDouble && std::holds_alternative<double>(value.content)) ||
        (value.asnType == AsnTag::OpaqueInt64 &&
         std::holds_alternative<std::int64_t>(value.content)) ||
        ((value.asnType == AsnTag::OpaqueUInt64 || value.asnType == AsnTag::OpaqueCounter64) &&
         std::holds_alternative<std::uint64_t>(value.content));
    if (unwrappedNumber && text.empty()) {
        std::abort();
    }
    return 0;
}

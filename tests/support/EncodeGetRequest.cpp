#include "tests/support/EncodeGetRequest.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Tlv(std::uint8_t tag, const Bytes& content) {
    Bytes out{tag};
    const std::size_t length = content.size();
    if (length < 0x80) {
        out.push_back(static_cast<std::uint8_t>(length));
    } else {
        Bytes digits;
        for (std::size_t n = length; n; n >>= 8) {
            digits.insert(digits.begin(), static_cast<std::uint8_t>(n & 0xFF));
        }
        out.push_back(static_cast<std::uint8_t>(0x80 | digits.size()));
        out.insert(out.end(), digits.begin(), digits.end());
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

Bytes Integer(std::int32_t value) {
    Bytes content;
    auto v = static_cast<std::int64_t>(value);
    do {
        content.insert(content.begin(), static_cast<std::uint8_t>(v & 0xFF));
        v >>= 8;
    } while (!((v == 0 && !(content.front() & 0x80)) || (v == -1 && (content.front() & 0x80))));
    return Tlv(0x02, content);
}

void AppendBase128(Bytes& out, std::uint64_t id) {
    Bytes digits{static_cast<std::uint8_t>(id & 0x7F)};
    for (id >>= 7; id; id >>= 7) {
        digits.insert(digits.begin(), static_cast<std::uint8_t>(0x80 | (id & 0x7F)));
    }
    out.insert(out.end(), digits.begin(), digits.end());
}

Bytes ObjectIdentifier(const std::vector<std::uint32_t>& oid) {
    Bytes content;
    if (oid.size() >= 2) {
        AppendBase128(content, std::uint64_t{oid[0]} * 40 + oid[1]);
        for (std::size_t i = 2; i < oid.size(); ++i) {
            AppendBase128(content, oid[i]);
        }
    }
    return Tlv(0x06, content);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> EncodeGetRequest(std::string_view community,
                                           const std::vector<std::uint32_t>& oid,
                                           std::int32_t requestId) {
    const Bytes binding = Tlv(0x30, Concat({ObjectIdentifier(oid), Tlv(0x05, {})}));
    const Bytes pdu =
        Tlv(0xA0, Concat({Integer(requestId), Integer(0), Integer(0), Tlv(0x30, binding)}));
    const Bytes communityBytes(community.begin(), community.end());
    return Tlv(0x30, Concat({Integer(1), Tlv(0x04, communityBytes), pdu}));
}

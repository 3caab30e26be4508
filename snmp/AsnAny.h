#pragma once

#include "snmp/AsnObjectIdentifier.h"

#include <cstdint>
#include <variant>
#include <vector>

// The BER tag bytes of the SNMP types.
namespace AsnTag {
inline constexpr std::uint8_t Integer = 0x02;
inline constexpr std::uint8_t Bits = 0x03;
inline constexpr std::uint8_t OctetString = 0x04;
inline constexpr std::uint8_t Null = 0x05;
inline constexpr std::uint8_t ObjectIdentifier = 0x06;
inline constexpr std::uint8_t Sequence = 0x30;
inline constexpr std::uint8_t IpAddress = 0x40;
inline constexpr std::uint8_t Counter32 = 0x41;
inline constexpr std::uint8_t Gauge32 = 0x42;
inline constexpr std::uint8_t TimeTicks = 0x43;
inline constexpr std::uint8_t Opaque = 0x44;
inline constexpr std::uint8_t NsapAddress = 0x45;
inline constexpr std::uint8_t Counter64 = 0x46;
inline constexpr std::uint8_t Unsigned32 = 0x47;
// Numbers an agent wraps in an Opaque, as the Net-SNMP parser hands them back unwrapped.
inline constexpr std::uint8_t OpaqueCounter64 = 0x76;
inline constexpr std::uint8_t OpaqueFloat = 0x78;
inline constexpr std::uint8_t OpaqueDouble = 0x79;
inline constexpr std::uint8_t OpaqueInt64 = 0x7A;
inline constexpr std::uint8_t OpaqueUInt64 = 0x7B;
inline constexpr std::uint8_t NoSuchObject = 0x80;
inline constexpr std::uint8_t NoSuchInstance = 0x81;
inline constexpr std::uint8_t EndOfMibView = 0x82;
} // namespace AsnTag

using AsnOctetString = std::vector<std::uint8_t>;

// One SNMP value: its type tag and the content of that type. INTEGER holds an
// int32_t; Counter32, Gauge32, TimeTicks and Unsigned32 a uint32_t; Counter64 and
// the opaque Counter64 and UInt64 a uint64_t; the opaque Int64 an int64_t, Float a
// float and Double a double; OCTET STRING, IpAddress, Opaque, NsapAddress and BITS
// an AsnOctetString; OBJECT IDENTIFIER an AsnObjectIdentifier; NULL, SEQUENCE and
// the exceptions nothing.
// A content that does not fit its tag renders as no value.
struct AsnAny {
    using Content = std::variant<std::monostate, std::int32_t, std::uint32_t, std::int64_t,
                                 std::uint64_t, float, double, AsnOctetString, AsnObjectIdentifier>;

    std::uint8_t asnType = AsnTag::Null;
    Content content;

    friend bool operator==(const AsnAny&, const AsnAny&) = default;
};

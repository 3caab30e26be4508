#pragma once

#include <cstdint>
#include <vector>

// An SNMP object identifier: its sub-identifiers, leftmost first.
struct AsnObjectIdentifier {
    std::vector<std::uint32_t> ids;

    friend bool operator==(const AsnObjectIdentifier&, const AsnObjectIdentifier&) = default;
};

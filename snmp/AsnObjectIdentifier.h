#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An SNMP object identifier: its sub-identifiers, leftmost first.
struct AsnObjectIdentifier {
    // Fewer do not encode; more do not fit the stack or the agents.
    static constexpr std::size_t MinIds = 2;
    static constexpr std::size_t MaxIds = 128;

    std::vector<std::uint32_t> ids;

    friend bool operator==(const AsnObjectIdentifier&, const AsnObjectIdentifier&) = default;
};

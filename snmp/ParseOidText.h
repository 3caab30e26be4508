#pragma once

#include "AsnObjectIdentifier.h"

#include <optional>
#include <string_view>

// The OID texts the manager accepts: "." or "..", then 2 to 128 dotted decimal
// sub-identifiers, each 0 to 4294967295. Nothing for any other text, so only
// plain numbers ever reach the SNMP stack.
std::optional<AsnObjectIdentifier> ParseOidText(std::string_view text);

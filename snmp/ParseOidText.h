#pragma once

#include "snmp/AsnObjectIdentifier.h"

#include <optional>
#include <string_view>

// The numeric OID texts the manager takes: "." or "..", then 2 to 128 dotted decimal
// sub-identifiers, each 0 to 4294967295, white space around them left out as ParseOidPath does.
// Nothing for any other text, names included: those need the MIB modules.
std::optional<AsnObjectIdentifier> ParseOidText(std::string_view text);

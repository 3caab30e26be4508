#include "snmp/ParseOidText.h"

#include "snmp/ParseOidPath.h"

std::optional<AsnObjectIdentifier> ParseOidText(std::string_view text) {
    const auto path = ParseOidPath(text);
    if (!path || path->NeedsModules()) {
        return std::nullopt;
    }
    AsnObjectIdentifier oid;
    for (const OidPath::Step& step : path->steps) {
        oid.ids.push_back(std::get<std::uint32_t>(step));
    }
    if (oid.ids.size() < AsnObjectIdentifier::MinIds) {
        return std::nullopt;
    }
    return oid;
}

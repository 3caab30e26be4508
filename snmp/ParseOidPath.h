#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An OID as text names it, before any MIB module is looked at: an optional module, then steps
// from the root or from the first name down, each a name or a sub-identifier.
struct OidPath {
    using Step = std::variant<std::string, std::uint32_t>;

    // Empty when the first name may be of any module.
    std::string module;
    std::vector<Step> steps;

    // Only a path with a name needs the MIB modules.
    bool Named() const;

    friend bool operator==(const OidPath&, const OidPath&) = default;
};

// "." or "..", then an optional module name and "::", then 1 to 128 steps joined by ".": names
// (a letter, then letters, digits and hyphens; the module's name too) and sub-identifiers
// (decimal, 0 to 4294967295). After a module comes a name. Nothing for any other text: blanks,
// empty steps, a third leading dot, a second "::", so no other text reaches the MIB parser.
std::optional<OidPath> ParseOidPath(std::string_view text);

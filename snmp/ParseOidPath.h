#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// An OID as text names it, before any MIB module is looked at: an optional module, then steps
// from the root or from the first name down, each a name, a sub-identifier or a quoted index.
struct OidPath {
    // An index given as text, its characters the sub-identifiers: in double quotes a string of
    // its own length, in single quotes an IMPLIED or fixed-length one (the table's INDEX clause
    // tells them apart), as snmpwalk prints them.
    struct Quoted {
        char quote = '"';
        std::string text;

        friend bool operator==(const Quoted&, const Quoted&) = default;
    };
    using Step = std::variant<std::string, std::uint32_t, Quoted>;

    // Empty when the first name may be of any module.
    std::string module;
    std::vector<Step> steps;

    // Only a path of numbers alone is an OID without the MIB modules.
    bool NeedsModules() const;
    // The steps as Net-SNMP's parser reads them: joined by ".", each sub-identifier in decimal
    // without leading zeros (the parser takes "010" for octal), each quoted index as given.
    std::string StepsText() const;

    friend bool operator==(const OidPath&, const OidPath&) = default;
};

// "." or "..", then an optional module name and "::", then steps joined by ".": names (a
// letter, then letters, digits and hyphens; the module's name too), sub-identifiers (decimal, 0
// to 4294967295) and, after the first step, indexes in double or single quotes (printable ASCII
// but that quote, blanks included). After a module comes a name. At most 128 steps, a quoted
// index counting one for each of its characters. White space (blanks, tabs, line breaks) after
// the first dot and at the end is no part of the OID, as in a line pasted from a terminal.
// Nothing for any other text: blanks inside, empty steps, a third leading dot, a second "::", a
// quote left open, so no other text reaches the MIB parser.
std::optional<OidPath> ParseOidPath(std::string_view text);

#include "snmp/ParseOidPath.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether Net-SNMP's parser reads the text as the steps they were meant as: names, decimal
// sub-identifiers without a leading zero (it reads "010" as octal and "0x10" as hexadecimal) and
// quoted indexes of printable characters that close before a dot or the end (it reads past the
// end of the text after an open one), with room for no more than the 128 sub-identifiers of an
// OID.
bool ReadsAsMeant(std::string_view text) {
    std::size_t weight = 0;
    for (;;) {
        std::size_t end = 0;
        if (!text.empty() && (text.front() == '"' || text.front() == '\'')) {
            end = text.find(text.front(), 1);
            if (end == std::string_view::npos ||
                !std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(end),
                             [](char c) { return c >= ' ' && c <= '~'; })) {
                return false;
            }
            weight += std::max<std::size_t>(end - 1, 1);
            ++end;
        } else {
            end = std::min(text.find('.'), text.size());
            const std::string_view word = text.substr(0, end);
            const bool number = !word.empty() && std::all_of(word.begin(), word.end(), IsDigit) &&
                                (word == "0" || word.front() != '0');
            const bool name = !word.empty() && IsLetter(word.front()) &&
                              std::all_of(word.begin(), word.end(), [](char c) {
                                  return IsLetter(c) || IsDigit(c) || c == '-';
                              });
            if (!number && !name) {
                return false;
            }
            ++weight;
        }
        if (end == text.size()) {
            return weight <= 128;
        }
        if (text[end] != '.') {
            return false;
        }
        text.remove_prefix(end + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = ParseOidPath(text);
    if (!path) {
        return 0;
    }
    const std::string steps = path->StepsText();
    // What the MIB parser is handed is what was read, and nothing it would read otherwise.
    const std::string module = path->module.empty() ? "" : path->module + "::";
    if (!ReadsAsMeant(steps) || ParseOidPath("." + module + steps) != path) {
        std::abort();
    }
    // White space around the OID, as a paste brings it, changes nothing.
    if (ParseOidPath(". \r\n" + std::string(text.substr(1)) + "\t\n") != path) {
        std::abort();
    }
    return 0;
}

#include "device/ParseIPAddress.h"

namespace {

constexpr std::size_t FieldDigits = 3;
constexpr unsigned FieldMax = 255;
constexpr std::string_view Blanks = " \t\n\v\f\r";

// One to maxDigits ASCII digits, no sign, of a value up to max.
std::optional<unsigned> Number(std::string_view text, std::size_t maxDigits, unsigned max) {
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    unsigned value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > max)
        return std::nullopt;
    return value;
}

// The number after the first separator of text, checked; text keeps what stands before it.
bool CutSuffix(std::string_view& text, char separator, std::size_t maxDigits, unsigned max) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return true;
    if (!Number(text.substr(at + 1), maxDigits, max))
        return false;
    text = text.substr(0, at);
    return true;
}

} // namespace

std::optional<IPAddressFields> ParseIPAddress(std::string_view text) {
    IPAddressFields address{};
    for (std::size_t field = 0; field < address.size(); ++field) {
        const bool last = field + 1 == address.size();
        const std::size_t end = last ? text.size() : text.find('.');
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::optional<unsigned> value = Number(text.substr(0, end), FieldDigits, FieldMax);
        if (!value)
            return std::nullopt;
        address[field] = static_cast<std::uint8_t>(*value);
        text.remove_prefix(last ? end : end + 1);
    }
    return address;
}

std::optional<IPAddressFields> ParseCopiedIPAddress(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
    constexpr std::size_t PrefixDigits = 2;
    constexpr unsigned PrefixMax = 32;
    constexpr std::size_t PortDigits = 5;
    constexpr unsigned PortMax = 65535;
    // A text has at most one of the two; one after the other is no address.
    const bool cut = text.find('/') != std::string_view::npos
                         ? CutSuffix(text, '/', PrefixDigits, PrefixMax)
                         : CutSuffix(text, ':', PortDigits, PortMax);
    if (!cut)
        return std::nullopt;
    return ParseIPAddress(text);
}

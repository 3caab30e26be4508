#include "snmp/FormatAsnValue.h"

#include "snmp/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string_view>

namespace {

std::wstring Ascii(std::string_view text) {
    return std::wstring(text.begin(), text.end());
}

template <typename Number> std::wstring Decimal(const AsnAny& value) {
    const auto* number = std::get_if<Number>(&value.content);
    return number ? std::to_wstring(*number) : std::wstring();
}

// As printf's "%f" writes it in the C locale, every digit of it; the user's locale
// must not turn the point into a comma. Net-SNMP's own tools print the same form
// but cut it at 127 characters, so they show less of a double from about 1e120 up
// (-1e119 down).
template <typename Real> std::wstring FixedPoint(const AsnAny& value) {
    const auto* number = std::get_if<Real>(&value.content);
    if (!number) {
        return {};
    }
    // The largest double takes 309 digits before the point.
    char text[std::numeric_limits<double>::max_exponent10 + 16];
    const auto written = std::to_chars(std::begin(text), std::end(text), double{*number},
                                       std::chars_format::fixed, 6);
    return written.ec == std::errc() ? Ascii(std::string_view(text, written.ptr)) : std::wstring();
}

std::wstring FormatTimeTicks(const AsnAny& value) {
    const auto* ticks = std::get_if<std::uint32_t>(&value.content);
    if (!ticks) {
        return {};
    }
    const std::uint32_t hundredths = *ticks % 100;
    const std::uint32_t seconds = *ticks / 100 % 60;
    const std::uint32_t minutes = *ticks / 6000 % 60;
    const std::uint32_t hours = *ticks / 360000 % 24;
    const std::uint32_t days = *ticks / 8640000;
    char duration[48];
    if (days == 0) {
        std::snprintf(duration, sizeof duration, "%u:%02u:%02u.%02u", hours, minutes, seconds,
                      hundredths);
    } else {
        std::snprintf(duration, sizeof duration, "%u %s, %u:%02u:%02u.%02u", days,
                      days == 1 ? "day" : "days", hours, minutes, seconds, hundredths);
    }
    return std::to_wstring(*ticks) + L" (" + Ascii(duration) + L")";
}

bool IsShownControl(wchar_t c) {
    return c == L'\t' || c == L'\r' || c == L'\n';
}

bool IsControl(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

std::wstring Hexadecimal(const AsnOctetString& octets) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::wstring hex;
    hex.reserve(octets.size() * 3);
    for (std::uint8_t b : octets) {
        if (!hex.empty()) {
            hex += L' ';
        }
        hex += static_cast<wchar_t>(Hex[b >> 4]);
        hex += static_cast<wchar_t>(Hex[b & 0xF]);
    }
    return hex;
}

// Text when the bytes read as text; otherwise every byte in hexadecimal, so a
// hardware address or any other binary value is shown rather than lost.
std::wstring FormatOctets(const AsnAny& value) {
    const auto* octets = std::get_if<AsnOctetString>(&value.content);
    if (!octets || octets->empty()) {
        return {};
    }
    const auto end = std::find_if(octets->rbegin(), octets->rend(), [](std::uint8_t b) {
                         return b != 0;
                     }).base();
    const std::string_view bytes(reinterpret_cast<const char*>(octets->data()),
                                 static_cast<std::size_t>(end - octets->begin()));
    if (auto text = Utf8ToWide(bytes);
        text && !text->empty() && std::none_of(text->begin(), text->end(), [](wchar_t c) {
            return IsControl(c) && !IsShownControl(c);
        })) {
        return *text;
    }
    return Hexadecimal(*octets);
}

// An NSAP address is binary by definition, never text.
std::wstring FormatNsapAddress(const AsnAny& value) {
    const auto* octets = std::get_if<AsnOctetString>(&value.content);
    return octets ? Hexadecimal(*octets) : std::wstring();
}

template <typename Range> std::wstring Dotted(const Range& elements) {
    std::wstring text;
    for (const auto element : elements) {
        if (!text.empty()) {
            text += L'.';
        }
        text += std::to_wstring(element);
    }
    return text;
}

std::wstring FormatObjectIdentifier(const AsnAny& value) {
    const auto* oid = std::get_if<AsnObjectIdentifier>(&value.content);
    return oid ? Dotted(oid->ids) : std::wstring();
}

std::wstring FormatIpAddress(const AsnAny& value) {
    const auto* octets = std::get_if<AsnOctetString>(&value.content);
    return octets ? Dotted(*octets) : std::wstring();
}

} // namespace

std::wstring FormatAsnValue(const AsnAny& value) noexcept {
    try {
        switch (value.asnType) {
        case AsnTag::Integer:
            return Decimal<std::int32_t>(value);
        case AsnTag::Counter32:
        case AsnTag::Gauge32:
        case AsnTag::Unsigned32:
            return Decimal<std::uint32_t>(value);
        case AsnTag::Counter64:
        case AsnTag::OpaqueCounter64:
        case AsnTag::OpaqueUInt64:
            return Decimal<std::uint64_t>(value);
        case AsnTag::OpaqueInt64:
            return Decimal<std::int64_t>(value);
        case AsnTag::OpaqueFloat:
            return FixedPoint<float>(value);
        case AsnTag::OpaqueDouble:
            return FixedPoint<double>(value);
        case AsnTag::TimeTicks:
            return FormatTimeTicks(value);
        case AsnTag::OctetString:
        case AsnTag::Opaque:
            return FormatOctets(value);
        case AsnTag::ObjectIdentifier:
            return FormatObjectIdentifier(value);
        case AsnTag::IpAddress:
            return FormatIpAddress(value);
        case AsnTag::NsapAddress:
            return FormatNsapAddress(value);
        default:
            return {};
        }
    } catch (...) {
        return {};
    }
}

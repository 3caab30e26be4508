#pragma once

#include <optional>
#include <string>
#include <string_view>

// The 8-bit text at the SNMP boundary is UTF-8. A wide character that is no
// Unicode scalar value (a lone surrogate, or past U+10FFFF) becomes U+FFFD.
std::string WideToUtf8(std::wstring_view text);

// Nothing when the bytes are not well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included).
std::optional<std::wstring> Utf8ToWide(std::string_view text);

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The four fields of an IPv4 address, first (most significant) field first.
using IPAddressFields = std::array<std::uint8_t, 4>;

// Exactly four decimal fields 0-255 of one to three ASCII digits, joined by ".".
// Nothing for any other text: host names, transports, paths, ports, blanks.
std::optional<IPAddressFields> ParseIPAddress(std::string_view text);

// An address as people copy one: what ParseIPAddress reads, with white space around it, and
// optionally followed by the prefix length that `ip addr` shows (/0 to /32) or by a port (:0 to
// :65535), both left off. Nothing for any other text.
std::optional<IPAddressFields> ParseCopiedIPAddress(std::string_view text);

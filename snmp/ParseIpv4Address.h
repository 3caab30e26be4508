#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

using Ipv4Address = std::array<std::uint8_t, 4>;

// Exactly four decimal fields 0-255 of one to three digits, joined by ".".
// Nothing for any other text: host names, transports, paths, ports, blanks.
std::optional<Ipv4Address> ParseIpv4Address(std::string_view text);

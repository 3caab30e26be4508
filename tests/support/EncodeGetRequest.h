#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// An SNMPv2c GetRequest datagram with one NULL binding, BER-encoded by hand so
// tests and benchmarks can talk to an agent without the stack under test.
std::vector<std::uint8_t> EncodeGetRequest(std::string_view community,
                                           const std::vector<std::uint32_t>& oid,
                                           std::int32_t requestId);

#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// Sends one datagram from a fresh socket to 127.0.0.1:161 and waits up to `wait`
// for one answer. True when an answer came.
bool UdpRoundTrip(const std::vector<std::uint8_t>& request, std::chrono::milliseconds wait);

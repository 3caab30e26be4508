#pragma once

#include <cstdint>
#include <vector>

// A device that never answers: a socket bound to 127.0.0.1:161 that keeps
// every datagram it receives unread until asked.
class SilentUdpPort {
public:
    SilentUdpPort();
    SilentUdpPort(const SilentUdpPort&) = delete;
    SilentUdpPort& operator=(const SilentUdpPort&) = delete;
    ~SilentUdpPort();

    // Every datagram that arrived since the last call, oldest first.
    std::vector<std::vector<std::uint8_t>> TakeDatagrams();

private:
    int fd = -1;
};

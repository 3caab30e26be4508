#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <netinet/in.h>

// A device that never answers: a socket bound to port 161 of a loopback address that keeps
// every datagram it receives unread until asked.
class SilentUdpPort {
public:
    struct Datagram {
        std::vector<std::uint8_t> bytes;
        // When the kernel took the datagram in, however late the test reads it.
        std::chrono::system_clock::time_point received;
    };

    explicit SilentUdpPort(const std::string& address = "127.0.0.1");
    SilentUdpPort(const SilentUdpPort&) = delete;
    SilentUdpPort& operator=(const SilentUdpPort&) = delete;
    ~SilentUdpPort();

    // Every datagram that arrived since the last call, oldest first.
    std::vector<Datagram> TakeDatagrams();

private:
    void WaitForReceiveTimes();
    std::optional<Datagram> Receive(int flags);

    int fd = -1;
    sockaddr_in local{};
};

#include "tests/support/SilentUdpPort.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <thread>

SilentUdpPort::SilentUdpPort(const std::string& address) {
    fd = socket(AF_INET, SOCK_DGRAM, 0);
    local.sin_family = AF_INET;
    local.sin_port = htons(161);
    const int stamped = 1;
    if (fd < 0 || inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1 ||
        setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &stamped, sizeof stamped) != 0 ||
        bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        const std::string reason = std::strerror(errno);
        if (fd >= 0) {
            close(fd);
        }
        throw std::runtime_error("cannot bind " + address + ":161: " + reason);
    }
    try {
        WaitForReceiveTimes();
    } catch (...) {
        close(fd);
        throw;
    }
}

SilentUdpPort::~SilentUdpPort() {
    close(fd);
}

// The kernel begins to stamp arriving datagrams a moment after the first socket asks for it, and
// until then stamps them as they are read. An empty datagram sent to ourselves and read a moment
// later shows when the stamps tell the arrival.
void SilentUdpPort::WaitForReceiveTimes() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (sendto(fd, nullptr, 0, 0, reinterpret_cast<const sockaddr*>(&local), sizeof local) !=
            0) {
            throw std::runtime_error(std::string("cannot reach the port itself: ") +
                                     std::strerror(errno));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto beforeReading = std::chrono::system_clock::now();
        const std::optional<Datagram> probe = Receive(0);
        if (probe && probe->received < beforeReading) {
            return;
        }
    }
    throw std::runtime_error("the kernel does not stamp the datagrams it receives");
}

std::optional<SilentUdpPort::Datagram> SilentUdpPort::Receive(int flags) {
    std::vector<std::uint8_t> buffer(65536);
    iovec data{buffer.data(), buffer.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = recvmsg(fd, &message, flags);
    if (n < 0) {
        return std::nullopt;
    }
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (!header || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_TIMESTAMPNS) {
        throw std::runtime_error("a datagram came without its receive time");
    }
    timespec stamp{};
    std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
    buffer.resize(static_cast<std::size_t>(n));
    const auto sinceEpoch =
        std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec);
    return Datagram{
        std::move(buffer),
        std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch))};
}

std::vector<SilentUdpPort::Datagram> SilentUdpPort::TakeDatagrams() {
    std::vector<Datagram> datagrams;
    while (std::optional<Datagram> datagram = Receive(MSG_DONTWAIT)) {
        datagrams.push_back(std::move(*datagram));
    }
    return datagrams;
}

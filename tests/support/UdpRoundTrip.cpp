#include "tests/support/UdpRoundTrip.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

bool UdpRoundTrip(const std::vector<std::uint8_t>& request, std::chrono::milliseconds wait) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_in agent{};
    agent.sin_family = AF_INET;
    agent.sin_port = htons(161);
    agent.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool answered = false;
    if (sendto(fd, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&agent),
               sizeof agent) == static_cast<ssize_t>(request.size())) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) == 1 && (ready.revents & POLLIN)) {
            std::uint8_t answer[65536];
            answered = recv(fd, answer, sizeof answer, 0) > 0;
        }
    }
    close(fd);
    return answered;
}

#pragma once

#include "tests/support/ChildProcess.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// tests/support/hostile_agent.py on udp:127.0.0.1:161, misbehaving as its mode
// says towards the first request it receives and answering later ones
// normally. Run inside tests/support/in-netns.
class HostileAgent {
public:
    // The text the agent serves to a request it treats normally.
    static constexpr std::wstring_view NormalText = L"hostile agent says hello";

    explicit HostileAgent(const std::string& mode);

    // The GetRequest datagrams the agent has received, resends included, for each request (told
    // apart by its request id) in the order the requests came. It sends a request of its own
    // behind the manager's and reads the agent's reports until that one's, so every datagram
    // sent before the call is counted, however long the agent was held up.
    std::vector<std::size_t> DatagramsPerRequest();

private:
    void Count(const std::string& requestId);

    ChildProcess process;
    std::vector<std::pair<std::string, std::size_t>> requests;
};

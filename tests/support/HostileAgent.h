#pragma once

#include "ChildProcess.h"

#include <cstddef>
#include <string>
#include <string_view>

// tests/support/hostile_agent.py on udp:127.0.0.1:161, misbehaving as its mode
// says towards the first request it receives and answering later ones
// normally. Run inside tests/support/in-netns.
class HostileAgent {
public:
    // The text the agent serves to a request it treats normally.
    static constexpr std::wstring_view NormalText = L"hostile agent says hello";

    explicit HostileAgent(const std::string& mode);

    // The GetRequest datagrams the agent has received so far.
    std::size_t Requests();

private:
    ChildProcess process;
    std::size_t requests = 0;
};

#pragma once

#include "ChildProcess.h"

#include <cstddef>
#include <set>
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

    // The GetRequest datagrams the agent has received so far, resends included.
    std::size_t Datagrams();
    // The requests among them, told apart by their request ids.
    std::size_t RequestIds();

private:
    void ReadReports();

    ChildProcess process;
    std::size_t datagrams = 0;
    std::set<std::string> requestIds;
};

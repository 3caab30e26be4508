#include "HostileAgent.h"

#include <stdexcept>

namespace {

constexpr auto StartWait = std::chrono::seconds(10);
// The agent reports a datagram before it answers it, so by the time the manager
// has given up or got its answer every report is on its way; this only absorbs
// a slow scheduler.
constexpr auto ReportWait = std::chrono::milliseconds(100);

} // namespace

HostileAgent::HostileAgent(const std::string& mode)
    : process(ChildProcess::Options{
          .args = {"/usr/bin/python3", "-u", TORMIK_HOSTILE_AGENT_SCRIPT, mode},
          .environment = {},
          .readOutput = true,
      }) {
    const auto line = process.ReadLine(StartWait);
    if (line != "ready") {
        throw std::runtime_error("the hostile agent did not start in mode " + mode);
    }
}

std::size_t HostileAgent::Datagrams() {
    ReadReports();
    return datagrams;
}

std::size_t HostileAgent::RequestIds() {
    ReadReports();
    return requestIds.size();
}

void HostileAgent::ReadReports() {
    constexpr std::string_view prefix = "request ";
    while (const auto line = process.ReadLine(ReportWait)) {
        if (line->starts_with(prefix)) {
            ++datagrams;
            requestIds.insert(line->substr(prefix.size()));
        }
    }
}

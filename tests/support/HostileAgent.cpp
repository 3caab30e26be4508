#include "tests/support/HostileAgent.h"

#include "tests/support/EncodeGetRequest.h"
#include "tests/support/UdpRoundTrip.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

constexpr auto StartWait = std::chrono::seconds(10);
// Long enough for an agent process stalled on a loaded machine; a sound one reports at once.
constexpr auto ReportWait = std::chrono::seconds(30);
// The stack's request ids are never negative, so the agent's report of this one is ours.
constexpr std::int32_t MarkerId = -1;
const std::string MarkerReport = "request " + std::to_string(MarkerId);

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

std::vector<std::size_t> HostileAgent::DatagramsPerRequest() {
    // Its answer does not matter, only that the agent reports it after the manager's datagrams.
    UdpRoundTrip(EncodeGetRequest("public", {1, 3, 6, 1, 2, 1, 1, 1, 0}, MarkerId),
                 std::chrono::milliseconds(0));
    constexpr std::string_view prefix = "request ";
    const auto deadline = std::chrono::steady_clock::now() + ReportWait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const auto line = process.ReadLine(std::max(left, std::chrono::milliseconds(0)));
        if (!line) {
            throw std::runtime_error("the hostile agent did not report every datagram in time");
        }
        if (*line == MarkerReport) {
            break;
        }
        if (line->starts_with(prefix)) {
            Count(line->substr(prefix.size()));
        }
    }
    std::vector<std::size_t> datagrams;
    for (const auto& request : requests) {
        datagrams.push_back(request.second);
    }
    return datagrams;
}

void HostileAgent::Count(const std::string& requestId) {
    const auto known = std::find_if(requests.begin(), requests.end(), [&](const auto& request) {
        return request.first == requestId;
    });
    if (known != requests.end()) {
        ++known->second;
    } else {
        requests.emplace_back(requestId, 1);
    }
}

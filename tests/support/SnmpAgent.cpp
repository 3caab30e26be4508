#include "tests/support/SnmpAgent.h"

#include "tests/support/EncodeGetRequest.h"
#include "tests/support/UdpRoundTrip.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr auto AnswerWait = std::chrono::milliseconds(100);
constexpr int StartAttempts = 100;

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string WithoutLeadingDot(const std::string& oid) {
    return oid.starts_with('.') ? oid.substr(1) : oid;
}

} // namespace

SnmpAgent::SnmpAgent(SnmpAgentOptions agentOptions) : options(std::move(agentOptions)) {
    if (options.communities.empty()) {
        throw std::invalid_argument("the test agent needs a community to be reached");
    }
    WriteConfiguration();
    Start();
    WaitUntilAnswering();
}

void SnmpAgent::WriteConfiguration() const {
    std::ofstream conf(folder.Path() / "snmpd.conf");
    for (const std::string& community : options.communities) {
        conf << "rocommunity " << community << " 127.0.0.1\n";
    }
    conf << "sysdescr " << options.sysDescr << "\n";
    for (const std::string& line : options.extraConfig) {
        conf << line << "\n";
    }
    for (std::size_t i = 0; i < options.pass.size(); ++i) {
        const SnmpPassValue& pass = options.pass[i];
        const std::string oid = WithoutLeadingDot(pass.oid);
        const auto script = folder.Path() / ("pass" + std::to_string(i) + ".sh");
        {
            std::ofstream out(script);
            out << "#!/bin/sh\n"
                << "[ \"$1\" = -g ] && [ \"$2\" = ." << oid << " ] || exit 0\n"
                << "printf '%s\\n' ." << oid << " " << ShellQuoted(pass.type) << " "
                << ShellQuoted(pass.value) << "\n";
        }
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        conf << "pass ." << oid << " /bin/sh " << script.string() << "\n";
    }
    if (!conf) {
        throw std::runtime_error("cannot write the agent's configuration");
    }
}

void SnmpAgent::Start() {
    const std::string conf = (folder.Path() / "snmpd.conf").string();
    const std::string log = (folder.Path() / "snmpd.log").string();
    // Persistent state goes to our folder, never to /var/lib/snmp.
    process.emplace(ChildProcess::Options{
        .args = {"/usr/sbin/snmpd", "-f", "-C", "-c", conf, "-Lf", log, "udp:127.0.0.1:161"},
        .environment = {"SNMP_PERSISTENT_DIR=" + folder.Path().string(), "MIBS="},
    });
}

void SnmpAgent::WaitUntilAnswering() {
    const auto probe =
        EncodeGetRequest(options.communities.front(), {1, 3, 6, 1, 2, 1, 1, 1, 0}, 1);
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        if (!process->Running()) {
            throw std::runtime_error("snmpd ended at start-up:\n" + Log());
        }
        if (UdpRoundTrip(probe, AnswerWait)) {
            return;
        }
    }
    throw std::runtime_error("snmpd did not answer on 127.0.0.1:161:\n" + Log());
}

std::string SnmpAgent::Log() const {
    std::ifstream in(folder.Path() / "snmpd.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <optional>
#include <string>
#include <vector>

// One value served by a shell script through snmpd's "pass" directive; type is
// one of pass's words (integer, gauge, counter, timeticks, ipaddress, objectid,
// octet, string, opaque). Octet and opaque values are bytes in hexadecimal, one
// pair per byte separated by spaces.
struct SnmpPassValue {
    std::string oid;
    std::string type;
    std::string value;
};

struct SnmpAgentOptions {
    std::vector<std::string> communities{"public"};
    std::string sysDescr{"Tormik test agent"};
    // Further snmpd.conf lines, for example "override 1.3.6.1.4.1.99999.1 integer -5".
    std::vector<std::string> extraConfig;
    std::vector<SnmpPassValue> pass;
};

// Debian's snmpd on udp:127.0.0.1:161 with a configuration of its own in a
// temporary folder, answering once the constructor returns and stopped by the
// destructor. Run inside tests/support/in-netns, which gives the port to us.
class SnmpAgent {
public:
    explicit SnmpAgent(SnmpAgentOptions options = {});
    SnmpAgent(const SnmpAgent&) = delete;
    SnmpAgent& operator=(const SnmpAgent&) = delete;

    const std::string& sysDescr() const { return options.sysDescr; }

private:
    void WriteConfiguration() const;
    void Start();
    void WaitUntilAnswering();
    std::string Log() const;

    SnmpAgentOptions options;
    // Declared before the process, so that snmpd has stopped when its folder goes.
    TemporaryFolder folder;
    std::optional<ChildProcess> process;
};

#pragma once

#include <string>
#include <vector>

// The MIB modules written for the tests, and the values a test agent serves at their objects.
// They need no other module: their path from iso is spelled out in TORMIK-TEST-MIB.
namespace TestMib {

// TORMIK-TEST-MIB (tormikSite, the table tormikPortTable with its column tormikPortName),
// beside TORMIK-BROKEN-MIB, which does not parse.
std::string Folder();
// TORMIK-EXTRA-MIB (tormikContact), which imports from TORMIK-TEST-MIB.
std::string SecondFolder();
// snmpd.conf lines serving tormikSite.0 "Belvane lab", tormikPortName.1 "uplink" and .2
// "backup", tormikContact.0 "noc desk".
std::vector<std::string> AgentConfig();

} // namespace TestMib

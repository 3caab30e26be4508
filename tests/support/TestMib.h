#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The MIB modules written for the tests, and the values a test agent serves at their objects.
// They need no other module: their path from iso is spelled out in TORMIK-TEST-MIB.
namespace TestMib {

// TORMIK-TEST-MIB (tormikSite; the tables tormikPortTable by number, tormikRoomTable by a
// string, tormikLinkTable by an enumeration, tormikPeerTable by an address, a fixed-length and an
// IMPLIED string), beside TORMIK-BROKEN-MIB, which does not parse.
std::string Folder();
// TORMIK-EXTRA-MIB (tormikContact), which imports from TORMIK-TEST-MIB.
std::string SecondFolder();
// A user's home whose .snmp/mibs holds a copy of TORMIK-TEST-MIB of its own: tormikSite and
// tormikDesk, none of the tables.
std::string Home();
// Copies the modules of folder into another, for a test that watches what is read there while
// other tests read the folder itself.
void CopyModules(const std::string& folder, const std::filesystem::path& into);
// snmpd.conf lines serving tormikSite.0 "Belvane lab", tormikPortName.1 "uplink" and .2
// "backup", tormikRoomRack."lab rack" "rack 7", tormikLinkSpeed.fiber "10G",
// tormikPeerState.192.0.2.1.'core'.'edge-1' "established", tormikContact.0 "noc desk".
std::vector<std::string> AgentConfig();

} // namespace TestMib

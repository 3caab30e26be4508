#pragma once

#include <string>
#include <vector>

// The user's home: HOME when it is an absolute path, as Net-SNMP's own tools take it, the
// account's home in the password database otherwise; empty when neither is absolute. No other
// variable of the environment is read for the modules.
std::string UserHome();

// The folders whose MIB modules resolve names for a user of that home, in the order in which a
// copy of a module stands for the next ones': the user's own home/.snmp/mibs first (none for an
// empty home), then Debian's folders for Net-SNMP in the reverse of the order that Net-SNMP's
// own tools search them in, since there the later folder's copy wins.
std::vector<std::string> DefaultMibFolders(const std::string& home);

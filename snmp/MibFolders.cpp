#include "snmp/MibFolders.h"

#include <cstdlib>
#include <filesystem>

#include <pwd.h>
#include <unistd.h>

namespace {

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

} // namespace

std::string UserHome() {
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) {
        return home;
    }
    const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir)) {
        return found->pw_dir;
    }
    return {};
}

std::vector<std::string> DefaultMibFolders(const std::string& home) {
    std::vector<std::string> folders;
    if (!home.empty()) {
        folders.push_back(std::filesystem::path(home) / ".snmp/mibs");
    }
    // snmp-mibs-downloader fills ietf and iana; Net-SNMP's own modules are in the last.
    folders.insert(folders.end(), {"/usr/share/snmp/mibs/ietf", "/usr/share/snmp/mibs/iana",
                                   "/usr/share/snmp/mibs"});
    return folders;
}

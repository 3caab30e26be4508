#include "TestMib.h"

namespace {

const std::string Lab = ".1.3.6.1.4.1.99999.5";

} // namespace

std::string TestMib::Folder() {
    return TORMIK_TEST_MIBS "/mibs";
}

std::string TestMib::SecondFolder() {
    return TORMIK_TEST_MIBS "/mibs-more";
}

std::vector<std::string> TestMib::AgentConfig() {
    return {
        "override " + Lab + ".1.0 octet_str \"Belvane lab\"",
        "override " + Lab + ".2.1.2.1 octet_str \"uplink\"",
        "override " + Lab + ".2.1.2.2 octet_str \"backup\"",
        "override " + Lab + ".3.0 octet_str \"noc desk\"",
    };
}

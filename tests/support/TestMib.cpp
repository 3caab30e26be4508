#include "tests/support/TestMib.h"

namespace {

const std::string Lab = ".1.3.6.1.4.1.99999.5";

// A string index as sub-identifiers: its length unless IMPLIED or of fixed length, then the
// code of each character.
std::string StringIndex(const std::string& text, bool withLength) {
    std::string ids = withLength ? "." + std::to_string(text.size()) : "";
    for (const char c : text) {
        ids += "." + std::to_string(static_cast<unsigned char>(c));
    }
    return ids;
}

} // namespace

void TestMib::CopyModules(const std::string& folder, const std::filesystem::path& into) {
    for (const auto& module : std::filesystem::directory_iterator(folder)) {
        if (module.is_regular_file())
            std::filesystem::copy_file(module.path(), into / module.path().filename());
    }
}

std::string TestMib::Folder() {
    return TORMIK_TEST_MIBS "/mibs";
}

std::string TestMib::SecondFolder() {
    return TORMIK_TEST_MIBS "/mibs-more";
}

std::string TestMib::Home() {
    return TORMIK_TEST_MIBS "/home";
}

std::vector<std::string> TestMib::AgentConfig() {
    return {
        "override " + Lab + ".1.0 octet_str \"Belvane lab\"",
        "override " + Lab + ".2.1.2.1 octet_str \"uplink\"",
        "override " + Lab + ".2.1.2.2 octet_str \"backup\"",
        "override " + Lab + ".4.1.2" + StringIndex("lab rack", true) + " octet_str \"rack 7\"",
        "override " + Lab + ".5.1.2.2 octet_str \"10G\"",
        "override " + Lab + ".6.1.4.192.0.2.1" + StringIndex("core", false) +
            StringIndex("edge-1", false) + " octet_str \"established\"",
        "override " + Lab + ".3.0 octet_str \"noc desk\"",
    };
}

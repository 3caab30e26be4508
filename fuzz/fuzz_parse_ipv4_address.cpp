#include "FormatIPAddress.h"
#include "ParseIpv4Address.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = ParseIpv4Address(text);
    if (!address) {
        return 0;
    }
    // Only four decimal fields reach the stack, and the text the device list
    // shows for them parses to the same address.
    if (text.size() > 15 || text.find_first_not_of(".0123456789") != std::string_view::npos) {
        std::abort();
    }
    const std::wstring shown =
        FormatIPAddress((*address)[0], (*address)[1], (*address)[2], (*address)[3]);
    const std::string canonical(shown.begin(), shown.end());
    if (ParseIpv4Address(canonical) != address) {
        std::abort();
    }
    return 0;
}

#include "device/FormatIPAddress.h"
#include "device/ParseIPAddress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto address = ParseIPAddress(text);
    const auto copied = ParseCopiedIPAddress(text);
    // Every text the session takes reads alike as a paste.
    if (address && copied != address) {
        std::abort();
    }
    if (!copied) {
        return 0;
    }
    // Only four decimal fields reach the stack, and the text the device list shows for an
    // address read either way parses to the same address.
    if (address &&
        (text.size() > 15 || text.find_first_not_of(".0123456789") != std::string_view::npos)) {
        std::abort();
    }
    const std::wstring shown =
        FormatIPAddress((*copied)[0], (*copied)[1], (*copied)[2], (*copied)[3]);
    const std::string canonical(shown.begin(), shown.end());
    if (ParseIPAddress(canonical) != copied) {
        std::abort();
    }
    return 0;
}

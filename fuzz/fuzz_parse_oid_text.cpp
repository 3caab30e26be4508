#include "ParseOidText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto oid = ParseOidText(text);
    if (!oid) {
        return 0;
    }
    // Only dotted decimal is accepted, and it reads back the same when written
    // out again in canonical form.
    if (oid->ids.size() < 2 || oid->ids.size() > 128 ||
        text.find_first_not_of(".0123456789") != std::string_view::npos) {
        std::abort();
    }
    std::string canonical;
    for (const std::uint32_t id : oid->ids) {
        canonical += "." + std::to_string(id);
    }
    if (ParseOidText(canonical) != oid) {
        std::abort();
    }
    return 0;
}

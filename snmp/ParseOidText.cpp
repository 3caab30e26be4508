#include "ParseOidText.h"

#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t MinIds = 2;
constexpr std::size_t MaxIds = 128;

} // namespace

std::optional<AsnObjectIdentifier> ParseOidText(std::string_view text) {
    if (text.starts_with("..")) {
        text.remove_prefix(2);
    } else if (text.starts_with('.')) {
        text.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    AsnObjectIdentifier oid;
    std::size_t i = 0;
    for (;;) {
        if (i == text.size() || text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        std::uint64_t id = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            id = id * 10 + static_cast<std::uint64_t>(text[i] - '0');
            if (id > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
            ++i;
        }
        if (oid.ids.size() == MaxIds) {
            return std::nullopt;
        }
        oid.ids.push_back(static_cast<std::uint32_t>(id));
        if (i == text.size()) {
            break;
        }
        if (text[i] != '.') {
            return std::nullopt;
        }
        ++i;
    }
    if (oid.ids.size() < MinIds) {
        return std::nullopt;
    }
    return oid;
}

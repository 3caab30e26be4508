#include "ParseOidPath.h"
#include "ParseOidText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The path written out again in canonical form: one leading dot, no leading zeros.
std::string Canonical(const OidPath& path) {
    std::string text = ".";
    if (!path.module.empty()) {
        text += path.module + "::";
    }
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
        if (i > 0) {
            text += '.';
        }
        const auto* name = std::get_if<std::string>(&path.steps[i]);
        text += name ? *name : std::to_string(std::get<std::uint32_t>(path.steps[i]));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = ParseOidPath(text);
    const auto oid = ParseOidText(text);
    if (!path) {
        // Every numeric OID is a path first.
        if (oid) {
            std::abort();
        }
        return 0;
    }
    // Only the characters of names, numbers, dots and "::" pass, none of the parser's quotes or
    // brackets; at most 128 steps; and the path reads back the same from its canonical form.
    if (path->steps.empty() || path->steps.size() > 128 ||
        text.find_first_not_of(
            ".:-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") !=
            std::string_view::npos ||
        ParseOidPath(Canonical(*path)) != path) {
        std::abort();
    }
    // Dotted decimal needs no module and reads the same numbers; a name always needs them.
    if (oid) {
        if (path->Named() || oid->ids.size() != path->steps.size()) {
            std::abort();
        }
        for (std::size_t i = 0; i < oid->ids.size(); ++i) {
            if (std::get<std::uint32_t>(path->steps[i]) != oid->ids[i]) {
                std::abort();
            }
        }
    } else if (!path->Named() && path->steps.size() >= 2) {
        std::abort();
    }
    return 0;
}

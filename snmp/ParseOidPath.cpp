#include "ParseOidPath.h"

#include "AsnObjectIdentifier.h"

#include <algorithm>
#include <limits>

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsName(std::string_view word) {
    return !word.empty() && IsLetter(word.front()) &&
           std::all_of(word.begin(), word.end(),
                       [](char c) { return IsLetter(c) || IsDigit(c) || c == '-'; });
}

std::optional<std::uint32_t> SubIdentifier(std::string_view word) {
    if (word.empty()) {
        return std::nullopt;
    }
    std::uint64_t id = 0;
    for (const char c : word) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        id = id * 10 + static_cast<std::uint64_t>(c - '0');
        if (id > std::numeric_limits<std::uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(id);
}

} // namespace

bool OidPath::Named() const {
    return !module.empty() || std::any_of(steps.begin(), steps.end(), [](const Step& step) {
        return std::holds_alternative<std::string>(step);
    });
}

std::optional<OidPath> ParseOidPath(std::string_view text) {
    if (text.starts_with("..")) {
        text.remove_prefix(2);
    } else if (text.starts_with('.')) {
        text.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    OidPath path;
    if (const auto colons = text.find("::"); colons != std::string_view::npos) {
        path.module = text.substr(0, colons);
        if (!IsName(path.module)) {
            return std::nullopt;
        }
        text.remove_prefix(colons + 2);
    }
    for (;;) {
        if (path.steps.size() == AsnObjectIdentifier::MaxIds) {
            return std::nullopt;
        }
        const auto dot = text.find('.');
        const std::string_view word = text.substr(0, dot);
        if (IsName(word)) {
            path.steps.emplace_back(std::string(word));
        } else if (const auto id = SubIdentifier(word);
                   id && (path.module.empty() || !path.steps.empty())) {
            path.steps.emplace_back(*id);
        } else {
            return std::nullopt;
        }
        if (dot == std::string_view::npos) {
            return path;
        }
        text.remove_prefix(dot + 1);
    }
}

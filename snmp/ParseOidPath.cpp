#include "snmp/ParseOidPath.h"

#include "snmp/AsnObjectIdentifier.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view WhiteSpace = " \t\r\n\v\f";

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || IsDigit(c) || c == '-';
}

bool IsName(std::string_view word) {
    return !word.empty() && IsLetter(word.front()) &&
           std::all_of(word.begin(), word.end(), IsNameCharacter);
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool IsPrintable(char c) {
    return c >= ' ' && c <= '~';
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

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

// How many of the 128 sub-identifiers an OID may have the step takes at least.
std::size_t Weight(const OidPath::Step& step) {
    const auto* quoted = std::get_if<OidPath::Quoted>(&step);
    return quoted ? std::max<std::size_t>(quoted->text.size(), 1) : 1;
}

} // namespace

bool OidPath::NeedsModules() const {
    return !module.empty() || std::any_of(steps.begin(), steps.end(), [](const Step& step) {
        return !std::holds_alternative<std::uint32_t>(step);
    });
}

std::string OidPath::StepsText() const {
    std::string text;
    for (const Step& step : steps) {
        if (!text.empty()) {
            text += '.';
        }
        if (const auto* name = std::get_if<std::string>(&step)) {
            text += *name;
        } else if (const auto* id = std::get_if<std::uint32_t>(&step)) {
            text += std::to_string(*id);
        } else {
            const auto& quoted = std::get<Quoted>(step);
            text += quoted.quote + quoted.text + quoted.quote;
        }
    }
    return text;
}

std::optional<OidPath> ParseOidPath(std::string_view text) {
    if (!text.starts_with('.')) {
        return std::nullopt;
    }
    text = Trimmed(text.substr(1));
    if (text.starts_with('.')) {
        text.remove_prefix(1);
    }
    OidPath path;
    const std::string_view leading =
        text.substr(0, std::find_if_not(text.begin(), text.end(), IsNameCharacter) - text.begin());
    if (text.substr(leading.size()).starts_with("::")) {
        if (!IsName(leading)) {
            return std::nullopt;
        }
        path.module = leading;
        text.remove_prefix(leading.size() + 2);
    }
    std::size_t weight = 0;
    for (;;) {
        std::size_t end = 0;
        if (!text.empty() && IsQuote(text.front())) {
            end = text.find(text.front(), 1);
            if (path.steps.empty() || end == std::string_view::npos ||
                !std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(end),
                             IsPrintable)) {
                return std::nullopt;
            }
            path.steps.emplace_back(
                OidPath::Quoted{text.front(), std::string(text.substr(1, end - 1))});
            ++end;
            if (end < text.size() && text[end] != '.') {
                return std::nullopt;
            }
        } else {
            end = std::min(text.find('.'), text.size());
            const std::string_view word = text.substr(0, end);
            if (IsName(word)) {
                path.steps.emplace_back(std::string(word));
            } else if (const auto id = SubIdentifier(word);
                       id && (path.module.empty() || !path.steps.empty())) {
                path.steps.emplace_back(*id);
            } else {
                return std::nullopt;
            }
        }
        weight += Weight(path.steps.back());
        if (weight > AsnObjectIdentifier::MaxIds) {
            return std::nullopt;
        }
        if (end == text.size()) {
            return path;
        }
        text.remove_prefix(end + 1);
    }
}

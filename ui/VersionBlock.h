#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <variant>
#include <vector>

// A version block: a fixed part, a translation table and string tables, looked up by the
// sub-block paths of Windows' VerQueryValue ("\\", "\\VarFileInfo\\Translation",
// "\\StringFileInfo\\<language and code page>\\<key>"). The text form has sections
// [Fixed], [VarFileInfo] and [StringFileInfo\llllcccc] with Key=Value lines.
class VersionBlock {
public:
    struct FixedFileInfo {
        std::uint32_t fileVersionMS = 0;
        std::uint32_t fileVersionLS = 0;
        std::uint32_t productVersionMS = 0;
        std::uint32_t productVersionLS = 0;
        std::uint32_t fileFlagsMask = 0;
        std::uint32_t fileFlags = 0;
        std::uint32_t fileOS = 0;
        std::uint32_t fileType = 0;
        std::uint32_t fileSubtype = 0;
    };
    struct Translation {
        std::uint16_t language;
        std::uint16_t codePage;
    };
    using Value = std::variant<FixedFileInfo, std::vector<Translation>, QString>;

    // Empty when the text is not a well-formed block.
    static std::optional<VersionBlock> Parse(const QByteArray& text);

    // Empty when the block holds nothing under the path. Paths are not case-sensitive.
    std::optional<Value> Query(const QString& subBlock) const;

private:
    bool ParseLine(const QString& section, const QString& key, const QString& value);

    std::optional<FixedFileInfo> m_fixed;
    std::optional<std::vector<Translation>> m_translations;
    std::map<QString, std::map<QString, QString>> m_stringTables;
};

#include "ui/VersionBlock.h"

#include <QStringList>

namespace {

// Base 0 reads "0x" as hexadecimal, and also a leading 0 as octal; decimal fields say base 10.
std::optional<std::uint32_t> ParseNumber(const QString& text, std::uint32_t max, int base = 0) {
    bool ok = false;
    const qulonglong number = text.trimmed().toULongLong(&ok, base);
    if (!ok || number > max)
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

// "a.b.c.d", four decimal fields, as the two 32-bit halves of a 64-bit version.
bool ParseVersion(const QString& text, std::uint32_t& ms, std::uint32_t& ls) {
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    std::uint32_t fields[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::uint32_t> field = ParseNumber(parts[i], 0xFFFF, 10);
        if (!field)
            return false;
        fields[i] = *field;
    }
    ms = fields[0] << 16 | fields[1];
    ls = fields[2] << 16 | fields[3];
    return true;
}

bool ParseTranslations(const QString& text, std::vector<VersionBlock::Translation>& out) {
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.simplified().split(QLatin1Char(' '));
        if (parts.size() != 2)
            return false;
        const std::optional<std::uint32_t> language = ParseNumber(parts[0], 0xFFFF);
        const std::optional<std::uint32_t> codePage = ParseNumber(parts[1], 0xFFFF);
        if (!language || !codePage)
            return false;
        out.push_back(
            {static_cast<std::uint16_t>(*language), static_cast<std::uint16_t>(*codePage)});
    }
    return true;
}

const QString StringTablePrefix = QStringLiteral("stringfileinfo\\");

} // namespace

std::optional<VersionBlock> VersionBlock::Parse(const QByteArray& text) {
    VersionBlock block;
    QString section;
    for (const QString& rawLine : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).toLower();
            if (section.startsWith(StringTablePrefix))
                block.m_stringTables[section.mid(StringTablePrefix.size())];
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || !block.ParseLine(section, line.left(equals).trimmed().toLower(),
                                            line.mid(equals + 1).trimmed()))
            return std::nullopt;
    }
    return block;
}

bool VersionBlock::ParseLine(const QString& section, const QString& key, const QString& value) {
    if (section == QLatin1String("fixed")) {
        FixedFileInfo& fixed = m_fixed ? *m_fixed : m_fixed.emplace(FixedFileInfo{});
        if (key == QLatin1String("fileversion"))
            return ParseVersion(value, fixed.fileVersionMS, fixed.fileVersionLS);
        if (key == QLatin1String("productversion"))
            return ParseVersion(value, fixed.productVersionMS, fixed.productVersionLS);
        const std::map<QString, std::uint32_t FixedFileInfo::*> numbers{
            {QStringLiteral("fileflagsmask"), &FixedFileInfo::fileFlagsMask},
            {QStringLiteral("fileflags"), &FixedFileInfo::fileFlags},
            {QStringLiteral("fileos"), &FixedFileInfo::fileOS},
            {QStringLiteral("filetype"), &FixedFileInfo::fileType},
            {QStringLiteral("filesubtype"), &FixedFileInfo::fileSubtype},
        };
        const auto field = numbers.find(key);
        const std::optional<std::uint32_t> number = ParseNumber(value, 0xFFFFFFFF);
        if (field == numbers.end() || !number)
            return false;
        fixed.*(field->second) = *number;
        return true;
    }
    if (section == QLatin1String("varfileinfo") && key == QLatin1String("translation"))
        return ParseTranslations(value, m_translations.emplace());
    if (section.startsWith(StringTablePrefix)) {
        m_stringTables[section.mid(StringTablePrefix.size())][key] = value;
        return true;
    }
    return false;
}

std::optional<VersionBlock::Value> VersionBlock::Query(const QString& subBlock) const {
    const QStringList path = subBlock.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (path.isEmpty()) {
        if (m_fixed)
            return *m_fixed;
    } else if (path == QStringList{QStringLiteral("varfileinfo"), QStringLiteral("translation")}) {
        if (m_translations)
            return *m_translations;
    } else if (path.size() == 3 && path[0] == QLatin1String("stringfileinfo")) {
        if (const auto table = m_stringTables.find(path[1]); table != m_stringTables.end()) {
            if (const auto value = table->second.find(path[2]); value != table->second.end())
                return value->second;
        }
    }
    return std::nullopt;
}

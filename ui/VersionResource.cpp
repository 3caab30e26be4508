#include "ui/VersionResource.h"

#include <QFile>

#include <elf.h>

#include <cstring>

namespace {

QByteArray& RegisteredSection() {
    static QByteArray name;
    return name;
}

template <class T> bool ReadAt(QFile& file, qint64 offset, T& out) {
    return file.seek(offset) &&
           file.read(reinterpret_cast<char*>(&out), sizeof out) == qint64(sizeof out);
}

} // namespace

void VersionResource::Register(const QByteArray& sectionName) {
    RegisteredSection() = sectionName;
}

std::optional<QByteArray> VersionResource::Read(const QString& executablePath) {
    const QByteArray& sectionName = RegisteredSection();
    if (sectionName.isEmpty())
        return std::nullopt;
    QFile file(executablePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Elf64_Ehdr header;
    if (!ReadAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    const auto sectionHeader = [&](unsigned index, Elf64_Shdr& section) {
        const quint64 offset = header.e_shoff + index * sizeof(Elf64_Shdr);
        return ReadAt(file, qint64(offset), section);
    };
    Elf64_Shdr names;
    if (!sectionHeader(header.e_shstrndx, names))
        return std::nullopt;
    // The name with its terminating zero, so that a longer name does not match.
    const QByteArray wanted(sectionName.constData(), sectionName.size() + 1);
    for (unsigned index = 0; index < header.e_shnum; ++index) {
        Elf64_Shdr section;
        if (!sectionHeader(index, section))
            return std::nullopt;
        const quint64 nameOffset = names.sh_offset + section.sh_name;
        if (!file.seek(qint64(nameOffset)))
            return std::nullopt;
        if (file.read(wanted.size()) != wanted)
            continue;
        if (section.sh_type == SHT_NOBITS || section.sh_offset > quint64(file.size()) ||
            section.sh_size > quint64(file.size()) - section.sh_offset ||
            !file.seek(qint64(section.sh_offset)))
            return std::nullopt;
        QByteArray contents = file.read(qint64(section.sh_size));
        if (contents.size() != qsizetype(section.sh_size))
            return std::nullopt;
        return contents;
    }
    return std::nullopt;
}

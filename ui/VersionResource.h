#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The version block embedded in an executable as an ELF section of its own, as a resource
// compiler adds a version resource. The section is the one registered (the program's own, or a
// test's fixture); until one is, no file has a block.
class VersionResource {
public:
    static void Register(const QByteArray& sectionName);

    // Empty when the file cannot be read, is not an ELF file or has no section of that name.
    static std::optional<QByteArray> Read(const QString& executablePath);
};

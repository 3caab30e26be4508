#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The version block embedded in an executable, as the ELF section ".tormik.version" that the build
// puts into the program.
class VersionResource {
public:
    static constexpr const char* SectionName = ".tormik.version";

    // Empty when the file cannot be read, is not an ELF file or has no version section.
    static std::optional<QByteArray> Read(const QString& executablePath);
};

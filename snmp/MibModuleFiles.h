#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The files of some MIB folders that may hold modules, as Net-SNMP's own scan of a folder finds
// them (no hidden file, no editor's backup, no folder), but regular files only: the parser opens
// each with a blocking open and reads it to its end, which a named pipe or a device file would
// never give. Two scans are equal while no such file was added, removed or rewritten.
class MibModuleFiles {
public:
    // Each folder's files by name, folder after folder; a folder that cannot be read adds none.
    static MibModuleFiles Scan(const std::vector<std::string>& folders);

    // Folder and name, in the order of the scan.
    std::vector<std::string> Paths() const;

    friend bool operator==(const MibModuleFiles&, const MibModuleFiles&) = default;

private:
    // What tells a rewritten file from the one scanned before.
    struct File {
        std::string path;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;

        friend bool operator==(const File&, const File&) = default;
    };

    std::vector<File> m_files;
};

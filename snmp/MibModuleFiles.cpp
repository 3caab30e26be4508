#include "snmp/MibModuleFiles.h"

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// The names Net-SNMP's scan of a folder leaves out.
bool IsSkipped(const std::string& name) {
    return name.empty() || name.front() == '.' || name.front() == '#' || name.back() == '#' ||
           name.back() == '~';
}

struct FolderClose {
    void operator()(DIR* folder) const { closedir(folder); }
};

} // namespace

MibModuleFiles MibModuleFiles::Scan(const std::vector<std::string>& folders) {
    MibModuleFiles scan;
    for (const std::string& folder : folders) {
        const std::unique_ptr<DIR, FolderClose> entries(opendir(folder.c_str()));
        if (!entries) {
            continue;
        }
        std::vector<std::string> names;
        while (const dirent* entry = readdir(entries.get())) {
            if (!IsSkipped(entry->d_name)) {
                names.emplace_back(entry->d_name);
            }
        }
        // The order Net-SNMP reads a folder in, so that of two files of one module the same wins.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            std::string path = folder;
            path.append("/").append(name);
            struct stat status {};
            // stat follows a link, so a link to a pipe or a device is left out as they are.
            if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
                scan.m_files.push_back({std::move(path), status.st_dev, status.st_ino,
                                        status.st_size, status.st_mtim.tv_sec,
                                        status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
                                        status.st_ctim.tv_nsec});
            }
        }
    }
    return scan;
}

std::vector<std::string> MibModuleFiles::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(m_files.size());
    for (const File& file : m_files) {
        paths.push_back(file.path);
    }
    return paths;
}

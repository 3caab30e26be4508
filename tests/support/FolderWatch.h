#pragma once

#include <string>
#include <vector>

// Sees every opening of some folders and of the files in them (inotify), so a test can tell
// whether a step read any of them.
class FolderWatch {
public:
    explicit FolderWatch(const std::vector<std::string>& folders);
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    ~FolderWatch();

    // The names opened since the last call, a folder itself as "."; the kernel records an
    // opening before the call that opens returns.
    std::vector<std::string> TakeOpened();

private:
    int m_fd = -1;
};

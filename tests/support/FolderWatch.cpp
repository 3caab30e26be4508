#include "tests/support/FolderWatch.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

FolderWatch::FolderWatch(const std::vector<std::string>& folders)
    : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (m_fd < 0) {
        throw std::runtime_error(std::string("inotify: ") + std::strerror(errno));
    }
    for (const std::string& folder : folders) {
        if (inotify_add_watch(m_fd, folder.c_str(), IN_OPEN) < 0) {
            const std::string reason = std::strerror(errno);
            close(m_fd);
            throw std::runtime_error("cannot watch " + folder + ": " + reason);
        }
    }
}

FolderWatch::~FolderWatch() {
    close(m_fd);
}

std::vector<std::string> FolderWatch::TakeOpened() {
    std::vector<std::string> opened;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        if (length <= 0) {
            return opened;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            opened.emplace_back(event->len > 0 ? event->name : ".");
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

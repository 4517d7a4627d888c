/*
 * Takes a non-blocking exclusive lock on a file in the folder; the object handed back owns the
 * descriptor, and closing that lets the lock go.
 */
#include "engine/store/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

std::unique_ptr<folder_lock> folder_lock::take(const std::string& folder, outcome& result) {
    const std::string file = (std::filesystem::path(folder) / file_name).string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        result = outcome::not_lockable;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it; EWOULDBLOCK means another open
        // descriptor holds the lock.
        result = errno == EWOULDBLOCK ? outcome::taken_by_another : outcome::not_lockable;
        ::close(fd);
        return nullptr;
    }
    result = outcome::held;
    return std::unique_ptr<folder_lock>(new folder_lock(fd));
}

folder_lock::~folder_lock() {
    ::close(fd_);
}

}  // namespace engine

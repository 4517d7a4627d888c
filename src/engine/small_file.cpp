#include "engine/small_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0) return std::to_string(bytes / mb) + " MB";
    return std::to_string(bytes) + " bytes";
}

small_file failed(std::string why) {
    small_file out;
    out.error = std::move(why);
    return out;
}

struct fd_guard {
    int fd;
    ~fd_guard() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

small_file read_small_file(const std::filesystem::path& path, std::size_t max_bytes) {
    // Opened without blocking, so a FIFO with no writer cannot hold the caller; the type is then
    // taken from the open file itself, not from its name, so nothing can be swapped in between.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) return failed("is missing");
        return failed(std::string("cannot be read (") + std::strerror(e) + ")");
    }
    fd_guard guard{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) return failed("is not a regular file");
    const std::string too_big = "is larger than " + size_text(max_bytes);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > max_bytes) return failed(too_big);

    small_file out;
    out.text.reserve(static_cast<std::size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        if (n == 0) break;
        // The size was checked when the file was opened; this holds for one that grows meanwhile.
        if (out.text.size() + static_cast<std::size_t>(n) > max_bytes) return failed(too_big);
        out.text.append(chunk, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace engine

// Preloaded into the game by the process tests: counts the writes that reach the local store's
// file and its journal, and at the chosen one either kills the process before the write happens
// or makes that write and every later one fail as on a full disk.
//   WENDRAKE_FAULT_FILE   the store file to watch (its "-journal" is watched with it)
//   WENDRAKE_FAULT_AT     which write, counted from 1 (0 or unset: only count)
//   WENDRAKE_FAULT_MODE   "kill" (the default) or "full"
//   WENDRAKE_FAULT_COUNT  a file that receives the number of writes seen, at a normal exit
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> seen{0};

bool watched(int fd) {
    const char* target = getenv("WENDRAKE_FAULT_FILE");
    if (!target || !*target) return false;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = 0;
    const std::size_t t = std::strlen(target);
    if (std::strncmp(path, target, t) != 0) return false;
    return path[t] == 0 || std::strcmp(path + t, "-journal") == 0;
}

// Whether the write is to fail, as on a full disk (errno is set then).
bool fault(int fd) {
    if (!watched(fd)) return false;
    const long now = ++seen;
    const char* at = std::getenv("WENDRAKE_FAULT_AT");
    const long n = at ? std::atol(at) : 0;
    if (n <= 0 || now < n) return false;
    const char* mode = std::getenv("WENDRAKE_FAULT_MODE");
    if (mode && std::strcmp(mode, "full") == 0) {
        errno = ENOSPC;
        return true;
    }
    std::raise(SIGKILL);
    return false;
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

__attribute__((destructor)) void report() {
    const char* out = std::getenv("WENDRAKE_FAULT_COUNT");
    if (!out || !*out) return;
    if (std::FILE* f = std::fopen(out, "w")) {
        std::fprintf(f, "%ld\n", seen.load());
        std::fclose(f);
    }
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t count) {
    static auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (fault(fd)) return -1;
    return real(fd, buf, count);
}

ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    if (fault(fd)) return -1;
    return real(fd, buf, count, offset);
}

ssize_t pwrite64(int fd, const void* buf, size_t count, off64_t offset) {
    static auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    if (fault(fd)) return -1;
    return real(fd, buf, count, offset);
}

}  // extern "C"

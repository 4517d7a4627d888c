#pragma once
// Holds a data folder for one running copy of the game: two copies on one folder would each
// write over the other's progress. The lock is the system's own (flock on a file in the folder),
// so it goes with the process however that ends.
#include <memory>
#include <string>

namespace engine {

class folder_lock {
public:
    enum class outcome { held, taken_by_another, not_lockable };

    // Takes the folder; `taken_by_another` when a running copy holds it. A folder that cannot
    // hold the lock file (read-only, missing) gives `not_lockable` and no lock.
    static std::unique_ptr<folder_lock> take(const std::string& folder, outcome& result);
    static constexpr const char* file_name = "wendrake.lock";

    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

private:
    explicit folder_lock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine

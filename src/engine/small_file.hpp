#pragma once
// Reading a whole small file that comes from outside the program (a word list, a script): only a
// regular file, only up to a size, and never a wait. A FIFO, a device such as /dev/zero (also
// through a link) or a file that outgrows the limit is refused with a reason, not read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct small_file {
    std::string text;
    // Empty when the file was read; otherwise why not, in a few words ("is missing",
    // "is not a regular file", "is larger than 4 MB", ...), to follow the file's name.
    std::string error;
    bool ok() const { return error.empty(); }
};

small_file read_small_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace engine

#pragma once
// The packaged word lists: their file names, where the installation keeps them, and the one check
// that start-up makes of them before any screen exists.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace word_files {

// One word list: its loader class, its path below the install folder and its word length.
struct entry {
    std::string_view class_name;
    std::string_view path;  // "words/..."
    int letters;
};

const std::array<entry, 28>& all();

// The install folder that holds "words/": the folder of the running executable unless set.
// Tests point it at the source tree, whose assets/ folder has the same "words/" inside.
std::filesystem::path root();
void set_root(std::filesystem::path folder);
// The folder of the running executable (empty when the system cannot tell).
std::filesystem::path executable_folder();

// The whole text of a list by its path below the install folder; nothing when it cannot be read.
std::optional<std::string> read(std::string_view path);

// Empty when all 28 lists can be read and hold text; otherwise a message naming the first that
// cannot. A missing or empty list is a broken installation, so start-up stops on it.
std::string check_all();

}  // namespace word_files

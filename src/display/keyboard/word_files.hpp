#pragma once
// The packaged word lists: their file names, where the installation keeps them, and the one check
// that start-up makes of them before any screen exists.
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The most a list may weigh; the largest packaged list is about 100 KB.
constexpr std::size_t max_list_bytes = 4 * 1024 * 1024;

// The whole text of a list by its path below the install folder; nothing when it is missing, is
// not a regular file or is over max_list_bytes, with the reason in `why` ("is missing", ...).
std::optional<std::string> read(std::string_view path, std::string* why = nullptr);

// The entries of a list's text as the game holds them: upper-cased, in file order, duplicates
// kept. Commas, spaces, tabs, CR and LF all separate entries, a run of them as one, so a list
// saved one word a line (also with CRLF) or with spaces after its commas reads as the same list;
// a leading UTF-8 byte-order mark is dropped.
std::vector<std::string> entries(std::string_view text);

// Whether an entry is a playable word of `letters` letters: exactly that many, each A to Z.
bool is_word_of_length(std::string_view entry, int letters);

// Empty when every one of the 28 lists can be read and holds at least one playable word of its
// length; otherwise a message naming the first that does not. Such a list is a broken
// installation whose levels could never be won, so start-up stops on it.
std::string check_all();

}  // namespace word_files

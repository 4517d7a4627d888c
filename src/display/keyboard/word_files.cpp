/*
 * Finds, reads and splits the packaged word lists. `read` joins a list's path to `root()` and
 * returns the raw text, `entries` cuts that text into upper-cased words, and `is_word_of_length`
 * tells which of them can be played. `check_all` runs the same steps over the whole table but
 * leaves each list at its first playable word. The folder given to `set_root` is the one piece of
 * changeable state, and it affects only the reads made after it.
 */
#include "display/keyboard/word_files.hpp"

#include <system_error>

#include "engine/small_file.hpp"

namespace word_files {

namespace {
// Held inside a function so that it exists by its first use, even from another file's static
// initialiser.
std::optional<std::filesystem::path>& root_override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// `substr` clamps its length, so a text shorter than the three mark bytes just compares unequal.
std::string_view without_mark(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
    return text;
}

bool separates(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The next entry of `text` from `at` on, as written; empty at the end.
std::string_view next_entry(std::string_view text, std::size_t& at) {
    while (at < text.size() && separates(text[at])) ++at;
    // At the end of the text `start` equals its size, which `substr` accepts and answers with an
    // empty view.
    const std::size_t start = at;
    while (at < text.size() && !separates(text[at])) ++at;
    // `at` stays on the separator, which the next call skips. From "cat, dog" the calls give "cat"
    // with `at` 3, "dog" with `at` 8, then an empty view.
    return text.substr(start, at - start);
}

// Changes a to z only, whatever the locale; other bytes stay as they are and later fail the A to Z
// test.
std::string upper(std::string_view raw) {
    std::string word(raw);
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

}  // namespace

// `letters_of` finds a row by its exact path, so a path here must match the loader's in
// word_lists.hpp. The array size is fixed: a row left out would be filled with an empty path and a
// length of 0.
const std::array<entry, 28>& all() {
    static const std::array<entry, 28> lists{{
        {"dict_3_letters_1_10", "words/3_letters_1_10.txt", 3},
        {"dict_4_letters_1_10", "words/4_letters_1_10.txt", 4},
        {"dict_5_letters_1_10", "words/5_letters_1_10.txt", 5},
        {"dict_6_letters_1_10", "words/6_letters_1_10.txt", 6},
        {"global_words_3", "words/global_words_3.txt", 3},
        {"global_words_4", "words/global_words_4.txt", 4},
        {"global_words_5", "words/global_words_5.txt", 5},
        {"global_words_6", "words/global_words_6.txt", 6},
        {"global_words_7", "words/global_words_7.txt", 7},
        {"global_words_8", "words/global_words_8.txt", 8},
        {"scramble_3_dict", "words/scramble_3.txt", 3},
        {"scramble_4_dict", "words/scramble_4.txt", 4},
        {"scramble_5_dict", "words/scramble_5.txt", 5},
        {"scramble_6_dict", "words/scramble_6.txt", 6},
        {"scramble_7_dict", "words/scramble_7.txt", 7},
        {"scramble_8_dict", "words/scramble_8.txt", 8},
        {"wrap_3_dict", "words/wrap_3.txt", 3},
        {"wrap_4_dict", "words/wrap_4.txt", 4},
        {"wrap_5_dict", "words/wrap_5.txt", 5},
        {"wrap_6_dict", "words/wrap_6.txt", 6},
        {"wrap_7_dict", "words/wrap_7.txt", 7},
        {"wrap_8_dict", "words/wrap_8.txt", 8},
        {"animals_3_dict", "words/animals_3.txt", 3},
        {"animals_4_dict", "words/animals_4.txt", 4},
        {"animals_5_dict", "words/animals_5.txt", 5},
        {"animals_6_dict", "words/animals_6.txt", 6},
        {"animals_7_dict", "words/animals_7.txt", 7},
        {"animals_8_dict", "words/animals_8.txt", 8},
    }};
    return lists;
}

std::filesystem::path executable_folder() {
    // With the error code a failed look-up gives an empty folder instead of an exception; list
    // paths then resolve against the working directory.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path root() {
    // An override wins even when it is an empty path; without one the executable's folder is
    // looked up once and kept.
    if (root_override()) return *root_override();
    static const std::filesystem::path folder = executable_folder();
    return folder;
}

void set_root(std::filesystem::path folder) {
    root_override() = std::move(folder);
}

std::optional<std::string> read(std::string_view path, std::string* why) {
    auto file = engine::read_small_file(root() / std::filesystem::path(path), max_list_bytes);
    if (!file.ok()) {
        if (why) *why = file.error;
        return std::nullopt;
    }
    return std::move(file.text);
}

std::vector<std::string> entries(std::string_view text) {
    std::vector<std::string> out;
    text = without_mark(text);
    for (std::size_t at = 0;;) {
        const auto raw = next_entry(text, at);
        // Separator runs are skipped first, so an empty entry can only mean the end of the text
        // and no empty word is stored.
        if (raw.empty()) return out;
        out.push_back(upper(raw));
    }
}

bool is_word_of_length(std::string_view entry, int letters) {
    // The size counts bytes, and lower case fails below, so `check_all` upper-cases an entry
    // before asking.
    if (static_cast<int>(entry.size()) != letters) return false;
    for (char c : entry)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

std::string check_all() {
    for (const auto& list : all()) {
        const auto full = (root() / std::filesystem::path(list.path)).string();
        std::string why;
        const auto text = read(list.path, &why);
        if (!text) return "the word list " + full + " " + why;
        // One playable word is enough, and it is usually the first.
        bool playable = false;
        const std::string_view all_text = without_mark(*text);
        for (std::size_t at = 0; !playable;) {
            const auto raw = next_entry(all_text, at);
            if (raw.empty()) break;
            playable = is_word_of_length(upper(raw), list.letters);
        }
        if (!playable)
            return "the word list " + full + " holds no word of " + std::to_string(list.letters) + " letters A to Z";
    }
    return {};
}

}  // namespace word_files

/*
 * Loads one word list and answers look-ups on it through an index. `set_words` reads the file,
 * `onLoadText` splits it, and `build_index` derives three tables that refer to entries by their
 * place in `words`: sorted packed keys, entries that do not pack, and playable entries. `has_word`
 * and `playable_places` rely on those tables matching `words`, so a new text rebuilds them all.
 */
#include "display/keyboard/word_list_loader.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "display/keyboard/word_files.hpp"

namespace {

// Five bits a letter, A as 1, so that entries of different lengths never share a key.
constexpr std::size_t max_packed_letters = 12;

// Twelve letters fill 60 of the 64 bits. CAB is 3, 1, 2, so the key grows from 3 to 97 to 3106.
std::optional<std::uint64_t> packed(std::string_view word) {
    if (word.empty() || word.size() > max_packed_letters) return std::nullopt;
    std::uint64_t key = 0;
    for (char c : word) {
        if (c < 'A' || c > 'Z') return std::nullopt;
        key = (key << 5) | static_cast<std::uint64_t>(c - 'A' + 1);
    }
    return key;
}

// A path that is not in the table gives 0, and then no entry counts as playable.
int letters_of(const std::string& path) {
    for (const auto& list : word_files::all())
        if (list.path == path) return list.letters;
    return 0;
}

}  // namespace

// `path_` is declared before `letters_`, so it is already filled when `letters_of` reads it.
word_list_loader::word_list_loader(std::string path) : path_(std::move(path)), letters_(letters_of(path_)) {}

void word_list_loader::onLoadText(std::string_view text) {
    words = word_files::entries(text);
    build_index();
    loaded_ = true;
}

void word_list_loader::build_index() {
    // Cleared first, as a second text replaces the list rather than adding to it.
    index_.clear();
    unpacked_.clear();
    playable_.clear();
    index_.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto place = static_cast<std::uint32_t>(i);
        if (auto key = packed(words[i]))
            index_.emplace_back(*key, place);
        else
            unpacked_.push_back(place);
        if (word_files::is_word_of_length(words[i], letters_)) playable_.push_back(place);
    }
    std::sort(index_.begin(), index_.end());
}

std::pair<std::size_t, std::size_t> word_list_loader::key_range(std::uint64_t key) const {
    // Place 0 is the lowest, so the search lands on the key's first entry; an unknown key gives an
    // empty range.
    const auto first = std::lower_bound(index_.begin(), index_.end(), std::pair<std::uint64_t, std::uint32_t>{key, 0});
    auto last = first;
    while (last != index_.end() && last->first == key) ++last;
    return {static_cast<std::size_t>(first - index_.begin()), static_cast<std::size_t>(last - index_.begin())};
}

bool word_list_loader::has_word(std::string_view word) const {
    if (auto key = packed(word)) {
        const auto [first, last] = key_range(*key);
        return first != last;
    }
    // A word that does not pack can only equal an entry that did not pack either.
    for (auto place : unpacked_)
        if (words[place] == word) return true;
    return false;
}

void word_list_loader::playable_places(std::string_view word, std::vector<std::size_t>& out) const {
    if (!word_files::is_word_of_length(word, letters_)) return;
    const auto [first, last] = key_range(*packed(word));
    // The index keeps equal keys in file order, so the places come out ascending.
    for (std::size_t i = first; i < last; ++i) {
        // Equal keys mean equal words, so this place is sure to be in `playable_`: with places 0,
        // 2 and 5 there, place 5 gives 2.
        const auto at = std::lower_bound(playable_.begin(), playable_.end(), index_[i].second);
        out.push_back(static_cast<std::size_t>(at - playable_.begin()));
    }
}

void word_list_loader::set_words() {
    std::string why;
    auto text = word_files::read(path_, &why);
    if (!text) {
        // Start-up has already refused a broken installation; this only shows in a test rig.
        std::fprintf(stderr, "wendrake: the word list %s %s\n", (word_files::root() / path_).string().c_str(),
                     why.c_str());
        // `loaded_` is left alone, so a list that never loaded keeps `has_list()` false.
        return;
    }
    onLoadText(*text);
}

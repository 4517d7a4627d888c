#pragma once
// A loader of one packaged word list: when it first joins the stage it reads its file into
// `words` (word_files::entries: upper case, file order, duplicates and all) and builds, once, the
// look-ups that the word service asks of it on every check and every draw.
// The 28 loader classes (word_lists.hpp) differ only in their name and file.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/node.hpp"

class word_list_loader : public engine::node {
public:
    // The entries of the file; empty until the file has loaded. The look-ups below are built from
    // them by onLoadText, so the list changes only through it.
    std::vector<std::string> words;

    bool has_list() const { return loaded_; }
    const std::string& path() const { return path_; }
    // The word length of the list (3 to 8).
    int letters() const { return letters_; }

    // Takes the whole text of the file (see word_files::entries for how it is split).
    void onLoadText(std::string_view text);

    // Whether `word` is one of the entries, exactly as written: a search in a sorted index.
    bool has_word(std::string_view word) const;

    // The playable entries (exactly letters() letters A to Z), numbered among themselves in file
    // order: the words a target is drawn from.
    std::size_t playable_count() const { return playable_.size(); }
    const std::string& playable(std::size_t place) const { return words[playable_[place]]; }
    // Appends the places among the playable entries at which `word` stands, in ascending order
    // (more than one for a word written more than once).
    void playable_places(std::string_view word, std::vector<std::size_t>& out) const;

protected:
    explicit word_list_loader(std::string path);
    // The stage notification fires only once, so the file is read once however often the loader
    // is moved in the tree.
    void on_added_to_stage() override { set_words(); }

private:
    // Reads the file at once: the lists must be whole before the first word is picked.
    void set_words();
    void build_index();
    // The entries sharing `word`'s packed key, as a range of index_.
    std::pair<std::size_t, std::size_t> key_range(std::uint64_t key) const;

    std::string path_;
    int letters_ = 0;
    bool loaded_ = false;
    // Every entry of letters A to Z (up to 12 of them) packed into one number, with its place in
    // `words`, sorted: a few bytes an entry, built in a few milliseconds for all 28 lists.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> index_;
    // Entries that do not pack (other characters, too long); no spelled word is one of them.
    std::vector<std::uint32_t> unpacked_;
    std::vector<std::uint32_t> playable_;  // places in `words`, ascending
};

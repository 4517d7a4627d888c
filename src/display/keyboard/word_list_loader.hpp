#pragma once
// A loader of one packaged word list: when it first joins the stage it reads its file, upper-cases
// the text and splits it at every comma into `words`, in file order, duplicates and all.
// The 28 loader classes (word_lists.hpp) differ only in their name and file.
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/node.hpp"

class word_list_loader : public engine::node {
public:
    // The words of the file; empty until the file has loaded (a loaded file gives at least one
    // entry, since an empty text is one empty word).
    std::vector<std::string> words;

    bool has_list() const { return loaded_; }
    // Whether `word` is one of the entries, exactly as written (the lists are upper case).
    bool has_word(const std::string& word) const;
    const std::string& path() const { return path_; }

    // Takes the whole text of the file. Nothing is trimmed, filtered, sorted or merged: every
    // character between two commas belongs to a word.
    void onLoadText(std::string_view text);

protected:
    explicit word_list_loader(std::string path) : path_(std::move(path)) {}
    // The stage notification fires only once, so the file is read once however often the loader
    // is moved in the tree.
    void on_added_to_stage() override { set_words(); }

private:
    // Reads the file at once: the lists must be whole before the first word is picked.
    void set_words();

    std::string path_;
    bool loaded_ = false;
};

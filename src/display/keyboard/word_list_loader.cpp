#include "display/keyboard/word_list_loader.hpp"

#include <cstdio>

#include "display/keyboard/word_files.hpp"

void word_list_loader::onLoadText(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    words.clear();
    std::size_t start = 0;
    for (;;) {
        auto comma = upper.find(',', start);
        if (comma == std::string::npos) {
            words.push_back(upper.substr(start));
            break;
        }
        words.push_back(upper.substr(start, comma - start));
        start = comma + 1;
    }
    loaded_ = true;
}

bool word_list_loader::has_word(const std::string& word) const {
    for (const auto& x : words)
        if (x == word) return true;
    return false;
}

void word_list_loader::set_words() {
    auto text = word_files::read(path_);
    if (!text) {
        // Start-up has already refused a broken installation; this only shows in a test rig.
        std::fprintf(stderr, "wendrake: cannot read the word list %s\n", (word_files::root() / path_).string().c_str());
        return;
    }
    onLoadText(*text);
}

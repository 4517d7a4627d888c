#pragma once
// Points the word-list loaders at the committed lists of the source tree, which hold the same
// "words/" folder that the build puts beside the executable.
#include <filesystem>

#include "display/keyboard/word_files.hpp"

namespace test_support {

inline std::filesystem::path source_assets() {
    return std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets";
}

// Sets the word-list root for one test and puts the previous one back after it.
class source_word_lists {
public:
    source_word_lists() : previous_(word_files::root()) { word_files::set_root(source_assets()); }
    ~source_word_lists() { word_files::set_root(previous_); }

private:
    std::filesystem::path previous_;
};

}  // namespace test_support

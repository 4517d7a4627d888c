/*
 * Declares the loaders through one macro, each a default-constructible class that passes its file
 * to `word_list_loader`, which does the loading and the look-ups. The classes add no state of
 * their own, so they differ in type and in `file_path` alone. The word length is not given here:
 * the base class finds it by looking the path up in `word_files::all()`.
 */
#pragma once
// The 28 word-list loaders, one class per packaged file (see word_list_loader.hpp).
#include "display/keyboard/word_list_loader.hpp"

// `file` has to be a constant such as a string literal, as it also initialises a `constexpr`
// pointer. The macro supplies the class's closing semicolon, so its uses need none.
#define WENDRAKE_WORD_LIST(class_name, file)           \
    class class_name : public word_list_loader {       \
    public:                                            \
        static constexpr const char* file_path = file; \
        class_name() : word_list_loader(file) {}       \
    };

// Each path must match its row in `word_files::all()` character for character; otherwise the
// length stays 0 and no word is playable.
WENDRAKE_WORD_LIST(dict_3_letters_1_10, "words/3_letters_1_10.txt")
WENDRAKE_WORD_LIST(dict_4_letters_1_10, "words/4_letters_1_10.txt")
WENDRAKE_WORD_LIST(dict_5_letters_1_10, "words/5_letters_1_10.txt")
WENDRAKE_WORD_LIST(dict_6_letters_1_10, "words/6_letters_1_10.txt")
WENDRAKE_WORD_LIST(global_words_3, "words/global_words_3.txt")
WENDRAKE_WORD_LIST(global_words_4, "words/global_words_4.txt")
WENDRAKE_WORD_LIST(global_words_5, "words/global_words_5.txt")
WENDRAKE_WORD_LIST(global_words_6, "words/global_words_6.txt")
WENDRAKE_WORD_LIST(global_words_7, "words/global_words_7.txt")
WENDRAKE_WORD_LIST(global_words_8, "words/global_words_8.txt")
WENDRAKE_WORD_LIST(scramble_3_dict, "words/scramble_3.txt")
WENDRAKE_WORD_LIST(scramble_4_dict, "words/scramble_4.txt")
WENDRAKE_WORD_LIST(scramble_5_dict, "words/scramble_5.txt")
WENDRAKE_WORD_LIST(scramble_6_dict, "words/scramble_6.txt")
WENDRAKE_WORD_LIST(scramble_7_dict, "words/scramble_7.txt")
WENDRAKE_WORD_LIST(scramble_8_dict, "words/scramble_8.txt")
WENDRAKE_WORD_LIST(wrap_3_dict, "words/wrap_3.txt")
WENDRAKE_WORD_LIST(wrap_4_dict, "words/wrap_4.txt")
WENDRAKE_WORD_LIST(wrap_5_dict, "words/wrap_5.txt")
WENDRAKE_WORD_LIST(wrap_6_dict, "words/wrap_6.txt")
WENDRAKE_WORD_LIST(wrap_7_dict, "words/wrap_7.txt")
WENDRAKE_WORD_LIST(wrap_8_dict, "words/wrap_8.txt")
WENDRAKE_WORD_LIST(animals_3_dict, "words/animals_3.txt")
WENDRAKE_WORD_LIST(animals_4_dict, "words/animals_4.txt")
WENDRAKE_WORD_LIST(animals_5_dict, "words/animals_5.txt")
WENDRAKE_WORD_LIST(animals_6_dict, "words/animals_6.txt")
WENDRAKE_WORD_LIST(animals_7_dict, "words/animals_7.txt")
WENDRAKE_WORD_LIST(animals_8_dict, "words/animals_8.txt")

#undef WENDRAKE_WORD_LIST

/*
 * Picks the help sentence for a level in two steps: text_number turns path and level into a number
 * counted from 1, and text turns that number into the sentence. Zero stands for no text and comes
 * out as an empty view, so a level out of range passes through both steps without a special case.
 */
#include "managers/manager_levels_help.hpp"

#include <array>

namespace level_help {

namespace {

// String literals side by side are joined at compile time, so these macros let each marked-up
// sentence stay one constant.
#define GREEN "<font color=\"#84c64d\">"
#define END "</font>"

// The position is the text's number, and text_number holds these numbers as literals, so inserting
// or reordering entries means changing it too.
constexpr std::array<std::string_view, text_count> texts{{
    "Tap " GREEN "the missing" END " letter.",
    "Spell " GREEN "words" END " starting with the " GREEN "existing letter." END,
    GREEN "Rearrange the letters to make a word" END ".",
    "Spell " GREEN "words" END " ending with the " GREEN "existing letter." END,
    "Spell any " GREEN "word" END ".",
    "Rearrange the letters to spell a word.",
    "Rearrange the letters to spell a word that starts with the existing letter.",
    "Rearrange the letters to spell a word that ends with the existing letter.",
    "Rearrange the letters and spell the word backwards.",
    "Spell 3 words starting with the existing letter.",
    "Spell 5 words starting with the existing letter.",
    "Spell 8 words starting with the existing letter.",
    "Spell 3 words ending with the existing letter.",
    "Spell 5 words ending with the existing letter.",
    "Spell 8 words ending with the existing letter.",
    "Spell 3 words starting with the existing letters.",
    "Spell 5 words starting with the existing letters.",
    "Spell 8 words starting with the existing letters.",
    "Spell 3 words ending with the existing letters.",
    "Spell 5 words ending with the existing letters.",
    "Spell 8 words ending with the existing letters.",
    "Spell any 3 words backwards.",
    "Spell animal names by tapping the missing letter.",
    "Spell animal names that start with the existing letter.",
    "Rearrange the letters to spell an animal name.",
    "Spell animal names that end with the existing letter.",
    "Spell any animal names.",
    "Spell animal names that end with the existing letters.",
    "Spell animal names that start with the existing letters.",
}};

#undef GREEN
#undef END

// Paths 1 and 4 choose by the level's last digit: 1-2, 3-4, 5-0, 6-7, 8-9.
int by_last_digit(int level, int first, int second, int third, int fourth, int fifth) {
    // Level 20 ends in 0 and gets the third text, as level 15 does.
    switch (level % 10) {
        case 1:
        case 2:
            return first;
        case 3:
        case 4:
            return second;
        case 5:
        case 0:
            return third;
        case 6:
        case 7:
            return fourth;
        default:
            return fifth;
    }
}

}  // namespace

std::string_view text(int number) {
    // The views point at string literals, so they stay valid for the whole run.
    return number >= 1 && number <= text_count ? texts[static_cast<std::size_t>(number - 1)] : std::string_view();
}

int text_number(int path, int level) {
    if (level < 1 || level > 50) return 0;
    switch (path) {
        case 1:
            return by_last_digit(level, 1, 2, 3, 4, 5);
        case 2:
            // Has to precede the cycle below, which would give 49 and 50 text 7.
            if (level >= 49) return 9;
            // Three levels share a text and three texts take turns: 1 to 3 give 6, 4 to 6 give 7,
            // 7 to 9 give 8, and 10 is back at 6.
            return 6 + ((level - 1) / 3) % 3;
        case 3:
            if (level <= 18) return 1;
            // Six texts in turn: 19 gives 10, 24 gives 15 and 25 starts again at 10.
            if (level <= 36) return 10 + (level - 19) % 6;
            if (level <= 48) return 16 + (level - 37) % 6;
            return 22;
        case 4:
            // These exceptions must come before the last-digit choice, which would give level 33
            // text 24, about one existing letter, instead of 29, about several.
            if (level == 33 || level == 34 || level == 43 || level == 44) return 29;
            if (level == 26 || level == 27 || level == 36 || level == 37 || level == 46 || level == 47) return 28;
            return by_last_digit(level, 23, 24, 25, 26, 27);
        default:
            return 0;
    }
}

}  // namespace level_help

#pragma once
// The level definitions: turn the current path and level into a playable level and each of its
// words. Everything set here lives in the data bag, where the board, rings, balls, word service,
// feedback and HUD read it.
#include <string>

#include "engine/display/node.hpp"

class manager_levels : public engine::node {
public:
    // One level's row: how many rings, which letters of the target are given, the mechanic, and
    // whether the balls turn and the word is read backwards.
    struct level_row {
        int rings = 0;   // 3 to 8, also the word length
        char given = 0;  // 0: none, 'F': the first `count` letters, 'L': the last `count` letters
        int count = 0;   // letters given
        std::string mechanic;
        bool rotate = false;
        bool backwards = false;

        bool valid() const { return rings != 0; }
        // Whether ring `index` (0 based) shows a given letter.
        bool is_given(int index) const {
            return (given == 'F' && index < count) || (given == 'L' && index >= rings - count);
        }
    };

    // The design width, read once from the data bag; every ring position is relative to it.
    int screenWidth = 0;

    manager_levels();

    // Clears the per-level state; the level screen calls it at each level start, right before
    // the first `set_count_letters`.
    void init_level();
    // Sets up one word: per-word state, the target (new or kept), the level's row and the help.
    void set_count_letters();

    // The row of a path (1 to 4) and level (1 to 50); an invalid row outside them.
    static level_row row(int path, int level);

private:
    void set_pos_aros(int count);
    void set_help_txt();
};

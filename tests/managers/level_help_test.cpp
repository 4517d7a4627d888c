/*
 * Checks the help text of every level in two ways: as the level manager writes it into the shared
 * data, and straight from the text tables against the level goals. The first test sets screen
 * width, path and level, runs the manager's set-up, then reads the texts back by key. The second
 * needs no manager or harness.
 */
#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "managers/level_tables.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels.hpp"
#include "managers/manager_levels_help.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/harness.hpp"

TEST(level_help, EachLevelShowsItsTextWithTheGreenSpans) {
    test_support::harness h;
    h.datos().set(Main_keys::screenWidth, 720);
    // The path and level are in place before the manager is made and its level initialised.
    h.datos().set(manager_levels_keys::current_path, 1);
    h.datos().set(manager_levels_keys::current_level, 1);
    auto levels = engine::make<manager_levels>();
    levels->init_level();
    levels->set_count_letters();

    // Levels 10 and 45 share this text; the full stop stays outside the coloured span.
    const std::string whole = "<font color=\"#84c64d\">Rearrange the letters to make a word</font>.";
    const std::pair<const char*, std::string> cases[] = {
        {"level_1_txt_1", "Tap <font color=\"#84c64d\">the missing</font> letter."},
        {"level_1_txt_3",
         "Spell <font color=\"#84c64d\">words</font> starting with the "
         "<font color=\"#84c64d\">existing letter.</font>"},
        {"level_1_txt_10", whole},
        {"level_1_txt_45", whole},
        {"level_1_txt_29", "Spell any <font color=\"#84c64d\">word</font>."},
        {"level_4_txt_33", "Spell animal names that start with the existing letters."},
        {"level_4_txt_23", "Spell animal names that start with the existing letter."},
        {"level_4_txt_46", "Spell animal names that end with the existing letters."},
        {"level_2_txt_48", "Rearrange the letters to spell a word."},
        {"level_2_txt_49", "Rearrange the letters and spell the word backwards."},
        {"level_3_txt_42", "Spell 8 words ending with the existing letters."},
        {"level_3_txt_50", "Spell any 3 words backwards."},
        {"level_3_txt_24", "Spell 8 words ending with the existing letter."},
    };
    // Exact comparison, so singular and plural count: on path 4, level 23 says "letter" and level
    // 33 "letters".
    for (const auto& [key, text] : cases) EXPECT_EQ(h.datos().get_text(key), text) << key;

    // All 200 are written; markup only in the five texts of path 1, the first of which paths 3
    // shows on its one-letter levels 1 to 18.
    for (int path = 1; path <= 4; ++path)
        for (int level = 1; level <= 50; ++level) {
            const auto t = h.datos().get_text(level_tables_keys::of(path, level_tables_keys::_txt_, level));
            // The check on markup below works both ways: on path 3, level 18 must have it and
            // level 19 must not.
            EXPECT_FALSE(t.empty()) << path << "/" << level;
            EXPECT_EQ(t.find('<') != std::string::npos, path == 1 || (path == 3 && level <= 18))
                << path << "/" << level;
        }
}

TEST(level_help, WordCountsOnPathThreeAreTheLevelGoals) {
    // Starts at 19 because levels 1 to 18 of this path show a text that names no number.
    for (int level = 19; level <= 50; ++level) {
        const std::string t(level_help::text(level_help::text_number(3, level)));
        const auto goal = std::to_string(level_tables::row(3, level).goal);
        // The leading space keeps a goal of 8 from matching inside "18 words".
        EXPECT_NE(t.find(" " + goal + " words"), std::string::npos) << level << ": " << t;
    }
}

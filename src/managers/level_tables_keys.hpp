#pragma once
// The bag keys of every level, built from a prefix, the path and the level's number:
// "level_P_goal_L" and its kin per path P and level L, "level_speed_L" and "level_stars_L" per
// level. level_tables writes the tables at start-up; the level's best words and score are stored.
#include <string>
#include <string_view>

#include "engine/bag.hpp"

namespace level_tables_keys {
// integer "level_P_goal_L": the accepted words that complete the level (3, 5, 8 or 10)
inline constexpr const char* _goal_ = "_goal_";
// integer "level_P_letters_L": the letter balls of the level (what the count means is the mechanic's)
inline constexpr const char* _letters_ = "_letters_";
// integer, stored "level_P_score_L": the level's best score
inline constexpr const char* _score_ = "_score_";
// integer "level_P_time_L": the level's time limit in the timed mode, in seconds
inline constexpr const char* _time_ = "_time_";
// text "level_P_txt_L": the help text of the level's intro panel
inline constexpr const char* _txt_ = "_txt_";
// integer "level_P_word_length_L": the letters of every target word, the answer rings laid out
inline constexpr const char* _word_length_ = "_word_length_";
// integer, stored "level_P_words_L": the most words found in one play of the level
inline constexpr const char* _words_ = "_words_";
// the prefix of the per-path families above
inline constexpr const char* level_ = "level_";
// integer "level_speed_L": the balls' speed on the level, in design pixels per second
inline constexpr const char* level_speed_ = "level_speed_";
// list of 3 integers "level_stars_L": the level's score marks: a first number, then the second
// and the third star's thresholds
inline constexpr const char* level_stars_ = "level_stars_";

// "level_P<kind>L", for a kind above (`_goal_`, `_words_`, ...); the path and the level as numbers
// or as their text.
template <class Path, class Level>
std::string of(const Path& path, std::string_view kind, const Level& level) {
    return engine::key(level_, path, kind, level);
}
}  // namespace level_tables_keys

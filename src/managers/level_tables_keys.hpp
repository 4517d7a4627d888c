#pragma once
// The bag keys of every level, built from a prefix, the path and the level's number:
// "level_P_goal_L" and its kin per path P and level L, "level_speed_L" and "level_stars_L" per
// level. level_tables writes the tables at start-up; the level's best words and score are stored.
#include <string>
#include <string_view>

#include "engine/bag.hpp"

namespace level_tables_keys {
inline constexpr const char* _goal_ = "_goal_";
inline constexpr const char* _letters_ = "_letters_";
inline constexpr const char* _score_ = "_score_";
inline constexpr const char* _time_ = "_time_";
inline constexpr const char* _txt_ = "_txt_";
inline constexpr const char* _word_length_ = "_word_length_";
inline constexpr const char* _words_ = "_words_";
inline constexpr const char* level_ = "level_";
inline constexpr const char* level_speed_ = "level_speed_";
inline constexpr const char* level_stars_ = "level_stars_";

// "level_P<kind>L", for a kind above (`_goal_`, `_words_`, ...); the path and the level as numbers
// or as their text.
template <class Path, class Level>
std::string of(const Path& path, std::string_view kind, const Level& level) {
    return engine::key(level_, path, kind, level);
}
}  // namespace level_tables_keys

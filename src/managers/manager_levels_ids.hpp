#pragma once
// The bag keys of the level in play: what the level manager sets up for each level (its path and
// number, the board, the rings and their letters, the counters of the row) and the screen and
// board then read and change.
namespace manager_levels_keys {
inline constexpr const char* achv_streak_level = "achv_streak_level";
inline constexpr const char* anagram_letters = "anagram_letters";
inline constexpr const char* anagram_removed = "anagram_removed";
inline constexpr const char* aro_scale = "aro_scale";
inline constexpr const char* backwards = "backwards";
inline constexpr const char* bad_message = "bad_message";
inline constexpr const char* board_type_game = "board_type_game";
inline constexpr const char* change_to_new_word = "change_to_new_word";
inline constexpr const char* colors_letters = "colors_letters";
inline constexpr const char* current_level = "current_level";
inline constexpr const char* current_path = "current_path";
inline constexpr const char* game_end = "game_end";
inline constexpr const char* input_word = "input_word";
inline constexpr const char* jugando = "jugando";
inline constexpr const char* letters_added = "letters_added";
inline constexpr const char* level_letters = "level_letters";
inline constexpr const char* level_score = "level_score";
inline constexpr const char* level_words = "level_words";
inline constexpr const char* mechanics = "mechanics";
inline constexpr const char* missing_letter_ = "missing_letter_";
inline constexpr const char* numBolas = "numBolas";
inline constexpr const char* numWins = "numWins";
inline constexpr const char* num_letters = "num_letters";
inline constexpr const char* pause = "pause";
inline constexpr const char* porcent_miss = "porcent_miss";
inline constexpr const char* posX_ = "posX_";
inline constexpr const char* posY = "posY";
inline constexpr const char* rotate_mode = "rotate_mode";
inline constexpr const char* set_letters_board = "set_letters_board";
inline constexpr const char* total_aros = "total_aros";
inline constexpr const char* total_letters = "total_letters";
inline constexpr const char* verificando = "verificando";
inline constexpr const char* word_letters = "word_letters";
inline constexpr const char* word_points = "word_points";
inline constexpr const char* word_to_anagram = "word_to_anagram";
}  // namespace manager_levels_keys

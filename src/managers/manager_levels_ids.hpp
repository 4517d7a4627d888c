#pragma once
// The bag keys of the level in play: what the level manager sets up for each level (its path and
// number, the board, the rings and their letters, the counters of the row) and the screen and
// board then read and change.
namespace manager_levels_keys {
// integer, stored: the achievement counter of words in a streak within one level
inline constexpr const char* achv_streak_level = "achv_streak_level";
// list of texts: the target word split into its letters, first letter first
inline constexpr const char* anagram_letters = "anagram_letters";
// boolean: a letter taken back from a ring waits to be dealt again
inline constexpr const char* anagram_removed = "anagram_removed";
// real: the answer rings' scale (1 for 3 or 4 letters, 0.8 for 5, 0.65 for 6)
inline constexpr const char* aro_scale = "aro_scale";
// boolean: the level's words are spelt backwards (set by its row)
inline constexpr const char* backwards = "backwards";
// list of texts: the refusal texts of the word check, by refusal code
inline constexpr const char* bad_message = "bad_message";
// text: the board in use, "SINGLE", "MULTIPLAYER" or "PRIZE"
inline constexpr const char* board_type_game = "board_type_game";
// boolean: the next word set-up picks a new target (true after an accepted word)
inline constexpr const char* change_to_new_word = "change_to_new_word";
// list of colours: the colour of the letter in each answer ring
inline constexpr const char* colors_letters = "colors_letters";
// integer: the level (1 to 50) being played; 0 until one is chosen
inline constexpr const char* current_level = "current_level";
// integer: the path (1 to 4) shown on the map and played
inline constexpr const char* current_path = "current_path";
// boolean: the level has ended (cleared by the next level's set-up)
inline constexpr const char* game_end = "game_end";
// text: the word spelt in the answer rings
inline constexpr const char* input_word = "input_word";
// boolean: a turn or a level is being played, so taps and timers count
inline constexpr const char* jugando = "jugando";
// integer: the letters picked into the current word (a ring tap takes one off)
inline constexpr const char* letters_added = "letters_added";
// integer: the letter balls of the level in play (its table's `_letters_`)
inline constexpr const char* level_letters = "level_letters";
// integer: the score of the level in play
inline constexpr const char* level_score = "level_score";
// integer: the words accepted in the level in play
inline constexpr const char* level_words = "level_words";
// text: the board's mechanic ("NORMAL", "DROP", "ANAGRAM", ...), from the level's row
inline constexpr const char* mechanics = "mechanics";
// text "missing_letter_N" (N = 1 to 8): the target word's letter at position N; unset past its end
inline constexpr const char* missing_letter_ = "missing_letter_";
// integer: the variant of the next letter-tap sound, from 1 for each word
inline constexpr const char* numBolas = "numBolas";
// integer: the variant of the next correct-word sound, 1 to 10
inline constexpr const char* numWins = "numWins";
// integer: the letters the player must place, the empty answer rings
inline constexpr const char* num_letters = "num_letters";
// boolean: the game is paused, until it resumes
inline constexpr const char* pause = "pause";
// integer: the index of the next target letter to seed among the balls
inline constexpr const char* porcent_miss = "porcent_miss";
// real "posX_N" (N = 0 to 7): the x of answer ring N, centred on the screen
inline constexpr const char* posX_ = "posX_";
// real: the y of every answer ring
inline constexpr const char* posY = "posY";
// boolean: the balls are turned as they move (set by the level's row)
inline constexpr const char* rotate_mode = "rotate_mode";
// integer: the position in the letter-seeding cycle of the balls
inline constexpr const char* set_letters_board = "set_letters_board";
// integer: the answer rings shown, the target word's length
inline constexpr const char* total_aros = "total_aros";
// list: one entry per letter that has reached its ring; full at `num_letters`, the word is checked
inline constexpr const char* total_letters = "total_letters";
// boolean: the row is full and its word is being checked
inline constexpr const char* verificando = "verificando";
// list of texts: the letter in each answer ring, "" for an empty one
inline constexpr const char* word_letters = "word_letters";
// integer: the points of the word being spelt
inline constexpr const char* word_points = "word_points";
// text: the target word, upper case, as long as the level's word length
inline constexpr const char* word_to_anagram = "word_to_anagram";
}  // namespace manager_levels_keys

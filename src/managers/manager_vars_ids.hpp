#pragma once
// The bag keys manager_vars keeps: the tables the start-up writes once: alphabets and letter values, the week's prizes,
// colours, the balloon textures.
namespace manager_vars_keys {
// list of texts: the 26 letter values ("1" to "9") in the order of `Alphabet_1`
inline constexpr const char* Alph_1_val = "Alph_1_val";
// list of texts: the letters "A" to "Z"
inline constexpr const char* Alphabet_1 = "Alphabet_1";
// list of texts: the 21 consonants ("Y" among them)
inline constexpr const char* Alphabet_consonants = "Alphabet_consonants";
// list of texts: the 5 vowels
inline constexpr const char* Alphabet_vowels = "Alphabet_vowels";
// list "bonus_prizes_day_N" (N = 1 to 7): the daily prize card table of day N
inline constexpr const char* bonus_prizes_day_ = "bonus_prizes_day_";
inline constexpr const char* bonus_prizes_day_1 = "bonus_prizes_day_1";
inline constexpr const char* bonus_prizes_day_2 = "bonus_prizes_day_2";
inline constexpr const char* bonus_prizes_day_3 = "bonus_prizes_day_3";
inline constexpr const char* bonus_prizes_day_4 = "bonus_prizes_day_4";
inline constexpr const char* bonus_prizes_day_5 = "bonus_prizes_day_5";
inline constexpr const char* bonus_prizes_day_6 = "bonus_prizes_day_6";
inline constexpr const char* bonus_prizes_day_7 = "bonus_prizes_day_7";
// integer: the balls' speed on the challenge board, in design pixels per second
inline constexpr const char* challenge_speed = "challenge_speed";
// list of colours: the 8 ball colours
inline constexpr const char* general_colors = "general_colors";
// list of colours: the map's level buttons: a played level's, then each path's
inline constexpr const char* paths_colors = "paths_colors";
// the ball picture "globos", fetched once and shared
inline constexpr const char* texture_globos = "texture_globos";
}  // namespace manager_vars_keys

#pragma once
// The bag keys manager_vars keeps: the tables the start-up writes once: alphabets and letter values, the week's prizes,
// colours, the balloon textures.
namespace manager_vars_keys {
inline constexpr const char* Alph_1_val = "Alph_1_val";
inline constexpr const char* Alphabet_1 = "Alphabet_1";
inline constexpr const char* Alphabet_consonants = "Alphabet_consonants";
inline constexpr const char* Alphabet_vowels = "Alphabet_vowels";
inline constexpr const char* bonus_prizes_day_ = "bonus_prizes_day_";
inline constexpr const char* bonus_prizes_day_1 = "bonus_prizes_day_1";
inline constexpr const char* bonus_prizes_day_2 = "bonus_prizes_day_2";
inline constexpr const char* bonus_prizes_day_3 = "bonus_prizes_day_3";
inline constexpr const char* bonus_prizes_day_4 = "bonus_prizes_day_4";
inline constexpr const char* bonus_prizes_day_5 = "bonus_prizes_day_5";
inline constexpr const char* bonus_prizes_day_6 = "bonus_prizes_day_6";
inline constexpr const char* bonus_prizes_day_7 = "bonus_prizes_day_7";
inline constexpr const char* challenge_speed = "challenge_speed";
inline constexpr const char* general_colors = "general_colors";
inline constexpr const char* paths_colors = "paths_colors";
inline constexpr const char* texture_globos = "texture_globos";
}  // namespace manager_vars_keys

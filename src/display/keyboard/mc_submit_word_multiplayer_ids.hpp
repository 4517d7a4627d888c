#pragma once
// What the challenge board's word service hears on "ProjectEvent.INPUT_LETTER_MULTIPLAYER" and
// answers on "ProjectEvent.VERIFICA_WORD". One per line, sorted.
namespace mc_submit_word_multiplayer_ids {
inline constexpr const char* bien = "bien";
inline constexpr const char* mal = "mal";
inline constexpr const char* search_word_multiplayer = "search_word_multiplayer";
inline constexpr const char* verificar_word = "verificar_word";
}  // namespace mc_submit_word_multiplayer_ids

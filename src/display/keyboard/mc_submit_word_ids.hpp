#pragma once
// The word service's ids on "ProjectEvent.INPUT_LETTER".
namespace mc_submit_word_ids {
inline constexpr const char* search_word = "search_word";
inline constexpr const char* verificar_word = "verificar_word";
}  // namespace mc_submit_word_ids

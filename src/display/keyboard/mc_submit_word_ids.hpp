#pragma once
// The word service's ids on "ProjectEvent.INPUT_LETTER".
namespace mc_submit_word_ids {
inline constexpr const char* search_word = "search_word";
inline constexpr const char* verificar_word = "verificar_word";
}  // namespace mc_submit_word_ids

// The bag keys mc_submit_word keeps.
namespace mc_submit_word_keys {
// integer: the refusal code of the last refused word, an index into `bad_message`
inline constexpr const char* bad_id = "bad_id";
// list of texts: the words accepted in the level or turn in play
inline constexpr const char* word_takes = "word_takes";
}  // namespace mc_submit_word_keys

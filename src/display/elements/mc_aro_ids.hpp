#pragma once
// The ids mc_aro answers on "ProjectEvent.SELECT_FICHA": a ring of the answer row.
namespace mc_aro_ids {
inline constexpr const char* set_aro_letter = "set_aro_letter";
}  // namespace mc_aro_ids

// The bag keys mc_aro keeps.
namespace mc_aro_keys {
// text: the letter last taken back from a ring, to be dealt again
inline constexpr const char* anagram_letter_removed = "anagram_letter_removed";
}  // namespace mc_aro_keys

#pragma once
// The sound manager's ids on "ProjectEvent.SOUNDS_ACTIONS" (a piece of music or an effect each)
// and the bag keys it keeps for itself.
namespace manager_sound_ids {
inline constexpr const char* bad_word = "bad_word";
inline constexpr const char* click = "click";
inline constexpr const char* click_bola = "click_bola";
inline constexpr const char* coin = "coin";
inline constexpr const char* correct_word = "correct_word";
inline constexpr const char* intro = "intro";
inline constexpr const char* music_high = "music_high";
// boolean: the music has been faded low
inline constexpr const char* music_low = "music_low";
inline constexpr const char* music_menu = "music_menu";
inline constexpr const char* music_off = "music_off";
inline constexpr const char* pop_pup = "pop_pup";
inline constexpr const char* remove_ficha = "remove_ficha";
inline constexpr const char* set_sound = "set_sound";
}  // namespace manager_sound_ids

// The bag keys the sound manager keeps for itself.
namespace manager_sound_keys {
inline constexpr const char* music_low = "music_low";
// boolean, stored: sound on
inline constexpr const char* sonido = "sonido";
// boolean: the welcome sound and music have started in this run
inline constexpr const char* sound_intro = "sound_intro";
}  // namespace manager_sound_keys

// The field of `set_sound`: the name of the effect to play.
namespace manager_sound_fields {
inline constexpr const char* sound = "sound";
}  // namespace manager_sound_fields

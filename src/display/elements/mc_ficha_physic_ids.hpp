#pragma once
// The bag keys mc_ficha_physic keeps: a letter ball.
namespace mc_ficha_physic_keys {
// integer: the random ball letters dealt in this run; every third is a vowel
inline constexpr const char* porcent_letters = "porcent_letters";
// integer: the variant (1 to 4) of the next ball-pop sound, cycling
inline constexpr const char* sound_explode_ficha = "sound_explode_ficha";
}  // namespace mc_ficha_physic_keys

// The fields of what a ball sends as it is picked, flies into its ring, lands or pops: on
// "ProjectEvent.SELECT_FICHA" and "ProjectEvent.EXPLODE_FICHA".
namespace mc_ficha_physic_fields {
inline constexpr const char* bonus = "bonus";
inline constexpr const char* color = "color";
inline constexpr const char* ficha = "ficha";
inline constexpr const char* fichaX = "fichaX";
inline constexpr const char* fichaY = "fichaY";
inline constexpr const char* id_ficha = "id_ficha";
inline constexpr const char* id_pos = "id_pos";
inline constexpr const char* letter = "letter";
inline constexpr const char* points = "points";
inline constexpr const char* posX = "posX";
inline constexpr const char* posY = "posY";
inline constexpr const char* posx = "posx";
}  // namespace mc_ficha_physic_fields

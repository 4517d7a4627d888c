#pragma once
// The bag keys mc_ficha_physic keeps: a letter ball.
namespace mc_ficha_physic_keys {
inline constexpr const char* porcent_letters = "porcent_letters";
inline constexpr const char* sound_explode_ficha = "sound_explode_ficha";
}  // namespace mc_ficha_physic_keys

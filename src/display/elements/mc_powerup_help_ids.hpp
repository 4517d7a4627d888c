#pragma once
// The bag keys mc_powerup_help keeps: the power-up help.
namespace mc_powerup_help_keys {
// boolean, loaded from the store and never saved: the power-up help is still to be shown
inline constexpr const char* show_powerup_help = "show_powerup_help";
}  // namespace mc_powerup_help_keys

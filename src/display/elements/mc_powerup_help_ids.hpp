#pragma once
// The bag keys mc_powerup_help keeps: the power-up help.
namespace mc_powerup_help_keys {
inline constexpr const char* show_powerup_help = "show_powerup_help";
}  // namespace mc_powerup_help_keys

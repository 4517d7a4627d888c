#pragma once
// The alert layer's ids on "ProjectEvent.CHANGE_SCREEN": each opens its panel (see the
// `add_panel` lines of alert_game.cpp), or closes the layer, or shows the spinner alone.
namespace alert_game_ids {
inline constexpr const char* close_alerts = "close_alerts";
inline constexpr const char* init_end_path = "init_end_path";
inline constexpr const char* init_fin_level = "init_fin_level";
inline constexpr const char* init_game_rate = "init_game_rate";
inline constexpr const char* init_pause_multiplayer = "init_pause_multiplayer";
inline constexpr const char* init_sel_oponnent = "init_sel_oponnent";
inline constexpr const char* init_show_achieve = "init_show_achieve";
inline constexpr const char* open_alert_blocked = "open_alert_blocked";
inline constexpr const char* open_alert_fin_prize = "open_alert_fin_prize";
inline constexpr const char* open_alert_init_gme = "open_alert_init_gme";
inline constexpr const char* open_alert_init_prize = "open_alert_init_prize";
inline constexpr const char* open_alert_loading = "open_alert_loading";
inline constexpr const char* open_alert_pause = "open_alert_pause";
inline constexpr const char* open_alert_powerups = "open_alert_powerups";
inline constexpr const char* open_shop_paths = "open_shop_paths";
inline constexpr const char* open_unlock = "open_unlock";
}  // namespace alert_game_ids

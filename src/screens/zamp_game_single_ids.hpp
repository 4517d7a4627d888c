#pragma once
// The level screen's ids: on "ProjectEvent.CHANGE_SCREEN" (the game's course and the power-ups),
// on "ProjectEvent.SELECT_FICHA" (a ball picked, taken back, landed or popped) and on
// "ProjectEvent.VERIFICA_WORD" (the verdict on a full row); the launch's own two among them. In
// capitals, values: SINGLE, the `board_type_game` of a level, and the `type_end_game` COMPLETE
// (the goal reached) or TIME (the time run out).
namespace zamp_game_single_ids {
inline constexpr const char* COMPLETE = "COMPLETE";
inline constexpr const char* SINGLE = "SINGLE";
inline constexpr const char* TIME = "TIME";
inline constexpr const char* add = "add";
inline constexpr const char* addBall_physic = "addBall_physic";
inline constexpr const char* bien = "bien";
inline constexpr const char* end_game = "end_game";
inline constexpr const char* explotar_ficha = "explotar_ficha";
inline constexpr const char* fin_time = "fin_time";
inline constexpr const char* init_game = "init_game";
inline constexpr const char* lanzar_balls_shooting = "lanzar_balls_shooting";
inline constexpr const char* mal = "mal";
inline constexpr const char* pause_game = "pause_game";
inline constexpr const char* powerup_add_board = "powerup_add_board";
inline constexpr const char* powerup_remove_board = "powerup_remove_board";
inline constexpr const char* powerup_reset_time = "powerup_reset_time";
inline constexpr const char* powerup_set_hint = "powerup_set_hint";
inline constexpr const char* remove = "remove";
inline constexpr const char* reset_game = "reset_game";
inline constexpr const char* resume_game = "resume_game";
inline constexpr const char* verificar_word = "verificar_word";
}  // namespace zamp_game_single_ids

// The bag keys zamp_game_single keeps.
namespace zamp_game_single_keys {
// integer, stored: the achievement counter of words in a streak
inline constexpr const char* achv_streak = "achv_streak";
// integer, stored: the achievement counter of accepted words
inline constexpr const char* achv_words = "achv_words";
// boolean: the next pause opens the pause panel
inline constexpr const char* open_alert_pauused = "open_alert_pauused";
// boolean: the alphabet board of power-up 2 is up
inline constexpr const char* power_board_active = "power_board_active";
// boolean: closing the alert layer pauses the game again
inline constexpr const char* set_pause_alert = "set_pause_alert";
// text: how the level ended, "COMPLETE" (goal reached) or "TIME"
inline constexpr const char* type_end_game = "type_end_game";
// integer: accepted words in a row, for the achievements
inline constexpr const char* words_in_streak = "words_in_streak";
}  // namespace zamp_game_single_keys

#pragma once
// The screen on which a single-player level is played, and the controller of that level: it owns
// the level definitions, the word service, the physics board with its launch, the pick burst and
// the heads-up display, and runs one level from the intro to its end: the start of play, picks
// and take-backs, the check of a full row, the verdict, the next word, the end at the goal or at
// time-out, pause, resume, quit and restart, and the effects of the three power-ups.
//
// Every bus handler acts only while `board_type_game` is "SINGLE". A level ends once: from its end
// to the next `init`, nothing counts a word, sets up a word, makes balls or tiles, sets `jugando`
// or ends the level again, and the pause button is inert. With no level of its own set up and on
// show, a pause does nothing.
//
// Two waits live on opacities and nothing else may wait there: the launch chains and the fade
// before the intro on the screen's, the 1 s verdict wait on the display's.
#include <memory>
#include <vector>

#include "display/elements/mc_ficha_powerup.hpp"
#include "display/elements/mc_world.hpp"
#include "display/huds/hud_single.hpp"
#include "display/huds/hud_single_powerups.hpp"
#include "display/keyboard/mc_submit_word.hpp"
#include "engine/runtime.hpp"
#include "managers/manager_levels.hpp"
#include "screens/zamp_game_board.hpp"
#include "screens/zamp_game_single_launch.hpp"

class zamp_game_single : public zamp_game_board<zamp_game_single, mc_submit_word, mc_world, hud_single> {
public:
    zamp_game_single();

    // Sets the level of `current_path` and `current_level` up and fades in; then the intro panel.
    void init() override;

    // Children, bottom first: this manager, then the board's own (zamp_game_board).
    std::shared_ptr<manager_levels> Levels;
    // The display's power-up bar.
    std::shared_ptr<hud_single_powerups> Powerups;

    // The launch by mechanic; it keeps the ball list (`ficha`) and the next id (`id_ficha`).
    std::unique_ptr<zamp_game_single_launch> launch;
    // The A-Z tiles by id. An entry of the screen's list is the ball at that id, or, where no ball
    // has taken the id since the tiles were laid out, the tile.
    std::vector<std::shared_ptr<mc_ficha_powerup>> tiles;

    int id_ficha() const { return launch ? launch->id_ficha : 0; }
    // From the level end to the next `init`.
    bool level_over() const { return over_; }
    // A level of this screen is set up, on show and not over: the only time it can pause.
    bool level_running() const;

    // --- the handlers, public so that tests and tools can reach them as the bus does
    void init_game();
    void pause_game();
    void resume_game();
    void end_game();
    void reset_game();
    void fin_time();
    void add(const ProjectEvent& e);
    void remove(const ProjectEvent& e);
    void verificar_word();
    void bien();
    void mal();
    void continue_game();
    void next_word();
    void powerup_set_hint();
    void powerup_reset_time();
    void powerup_add_board();
    void powerup_remove_board();
    void explotar_ficha(const ProjectEvent& e);
    void loop();

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void on_select_ficha(const ProjectEvent& e);
    void on_verdict(const ProjectEvent& e);
    void lay_out_tiles();
    void new_board_on_anagram();
    bool letter_in_flight() const;
    // A letter reached its ring: the row may be full, and a held-back deal may run.
    void letter_landed();
    // Runs a deal held back by a flight once the last flight has landed.
    void board_after_landing();
    std::int64_t goal() const;

    // Runs fn on the entries with an id below `id_ficha`, in id order, or on every entry.
    template <class Ball, class Tile>
    void for_entries(bool all, Ball on_ball, Tile on_tile);
    void fade_all_entries();

    bool over_ = false;
    // From `init` until the level is quit.
    bool set_up_ = false;
    // The alphabet-board power-up used on ANAGRAM while a row awaits its verdict: run after the
    // next word is set up.
    bool board_after_next_word_ = false;
    // The same power-up used on ANAGRAM while a picked letter flies: run once every flight has landed.
    bool board_after_landing_ = false;
};

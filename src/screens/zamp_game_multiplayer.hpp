#pragma once
// The challenge board: the screen on which the local player plays the one timed turn of a match,
// and its controller. It owns the turn set-up, the word service, the tile layer, the physics world
// with its letter balls, the pick burst and the heads-up display, and runs the turn from its start
// panel to its end: the start, picks and take-backs, the check of a full row, the verdict, the next
// word, the three power-ups, pause, resume, resignation and the end when the timer bar runs out.
// It never talks to the cloud store: at the end it leaves `multiplayer_score` and
// `info_status_game` in the bag and sends "fin_multiplayer".
//
// Every handler acts only while `board_type_game` is "MULTIPLAYER". A turn starts once and ends
// once per `init`.
#include <memory>
#include <vector>

#include "display/elements/mc_ficha_physic_multiplayer.hpp"
#include "display/elements/mc_ficha_powerup.hpp"
#include "display/elements/mc_world_multiplayer.hpp"
#include "display/huds/hud_multiplayer.hpp"
#include "display/keyboard/mc_submit_word_multiplayer.hpp"
#include "engine/tween/tween_engine.hpp"
#include "managers/manager_challenge.hpp"
#include "screens/zamp_game_board.hpp"

class zamp_game_multiplayer
    : public zamp_game_board<zamp_game_multiplayer, mc_submit_word_multiplayer, mc_world_multiplayer, hud_multiplayer> {
public:
    zamp_game_multiplayer();
    ~zamp_game_multiplayer() override;

    // Sets the turn up from the match record and fades in; then the start panel is asked for.
    void init() override;

    // Children, bottom first: this manager, then the board's own (zamp_game_board).
    std::shared_ptr<manager_challenge> Challenge;

    // One entry of the piece table: a letter ball, or, while the alphabet board is up, a tile.
    struct piece {
        std::shared_ptr<mc_ficha_physic_multiplayer> ball;
        std::shared_ptr<mc_ficha_powerup> tile;
    };
    std::vector<piece> pieces;
    int id_ficha = 0;

    // From the turn start ("init_game") and from its end to the next `init`.
    bool turn_started() const { return started_; }
    bool turn_over() const { return over_; }

    // --- the handlers, public so that tests and tools can reach them as the bus does
    void init_game();
    void pause_game();
    void resume_game();
    void resign_game();
    void fin_time_multiplayer();
    void powerup_reset_time();
    void powerup_add_board();
    void powerup_set_hint();
    void add(const ProjectEvent& e);
    void remove(const ProjectEvent& e);
    void verificar_word();
    void powerup_remove_board();
    void bien();
    void mal();
    void next_word();
    void loop();

    static constexpr float verdict_wait_s = 1.0f;

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void on_select_ficha(const ProjectEvent& e);
    void on_verdict(const ProjectEvent& e);
    void launch_ball();
    void launch_balls();
    void restart_pieces();
    void fade_pieces();
    // Rings emptied, in the data too, so that no ring shows a letter.
    void empty_rings();
    void wait_for_next_word();

    // `prepared_`: `init` has set the board up for a match; a turn starts only after that.
    bool prepared_ = false, started_ = false, over_ = false;
    engine::tween_engine::id next_word_wait_ = 0;
};

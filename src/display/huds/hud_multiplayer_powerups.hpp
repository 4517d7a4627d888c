#pragma once
// The power-up bar of the challenge board: three buttons with their count badges at the foot of
// the screen. It spends the stored counts (shared with the single-player game), asks the board for
// the effect, refills on a purchase and saves the counts after every change. It answers its ids
// only while `board_type_game` is "MULTIPLAYER".
#include <memory>

#include "display/huds/hud_bots_powerups.hpp"
#include "engine/display/node.hpp"

class ProjectEvent;

class hud_multiplayer_powerups : public engine::node {
public:
    // Buttons stowed below the screen: at every set-up of the board.
    void reset();
    // Counts shown and saved, buttons slide in: at the turn start.
    void init();
    // Spends one use of kind n (1 to 3), or asks for the refill panel when none is left.
    void check_powerup(int n);

    // The button that shows a kind (1 slow-down, 2 alphabet board, 3 hint).
    std::shared_ptr<hud_bots_powerups> slot(int kind) const;

    std::shared_ptr<hud_bots_powerups> bot_hint, bot_time, bot_board;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const ProjectEvent& e);
    void show_counts();

    float play_y_ = 0, stowed_y_ = 0;
};

#pragma once
// HERO: balls come down from the top in one of three lanes, one or two at a time, and leave at the bottom.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_hero final : public board_mechanic {
public:
    static constexpr const char* name = "HERO";

    // One ball on the board under `id`, at the top (the spawn puts it in its lane).
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void chain_step(ball_launch& launch) const override;
    void move(mc_world& board) const override;
};

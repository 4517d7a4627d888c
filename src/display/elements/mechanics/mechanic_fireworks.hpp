#pragma once
// FIREWORKS: balls rise from the middle of the bottom, drifting sideways, and burst near the top.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_fireworks final : public board_mechanic {
public:
    static constexpr const char* name = "FIREWORKS";

    // One rocket on the board under `id`, at the bottom with a random sideways drift.
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void chain_step(ball_launch& launch) const override;
    void move(mc_world& board) const override;
    bool loud_pops() const override { return true; }
};

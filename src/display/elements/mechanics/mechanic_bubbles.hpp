#pragma once
// BUBBLES: bubbles of random size and speed rise from anywhere along the bottom and burst near the top.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_bubbles final : public board_mechanic {
public:
    static constexpr const char* name = "BUBBLES";

    // One bubble on the board under `id`, at the bottom.
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void chain_step(ball_launch& launch) const override;
    void move(mc_world& board) const override;
    void dress(mc_ficha_physic& ball) const override;
    bool loud_pops() const override { return true; }
};

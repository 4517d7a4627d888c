#pragma once
// DROP: balls fall one by one into a box under gravity until the level's letters are out; each ball lives a while, and
// every pick brings a fresh ball.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_drop final : public board_mechanic {
public:
    static constexpr const char* name = "DROP";

    bool body_board() const override { return true; }
    // One ball on the board under `id`: dropped from a random point along the top.
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void chain_step(ball_launch& launch) const override;
    void dress(mc_ficha_physic& ball) const override;
    bool refills_on_pick() const override { return true; }
};

#pragma once
// NORMAL: balls circle at the level's speed between two bars with no gravity; a ball that touches a side wall changes
// its letter, and every pick brings a fresh ball.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_normal final : public board_mechanic {
public:
    static constexpr const char* name = "NORMAL";

    void build_walls(mc_world& board, engine::physics_space& s, float W, float H) const override;
    void restore_gravity(engine::physics_space& s) const override;
    bool body_board() const override { return true; }
    // One ball on the board under `id`: at the centre, set off at the board's circling speed.
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void move(mc_world& board) const override;
    bool refills_on_pick() const override { return true; }
};

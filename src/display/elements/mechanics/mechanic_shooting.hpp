#pragma once
// SHOOTING: volleys of four balls cross the screen in four lanes, alternately left to right and right to left; the
// board's own clock calls each volley.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_shooting final : public board_mechanic {
public:
    static constexpr const char* name = "SHOOTING";

    // One ball on the board under `id`, in lane 1 to 4 (the lane places it as it comes on stage).
    static void make_ball(mc_world& board, int id, int lane);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void move(mc_world& board) const override;
    void tick(mc_world& board) const override;
    void dress(mc_ficha_physic& ball) const override;
    bool fires_volleys() const override { return true; }
};

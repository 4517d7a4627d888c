#pragma once
// ANAGRAM: the level word's letters, one big ball each, circle in a closed box with no gravity; a letter taken back
// comes back as a ball, and a new word deals a new board.
#include "display/elements/mechanics/board_mechanic.hpp"

class mechanic_anagram final : public board_mechanic {
public:
    static constexpr const char* name = "ANAGRAM";

    void build_walls(mc_world& board, engine::physics_space& s, float W, float H) const override;
    void restore_gravity(engine::physics_space& s) const override;
    bool body_board() const override { return true; }
    // One ball on the board under `id`: near the centre, set off circling, or parked when the
    // row already shows its letter.
    static void make_ball(mc_world& board, int id);
    bool spawn(mc_world& board, ball_launch& launch, float W) const override;
    void start(ball_launch& launch) const override;
    void move(mc_world& board) const override;
    void dress(mc_ficha_physic& ball) const override;
    bool deals_the_word() const override { return true; }
};

/*
 * Drops balls with physics bodies from random points along the top, one per chain step. start runs
 * the first step itself, so the first ball does not wait for the chain. Walls and movement are
 * left to the base class.
 */
#include "display/elements/mechanics/mechanic_drop.hpp"

#include "display/elements/mc_world.hpp"
#include "managers/manager_levels_ids.hpp"

void mechanic_drop::make_ball(mc_world& board, int id) {
    board.ensure_space();
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    const auto x = static_cast<float>(draw_random() * board.width());
    auto b = board.add_ball_body(x, 100, mc_world::ball_radius,
                                 {.elasticity = 0.5f, .dynamic_friction = 1, .static_friction = 0}, 0, pic);
    board.store(id, b, pic);
}

bool mechanic_drop::spawn(mc_world& board, ball_launch& launch, float) const {
    make_ball(board, launch.next_id());
    launch.keep(board.fichamc);
    return true;
}

void mechanic_drop::start(ball_launch& launch) const {
    chain_step(launch);
}

void mechanic_drop::chain_step(ball_launch& launch) const {
    if (launch.next_id() >= datos().get_int(manager_levels_keys::level_letters)) return;
    launch.add_ball();
    // Asked for after the last ball too; the next step then finds the count reached and returns,
    // which ends the chain.
    launch.repeat_chain(0.3);
}

void mechanic_drop::dress(mc_ficha_physic& ball) const {
    ball.start_drop_life();
}

/*
 * Feeds balls into the base class's walled box every 0.3 seconds until the ids reach the level's
 * letter count.
 */
#include "display/elements/mechanics/mechanic_drop.hpp"

#include "display/elements/mc_world.hpp"
#include "managers/manager_levels_ids.hpp"

bool mechanic_drop::spawn(mc_world& board, ball_launch& launch, float) const {
    board.addBall_drop(launch.next_id());
    launch.keep(board.fichamc);
    return true;
}

void mechanic_drop::start(ball_launch& launch) const {
    chain_step(launch);
}

void mechanic_drop::chain_step(ball_launch& launch) const {
    // The chain ends by count and not by `jugando`: returning before `repeat_chain` leaves no
    // further step booked.
    if (launch.next_id() >= datos().get_int(manager_levels_keys::level_letters)) return;
    launch.add_ball();
    launch.repeat_chain(0.3);
}

void mechanic_drop::dress(mc_ficha_physic& ball) const {
    ball.start_drop_life();
}

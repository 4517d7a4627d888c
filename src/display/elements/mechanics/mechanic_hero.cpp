/*
 * Brings balls down three lanes, one or two at a time, without physics bodies. spawn draws the
 * lanes and hands each ball to hero_ball, which makes it, sets its x and gives it to the launch.
 * move then lowers the balls and takes them off below the board.
 */
#include "display/elements/mechanics/mechanic_hero.hpp"

#include <cmath>

#include "display/elements/mc_world.hpp"
#include "display/elements/mc_world_ids.hpp"

void mechanic_hero::make_ball(mc_world& board, int id) {
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    pic->set_y(100);
    board.store(id, nullptr, pic);
    board.addballs = true;
}

namespace {

// Each ball is kept before the next is made, because board.fichamc is a single field.
void hero_ball(mc_world& board, ball_launch& launch, float x) {
    mechanic_hero::make_ball(board, launch.next_id());
    if (board.fichamc) board.fichamc->set_x(x);
    launch.keep(board.fichamc);
}

// Rounded to the nearest whole number, halves up.
int nearest(double x) {
    return static_cast<int>(std::floor(x + 0.5));
}

}  // namespace

bool mechanic_hero::spawn(mc_world& board, ball_launch& launch, float W) const {
    // Two balls in two of the three lanes, or (k of 4 or more) a single ball in one lane.
    const int k = nearest(draw_random() * 5) + 1;
    // With draws from 0 to 1, k is 1 below 0.1, 2 below 0.3, 3 below 0.5 and higher from there on,
    // so about half the spawns give a single ball.
    const float left = W / 2 - 200, centre = W / 2, right = W / 2 + 200;
    if (k == 1) {
        hero_ball(board, launch, left);
        hero_ball(board, launch, centre);
    } else if (k == 2) {
        hero_ball(board, launch, left);
        hero_ball(board, launch, right);
    } else if (k == 3) {
        hero_ball(board, launch, centre);
        hero_ball(board, launch, right);
    } else {
        // Rounding favours the centre: draws from 0.25 up to 0.75 give m = 2, twice the share of
        // either side.
        const int m = nearest(draw_random() * 2) + 1;
        hero_ball(board, launch, m == 1 ? left : (m == 2 ? centre : right));
    }
    return true;
}

void mechanic_hero::start(ball_launch& launch) const {
    start_playing_chain(launch);
}

void mechanic_hero::chain_step(ball_launch& launch) const {
    step_while_playing(launch, mc_world_keys::create_hero, 0.4);
}

void mechanic_hero::move(mc_world& board) const {
    for (std::size_t i = 0; i < board.ficha.size(); ++i) {
        auto p = board.ficha[i].picture;  // held: a pop's listeners may grow the list
        if (!p || p->removed()) continue;
        if (p->activo) p->set_y(static_cast<float>(p->y() + board.heroSpeed));
        if (p->y() > 1200) {
            p->activo = false;
            // The held pointer keeps the ball alive through both calls; its list entry is not
            // erased here, hence the removed() test above.
            p->remove_ficha();
            p->remove_from_parent();
        }
    }
}

/*
 * Sends balls up from the bottom centre on slanted paths, moved by hand without a physics body.
 * make_ball draws the sideways drift once, spawn sets the starting x, and move applies both speeds
 * until the ball bursts.
 */
#include "display/elements/mechanics/mechanic_fireworks.hpp"

#include "display/elements/mc_world.hpp"
#include "display/elements/mc_world_ids.hpp"

void mechanic_fireworks::make_ball(mc_world& board, int id) {
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    pic->set_y(1050);
    pic->fireSpeedx = draw_random() * 3 - draw_random() * 3;
    board.store(id, nullptr, pic);
    board.addballs = true;
}

bool mechanic_fireworks::spawn(mc_world& board, ball_launch& launch, float W) const {
    make_ball(board, launch.next_id());
    if (board.fichamc) board.fichamc->set_x(W / 2);
    launch.keep(board.fichamc);
    return true;
}

void mechanic_fireworks::start(ball_launch& launch) const {
    start_playing_chain(launch);
}

void mechanic_fireworks::chain_step(ball_launch& launch) const {
    step_while_playing(launch, mc_world_keys::create_fire, 0.3);
}

void mechanic_fireworks::move(mc_world& board) const {
    for (std::size_t i = 0; i < board.ficha.size(); ++i) {
        auto p = board.ficha[i].picture;  // held: a pop's listeners may grow the list
        if (!p) continue;
        // With fireSpeed 5 and a drift of 1, a ball from x 400, y 1050 stands at 550, 300 after
        // 150 moves; the next takes it past the burst line.
        if (p->activo)
            p->set_position(static_cast<float>(p->x() + p->fireSpeedx), static_cast<float>(p->y() - board.fireSpeed));
        // An already exploding ball is passed over, so it is not popped twice.
        if (p->y() < 300 && !p->explota) {
            p->activo = false;
            p->explotar();
            board.leave_after_pop(i, p);
        }
    }
}

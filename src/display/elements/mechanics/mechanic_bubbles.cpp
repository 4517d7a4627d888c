/*
 * Moves bubbles up the board by hand, with no physics body, until they burst near the top. A chain
 * of launches feeds spawn, which makes a bubble and then picks its x, while move lifts and pops
 * those in the board's list.
 */
#include "display/elements/mechanics/mechanic_bubbles.hpp"

#include "display/elements/mc_world.hpp"
#include "display/elements/mc_world_ids.hpp"

void mechanic_bubbles::make_ball(mc_world& board, int id) {
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    pic->set_y(1050);
    board.store(id, nullptr, pic);
    board.addballs = true;
}

bool mechanic_bubbles::spawn(mc_world& board, ball_launch& launch, float W) const {
    make_ball(board, launch.next_id());
    // The x keeps 100 clear of both sides: with W at 800, a draw of 0.5 gives 400.
    if (board.fichamc) board.fichamc->set_x(static_cast<float>(100 + draw_random() * (W - 200)));
    launch.keep(board.fichamc);
    return true;
}

void mechanic_bubbles::start(ball_launch& launch) const {
    start_playing_chain(launch);
}

void mechanic_bubbles::chain_step(ball_launch& launch) const {
    step_while_playing(launch, mc_world_keys::create_bubble, 0.4);
}

void mechanic_bubbles::move(mc_world& board) const {
    for (std::size_t i = 0; i < board.ficha.size(); ++i) {
        auto p = board.ficha[i].picture;  // held: a pop's listeners may grow the list
        if (!p) continue;
        // Slow mode gives every bubble the same 0.5 step, whatever its own speed.
        if (p->activo) p->set_y(static_cast<float>(p->y() - (board.setSlow ? 0.5 : p->bubbSpeed)));
        if (p->y() < 300 && !p->explota) {
            p->activo = false;
            p->explotar();
            board.leave_after_pop(i, p);
        }
    }
}

void mechanic_bubbles::dress(mc_ficha_physic& ball) const {
    // Size follows speed: a bubbSpeed of 10 gives a scale of 1.7.
    ball.set_scale(static_cast<float>(0.7 + ball.bubbSpeed / 10));
    ball.globo->set_alpha(0.8f);
}

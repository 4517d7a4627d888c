/*
 * Deals the letters of a word as balls that circle in a closed box without gravity. start asks the
 * launch for balls until its next id reaches level_letters, spawn makes one ball under that id,
 * and move keeps the balls circling. build_walls sets the board's circleSpeed from the level.
 */
#include "display/elements/mechanics/mechanic_anagram.hpp"

#include "display/elements/mc_world.hpp"
#include "managers/manager_levels_ids.hpp"

void mechanic_anagram::build_walls(mc_world& board, engine::physics_space& s, float W, float H) const {
    s.set_gravity(0, 0);
    board.circleSpeed = board.level_speed();
    const engine::physics_material wall{};
    auto box = s.add_static_body();
    // The open space runs from y 250 to H - 150: with H at 1000, from 250 to 850.
    box->add_box(0, 200, W, 50, wall, board.wallCollisionType);
    box->add_box(0, H - 150, W, 50, wall, board.wallCollisionType);
    box->add_box(-50, 0, 50, H, wall, board.wallCollisionType);
    box->add_box(W, 0, 50, H, wall, board.wallCollisionType);
}

void mechanic_anagram::restore_gravity(engine::physics_space& s) const {
    s.set_gravity(0, 0);
}

void mechanic_anagram::make_ball(mc_world& board, int id) {
    board.ensure_space();
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    // With draws from 0 to 1 the offset stays within 100 either way and leans towards 0.
    const double jx = draw_random() * 100 - draw_random() * 100;
    const double jy = draw_random() * 100 - draw_random() * 100;
    auto b =
        board.add_ball_body(static_cast<float>(board.width() / 2 + jx), static_cast<float>(board.height() / 2 + jy),
                            mc_world::anagram_radius, {.elasticity = 0.5f}, board.ballCollisionType, pic);
    board.start_moving(b);
    board.store(id, b, pic);
    board.addballs = true;
    // A letter the row already shows is not offered: the ball stays parked above the board.
    const engine::value given =
        datos().get(manager_levels_keys::word_letters).at(static_cast<std::size_t>(id < 0 ? 0 : id));
    // A negative id reads entry 0 above but is never parked here.
    if (id >= 0 && given.is_text() && !given.as_text().empty()) {
        pic->deactive();
        board.space().remove(b);
    }
}

bool mechanic_anagram::spawn(mc_world& board, ball_launch& launch, float) const {
    make_ball(board, launch.next_id());
    launch.keep(board.fichamc);
    return true;
}

void mechanic_anagram::start(ball_launch& launch) const {
    datos().set(manager_levels_keys::jugando, true);
    const auto letters = datos().get_int(manager_levels_keys::level_letters);
    // The id is read afresh each turn; a refused ball ends the loop, which might otherwise never
    // reach the count.
    while (launch.next_id() < letters)
        if (!launch.add_ball()) break;
}

void mechanic_anagram::move(mc_world& board) const {
    board.keep_circling();
}

void mechanic_anagram::dress(mc_ficha_physic& ball) const {
    ball.set_scale(1.5f);
}

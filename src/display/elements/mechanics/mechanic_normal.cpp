/*
 * Keeps balls circling between two bars and changes a ball's letter when it meets a side wall.
 * build_walls registers that collision rule and sets circleSpeed, make_ball starts each body from
 * the centre, and move keeps it going. start launches as many balls as the level has letters.
 */
#include "display/elements/mechanics/mechanic_normal.hpp"

#include "display/elements/mc_world.hpp"
#include "managers/manager_levels_ids.hpp"

void mechanic_normal::build_walls(mc_world& board, engine::physics_space& s, float W, float H) const {
    s.on_collision_begin(board.ballCollisionType, board.wallCollisionType,
                         [](const engine::body_ptr& b, const engine::body_ptr&) {
                             // A body whose picture is not a mc_ficha_physic gives null here and
                             // is ignored.
                             if (auto pic = std::dynamic_pointer_cast<mc_ficha_physic>(b->picture()))
                                 pic->change_letter();
                         });
    s.set_gravity(0, 0);
    board.circleSpeed = board.level_speed();
    const engine::physics_material wall{};
    auto sides = s.add_static_body();
    // The side walls stand 150 outside the board, so letters change beyond its edges: with W at
    // 800, the inner faces are at -150 and 950.
    sides->add_box(-200, 0, 50, H, wall, board.wallCollisionType);
    sides->add_box(W + 150, 0, 50, H, wall, board.wallCollisionType);
    auto bars = s.add_static_body();
    // The bars reach 500 past each edge, further than the side walls, so the corners stay closed.
    bars->add_box(-500, 200, W + 1000, 50, wall);
    bars->add_box(-500, H - 150, W + 1000, 50, wall);
}

void mechanic_normal::restore_gravity(engine::physics_space& s) const {
    s.set_gravity(0, 0);
}

void mechanic_normal::make_ball(mc_world& board, int id) {
    board.ensure_space();
    auto pic = board.new_ball(id);
    board.Holder->add_child(pic);
    auto b = board.add_ball_body(board.width() / 2, board.height() / 2, mc_world::ball_radius, {.elasticity = 0.5f},
                                 board.ballCollisionType, pic);
    board.start_moving(b);
    board.store(id, b, pic);
    board.addballs = true;
}

bool mechanic_normal::spawn(mc_world& board, ball_launch& launch, float) const {
    make_ball(board, launch.next_id());
    launch.keep(board.fichamc);
    return true;
}

void mechanic_normal::start(ball_launch& launch) const {
    auto& d = datos();
    const auto n = d.get_int(manager_levels_keys::level_letters);
    for (std::int64_t i = 0; i < n; ++i) {
        // Set inside the loop, so a level with no letters leaves the flag untouched.
        d.set(manager_levels_keys::jugando, true);
        launch.add_ball();
    }
}

void mechanic_normal::move(mc_world& board) const {
    board.keep_circling();
}

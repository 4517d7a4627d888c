/*
 * Supplies the rules a mechanic falls back on when it overrides nothing, and the spawn chain the
 * continuous mechanics share.
 */
#include "display/elements/mechanics/board_mechanic.hpp"

#include "display/elements/mc_world.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"

engine::bag& board_mechanic::datos() {
    return GlobalObjects::datos;
}

double board_mechanic::draw_random() {
    return engine::runtime::current().random().next_double();
}

void board_mechanic::build_walls(mc_world& board, engine::physics_space& s, float W, float H) const {
    const engine::physics_material wall{};
    auto box = s.add_static_body();
    // The floor's top edge lies at H - 150, and the side boxes sit just outside the board, so
    // their inner faces are at x = 0 and x = W.
    box->add_box(0, H - 150, W, 50, wall, board.wallCollisionType);
    box->add_box(-50, 0, 50, H, wall, board.wallCollisionType);
    box->add_box(W, 0, 50, H, wall, board.wallCollisionType);
}

void board_mechanic::restore_gravity(engine::physics_space& s) const {
    s.set_gravity(0, mc_world::gravity_y);
}

bool board_mechanic::spawn(mc_world&, ball_launch&, float) const {
    return false;
}

void board_mechanic::start(ball_launch&) const {}

void board_mechanic::start_playing_chain(ball_launch& launch) const {
    // The flag has to be up before the first step: `step_while_playing` returns at once without
    // it, adds no ball and asks for no repeat, so the chain would end there.
    datos().set(manager_levels_keys::jugando, true);
    chain_step(launch);
}

void board_mechanic::step_while_playing(ball_launch& launch, std::string_view interval_key, double fallback) {
    if (!datos().get_bool(manager_levels_keys::jugando)) return;
    launch.add_ball();
    launch.repeat_chain(datos().get_real(interval_key, fallback));
}

#include "display/elements/mechanics/board_mechanic.hpp"

#include <array>
#include <utility>

#include "display/elements/mc_world.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "display/elements/mechanics/mechanic_anagram.hpp"
#include "display/elements/mechanics/mechanic_bubbles.hpp"
#include "display/elements/mechanics/mechanic_drop.hpp"
#include "display/elements/mechanics/mechanic_fireworks.hpp"
#include "display/elements/mechanics/mechanic_hero.hpp"
#include "display/elements/mechanics/mechanic_normal.hpp"
#include "display/elements/mechanics/mechanic_shooting.hpp"

namespace {

const board_mechanic no_mechanic;
const mechanic_normal normal;
const mechanic_drop drop;
const mechanic_anagram anagram;
const mechanic_hero hero;
const mechanic_fireworks fireworks;
const mechanic_bubbles bubbles;
const mechanic_shooting shooting;

// The mechanics by the system's names. A new mechanic is its own file pair (a `board_mechanic`
// with the rules it changes) and one line here; the order is the one messages list them in.
const std::array<std::pair<std::string_view, const board_mechanic*>, 7> table{{
    {mechanic_names::normal, &normal},
    {mechanic_names::drop, &drop},
    {mechanic_names::anagram, &anagram},
    {mechanic_names::hero, &hero},
    {mechanic_names::fireworks, &fireworks},
    {mechanic_names::bubbles, &bubbles},
    {mechanic_names::shooting, &shooting},
}};

}  // namespace

const board_mechanic& board_mechanic::named(std::string_view name) {
    for (const auto& [n, m] : table)
        if (n == name) return *m;
    return no_mechanic;
}

bool board_mechanic::known(std::string_view name) {
    return &named(name) != &no_mechanic;
}

std::string board_mechanic::names_list() {
    std::string out;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0) out += i + 1 == table.size() ? " or " : ", ";
        out += table[i].first;
    }
    return out;
}

engine::bag& board_mechanic::datos() {
    return GlobalObjects::datos;
}

double board_mechanic::draw_random() {
    return engine::runtime::current().random().next_double();
}

void board_mechanic::build_walls(mc_world& board, engine::physics_space& s, float W, float H) const {
    const engine::physics_material wall{};
    auto box = s.add_static_body();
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

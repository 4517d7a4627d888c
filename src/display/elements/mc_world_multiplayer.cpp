#include "display/elements/mc_world_multiplayer.hpp"

#include <cmath>
#include <numbers>
#include <string_view>

#include "Main_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

// Below this a ball has no direction left to keep.
constexpr double stalled_speed = 1e-3;

}  // namespace

mc_world_multiplayer::mc_world_multiplayer() = default;

mc_world_multiplayer::~mc_world_multiplayer() {
    if (slow_timer_ && engine::runtime::exists()) engine::runtime::current().timers().cancel(slow_timer_);
}

void mc_world_multiplayer::ensure_space() {
    if (space_) return;
    space_ = std::make_unique<engine::physics_space>(0, 0);
    wallCollisionType = space_->make_collision_type();
    ballCollisionType = space_->make_collision_type();
}

void mc_world_multiplayer::on_added_to_stage() {
    ensure_space();
    if (listening_) return;
    listening_ = true;
    events::listen(ProjectEvent::SELECT_FICHA, std::static_pointer_cast<mc_world_multiplayer>(shared_from_this()),
                   &mc_world_multiplayer::on_select_ficha);
}

void mc_world_multiplayer::init() {
    set_up(false);
}

void mc_world_multiplayer::set_up(bool keep_flights) {
    ensure_space();
    auto& d = datos();
    id_ficha = 0;
    ficha.clear();
    ball.reset();
    auto old = Holder;
    Holder = engine::make<engine::node>();
    add_child(Holder);
    if (old && keep_flights) {
        // A ball on its way to a ring when the board empties must land, or its word could never
        // be finished.
        std::vector<engine::node_ptr> flying;
        for (auto& c : old->children())
            if (auto b = std::dynamic_pointer_cast<mc_ficha_physic_multiplayer>(c); b && b->in_flight())
                flying.push_back(c);
        for (auto& c : flying) Holder->add_child(c);
    }
    if (old) remove_child(old);

    auto& s = *space_;
    s.clear();
    s.set_gravity(0, 0);
    speed = d.get_real(manager_vars_keys::challenge_speed);
    W = static_cast<float>(d.get_real(Main_keys::screenWidth));
    H = static_cast<float>(d.get_real(Main_keys::screenHeight));
    // Setting the rule of a pair replaces the one before: however many set-ups, one rule stands.
    // It only changes a letter: the space calls it after the step, never inside Box2D.
    s.on_collision_begin(ballCollisionType, wallCollisionType, [](const engine::body_ptr& b, const engine::body_ptr&) {
        if (auto pic = std::dynamic_pointer_cast<mc_ficha_physic_multiplayer>(b->picture())) pic->change_letter();
    });
    const engine::physics_material wall{};
    auto sides = s.add_static_body();
    sides->add_box(-200, 0, 50, H, wall, wallCollisionType);
    sides->add_box(W + 150, 0, 50, H, wall, wallCollisionType);
    auto bars = s.add_static_body();
    bars->add_box(-500, 200, W + 1000, 50, wall);
    bars->add_box(-500, H - 150, W + 1000, 50, wall);
}

void mc_world_multiplayer::set_off(const engine::body_ptr& b) {
    const double a = engine::runtime::current().random().next_double() * 2 * std::numbers::pi;
    b->set_velocity(static_cast<float>(speed * std::cos(a)), static_cast<float>(speed * std::sin(a)));
}

void mc_world_multiplayer::addBall_normal(int id) {
    ensure_space();
    if (id < 0) return;
    auto pic = engine::make<mc_ficha_physic_multiplayer>();
    pic->id = id;
    auto b = space_->add_dynamic_body(W / 2, H / 2);
    b->add_circle(ball_radius, {.elasticity = ball_elasticity}, ballCollisionType);
    b->set_picture(pic);
    set_off(b);
    Holder->add_child(pic);  // the ball builds itself and takes its first letter
    const auto at = static_cast<std::size_t>(id);
    if (ficha.size() <= at) ficha.resize(at + 1);
    ficha[at] = {b, pic};
    ++id_ficha;
    ball = b;
}

void mc_world_multiplayer::loop() {
    ensure_space();
    space_->step(0.01f);
    for (auto& b : space_->awake_dynamic_bodies()) {
        if (!b->picture()) continue;
        const auto p = b->position();
        b->picture()->set_position(p.x, p.y);
    }
    for (auto& f : ficha) {
        // A picked ball's body has left the space: there is nothing of it to move.
        if (!f.body || !f.body->in_space()) continue;
        const auto v = f.body->velocity();
        const double len = std::hypot(v.x, v.y);
        if (len < stalled_speed)
            set_off(f.body);
        else
            f.body->scale_velocity(static_cast<float>(speed / len));
    }
}

void mc_world_multiplayer::remove_world() {
    for (auto& f : ficha) {
        if (f.picture && f.picture->in_flight()) continue;
        if (f.picture) {
            f.picture->game_over();
            f.picture->remove_from_parent();
        }
        if (f.body && f.body->in_space()) space_->remove(f.body);
    }
    set_up(true);
}

void mc_world_multiplayer::set_slow() {
    speed = slow_speed;
    auto& t = engine::runtime::current().timers();
    if (slow_timer_) t.cancel(slow_timer_);
    // On the wall clock: a pause does not hold it.
    std::weak_ptr<mc_world_multiplayer> weak = std::static_pointer_cast<mc_world_multiplayer>(shared_from_this());
    slow_timer_ = t.after(slow_ms, [weak] {
        if (auto w = weak.lock()) w->end_slow();
    });
}

void mc_world_multiplayer::end_slow() {
    slow_timer_ = 0;
    speed = datos().get_real(manager_vars_keys::challenge_speed);
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_1);
    bus.send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
}

mc_world_multiplayer::entry* mc_world_multiplayer::entry_of(const ProjectEvent& e) {
    auto sender = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic_multiplayer>();
    const auto id = e.param(mc_ficha_physic_fields::id_ficha).as_int(-1);
    if (!sender || id < 0 || static_cast<std::size_t>(id) >= ficha.size()) return nullptr;
    auto& f = ficha[static_cast<std::size_t>(id)];
    // A ball from before the board was emptied may share its id with a ball of today's table.
    return f.picture == sender ? &f : nullptr;
}

void mc_world_multiplayer::on_select_ficha(const ProjectEvent& e) {
    static const events::id_table<mc_world_multiplayer> table = {
        {mc_world_ids::removePhysic,
         [](mc_world_multiplayer& w, const ProjectEvent& ev) {
             if (auto* f = w.entry_of(ev); f && f->body && f->body->in_space()) w.space_->remove(f->body);
         }},
        {mc_world_ids::removeGraphics,
         [](mc_world_multiplayer& w, const ProjectEvent& ev) {
             // Only the ball itself leaves: an entry of the table at that id may be a later ball.
             auto sender = ev.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic_multiplayer>();
             if (sender && w.Holder && sender->parent() == w.Holder.get()) w.Holder->remove_child(sender);
         }},
    };
    if (datos().get_text(manager_levels_keys::board_type_game) != zamp_game_multiplayer_ids::MULTIPLAYER) return;
    events::dispatch(table, *this, e);
}

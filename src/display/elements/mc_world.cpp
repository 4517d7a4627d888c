/*
 * Runs the physics of the single-player board and keeps three things in step: the bodies in the
 * space, the pictures under Holder and the `ficha` list, whose index is the ball id. A set-up
 * empties all three, resolves the mechanic named in the bag and lets it build the walls; `store`
 * then files new balls. Each `loop` steps the space, copies body positions to the pictures and
 * hands over to the mechanic. Balls leave through SELECT_FICHA events, `leave_after_pop` or
 * `remove_world`. Slow motion overwrites speeds, launch intervals and gravity until `remove_slow`
 * puts normal values back.
 */
#include "display/elements/mc_world.hpp"

#include <cmath>
#include <numbers>

#include "Main_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

double draw_random() {
    return engine::runtime::current().random().next_double();
}

// Below this a ball has no direction left to keep (a head-on stop, a spawn on top of another).
constexpr double stalled_speed = 1e-3;

}  // namespace

// Until the first set-up the board is of no mechanic.
mc_world::mc_world() : rules_(&board_mechanic::named({})) {}

mc_world::~mc_world() {
    *alive_ = false;
    // The runtime may already be gone when the world is destroyed, so it is checked before its
    // timers are used.
    if (slow_timer_ && engine::runtime::exists()) engine::runtime::current().timers().cancel(slow_timer_);
}

// The two collision types are made once with the space. Later set-ups clear the space but do not
// replace it, so the types stay the same for the life of the world.
void mc_world::ensure_space() {
    if (space_) return;
    space_ = std::make_unique<engine::physics_space>(0, gravity_y);
    wallCollisionType = space_->make_collision_type();
    ballCollisionType = space_->make_collision_type();
}

void mc_world::on_added_to_stage() {
    ensure_space();
    listen();
}

void mc_world::listen() {
    if (listening_) return;
    listening_ = true;
    events::listen(ProjectEvent::SELECT_FICHA, this, &mc_world::on_select_ficha);
}

// A popped ball draws nothing more (its burst is the game screen's): it leaves the list and the
// layer at once, so a long level does not carry every ball it ever popped.
void mc_world::leave_after_pop(std::size_t i, const std::shared_ptr<mc_ficha_physic>& p) {
    // The slot may already hold another ball, so it is blanked only if it still shows `p`. It is
    // blanked, not erased, because erasing would shift the later balls away from their ids.
    if (i < ficha.size() && ficha[i].picture == p) ficha[i] = {};
    p->remove_from_parent();
}

bool mc_world::body_board() const {
    return rules_->body_board();
}

double mc_world::level_speed() const {
    return datos().get_real(
        engine::key(level_tables_keys::level_speed_, datos().get_int(manager_levels_keys::current_level)));
}

void mc_world::fresh_holder(bool keep_flights) {
    auto old = Holder;
    Holder = engine::make<engine::node>();
    add_child(Holder);
    if (!old) return;
    if (keep_flights) {
        // A picked ball on its way to a ring must land, or its word could never be finished.
        std::vector<engine::node_ptr> flying;
        // Collected first and moved afterwards, since moving a child could change the list being
        // walked.
        for (auto& c : old->children())
            if (auto b = std::dynamic_pointer_cast<mc_ficha_physic>(c); b && b->in_flight()) flying.push_back(c);
        for (auto& c : flying) Holder->add_child(c);
    }
    remove_child(old);
}

void mc_world::init() {
    set_up(false);
}

void mc_world::set_up(bool keep_flights) {
    ensure_space();
    id_ficha = 0;
    ficha.clear();
    addballs = false;
    ball.reset();
    fichamc.reset();
    fresh_holder(keep_flights);

    auto& s = *space_;
    s.clear();
    // Only the rule of this mechanic may stand: ANAGRAM shares NORMAL's collision types.
    s.clear_collision_rules();
    // The default gravity goes in before `build_walls`, so a mechanic can replace it there.
    s.set_gravity(0, gravity_y);
    mechanic_ = datos().get_text(manager_levels_keys::mechanics);
    W = static_cast<float>(datos().get_int(Main_keys::screenWidth));
    H = static_cast<float>(datos().get_int(Main_keys::screenHeight));
    rules_ = &board_mechanic::named(mechanic_);
    rules_->build_walls(*this, s, W, H);
}

// Empties the list and the picture layer, balls in flight included, but leaves the space, its
// walls and the mechanic as they are.
void mc_world::reset() {
    id_ficha = 0;
    ficha.clear();
    fresh_holder(false);
}

std::shared_ptr<mc_ficha_physic> mc_world::new_ball(int id) {
    auto pic = engine::make<mc_ficha_physic>();
    pic->id = id;
    pic->mechanic = rules_;
    return pic;
}

// Filing id 5 in a list of 3 grows it to 6 and leaves entries 3 and 4 empty, which is why code
// walking the list must allow for null bodies and pictures. A negative id is not filed, yet the
// ball still counts and becomes the one made last.
void mc_world::store(int id, const engine::body_ptr& body, std::shared_ptr<mc_ficha_physic> pic) {
    if (id >= 0) {
        if (static_cast<std::size_t>(id) >= ficha.size()) ficha.resize(static_cast<std::size_t>(id) + 1);
        ficha[static_cast<std::size_t>(id)] = {body, pic};
    }
    if (body) ball = body;
    fichamc = pic;
    ++id_ficha;
}

engine::body_ptr mc_world::add_ball_body(float x, float y, float radius, const engine::physics_material& m,
                                         engine::collision_type type, const std::shared_ptr<mc_ficha_physic>& pic) {
    auto b = space_->add_dynamic_body(x, y);
    b->add_circle(radius, m, type);
    b->set_picture(pic);
    return b;
}

void mc_world::keep_circling() {
    for (auto& f : ficha) {
        // Balls that outlive their bodies (picked, parked) keep their entry and are skipped.
        if (!f.body || !f.body->in_space()) continue;
        const auto v = f.body->velocity();
        const double len = std::hypot(v.x, v.y);
        if (circleSpeed <= 0) {
            f.body->set_velocity(0, 0);
        } else if (len < stalled_speed) {
            start_moving(f.body);
        } else {
            // With `circleSpeed` 8, a velocity of (3, 4) has length 5 and is scaled by 1.6 to
            // (4.8, 6.4), length 8. The stalled case above keeps this division away from zero.
            f.body->scale_velocity(static_cast<float>(circleSpeed / len));
        }
    }
}

void mc_world::start_moving(const engine::body_ptr& b) {
    // A draw of 0.25 gives a quarter turn, so the ball sets off straight along y.
    const double a = draw_random() * 2 * std::numbers::pi;
    b->set_velocity(static_cast<float>(circleSpeed * std::cos(a)), static_cast<float>(circleSpeed * std::sin(a)));
}

void mc_world::loop() {
    ensure_space();
    // The step is fixed per call, not measured: 60 calls a second simulate 0.6 seconds. Game speed
    // therefore follows the frame rate.
    space_->step(0.01f);
    const bool rotate = datos().get_bool(manager_levels_keys::rotate_mode);
    for (auto& b : space_->awake_dynamic_bodies()) {
        auto& pic = b->picture();
        if (!pic) continue;
        const auto p = b->position();
        pic->set_position(p.x, p.y);
        if (rotate) pic->set_rotation(b->rotation());
    }

    if (addballs) rules_->move(*this);
    rules_->tick(*this);
}

void mc_world::remove_world() {
    addballs = false;
    for (auto& f : ficha) {
        // A flying ball is neither faded nor removed here; `set_up(true)` below moves it to the
        // new Holder. Its list entry is still cleared, so its later events no longer match one.
        if (f.picture && f.picture->in_flight()) continue;
        if (f.picture) {
            f.picture->game_over();
            f.picture->remove_from_parent();
        }
        drop_body(f);
    }
    set_up(true);
}

void mc_world::drop_body(mc_world_ficha& f) {
    // An entry keeps its handle after the body has left, so this check makes a second removal do
    // nothing.
    if (f.body && f.body->in_space()) space_->remove(f.body);
}

void mc_world::drop_picture(const std::shared_ptr<mc_ficha_physic>& pic) {
    if (pic) pic->remove_from_parent();
}

mc_world_ficha* mc_world::entry_of(const ProjectEvent& e) {
    const auto id = e.param(mc_ficha_physic_fields::id_ficha).as_int(-1);
    if (id < 0 || static_cast<std::size_t>(id) >= ficha.size()) return nullptr;
    auto& f = ficha[static_cast<std::size_t>(id)];
    // A ball from before the last set-up may share its id with a ball of today's list.
    auto sender = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic>();
    // An event that carries no ball is matched by its id alone.
    if (sender && sender != f.picture) return nullptr;
    return &f;
}

void mc_world::on_select_ficha(const ProjectEvent& e) {
    static const events::id_table<mc_world> table = {
        {mc_world_ids::removePhysic,
         [](mc_world& w, const ProjectEvent& ev) {
             if (!w.body_board()) return;
             if (auto* f = w.entry_of(ev)) w.drop_body(*f);
         }},
        {mc_world_ids::removeGraphics,
         [](mc_world& w, const ProjectEvent& ev) {
             if (!w.body_board()) return;
             if (auto* f = w.entry_of(ev))
                 w.drop_picture(f->picture);
             else
                 w.drop_picture(ev.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic>());
         }},
        {mc_world_ids::destroy,
         [](mc_world& w, const ProjectEvent& ev) {
             // Unlike the two ids above, this one works on boards without bodies too. An unmatched
             // ball stops here, so no `addBall_physic` is sent for it.
             auto* f = w.entry_of(ev);
             if (!f) return;
             w.drop_picture(f->picture);
             if (w.space_) w.drop_body(*f);
             EventCentral::getInstance().send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::addBall_physic);
         }},
    };
    // The multiplayer board listens for the same event and shares two of these ids, so this board
    // answers only while a single-player board is up.
    if (level_state::single_board()) events::dispatch(table, *this, e);
}

bool mc_world::slow_timer_running() const {
    return slow_timer_ && engine::runtime::exists() && engine::runtime::current().timers().is_active(slow_timer_);
}

// Launch intervals grow as speeds drop: `create_hero` is 1.2 seconds here against 0.4 after
// `remove_slow`. A repeated call restarts the 5 seconds, so one made 3 seconds in ends the effect
// at 8.
void mc_world::set_slow() {
    ensure_space();
    circleSpeed = 8;
    heroSpeed = 2;
    fireSpeed = 2;
    auto& d = datos();
    d.set(mc_world_keys::create_hero, 1.2);
    d.set(mc_world_keys::create_bubble, 2);
    d.set(mc_world_keys::create_fire, 1.5);
    space_->set_gravity(0, 10);
    setSlow = true;
    auto& t = engine::runtime::current().timers();
    if (slow_timer_) t.cancel(slow_timer_);
    // The callback holds a bare `this`, so it checks this flag before touching the world.
    std::weak_ptr<bool> alive = alive_;
    slow_timer_ = t.after(5000, [this, alive] {
        auto a = alive.lock();
        if (!a || !*a) return;
        // Zeroed first, so `remove_slow` does not try to cancel the timer that is just firing.
        slow_timer_ = 0;
        remove_slow();
    });
}

void mc_world::restore_gravity() {
    rules_->restore_gravity(*space_);
}

// Also works before the time is up: the pending timer is cancelled, so the ending does not run
// twice.
void mc_world::remove_slow() {
    ensure_space();
    if (slow_timer_) {
        engine::runtime::current().timers().cancel(slow_timer_);
        slow_timer_ = 0;
    }
    setSlow = false;
    heroSpeed = 6;
    fireSpeed = 4;
    circleSpeed = level_speed();
    auto& d = datos();
    d.set(mc_world_keys::create_hero, 0.4);
    d.set(mc_world_keys::create_bubble, 0.4);
    d.set(mc_world_keys::create_fire, 0.4);
    restore_gravity();
    auto& bus = EventCentral::getInstance();
    // Sent last, so a handler that reads speeds, intervals or gravity finds the restored values.
    bus.send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_1);
    bus.send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
}

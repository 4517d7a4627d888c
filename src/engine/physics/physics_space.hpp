#pragma once
// The physics space over Box2D, in design pixels with y growing downwards. The pixels-per-metre
// scale is this adapter's business: callers never see metres.
//
// Collision-begin rules are kept per pair of collision types and are called after the step that
// found the contacts, never inside Box2D, so a rule may remove bodies or add new ones.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics_body.hpp"

class b2World;
class b2Body;

namespace engine {

class physics_space {
public:
    // Box2D works best with bodies of 0.1 to 10 m; a ball of 62 px is then 0.62 m.
    static constexpr float pixels_per_metre = 100.0f;

    explicit physics_space(float gravity_x = 0, float gravity_y = 0);
    ~physics_space();
    physics_space(const physics_space&) = delete;
    physics_space& operator=(const physics_space&) = delete;

    // Takes effect at the next step and wakes every sleeping body, so a pile at rest feels it.
    void set_gravity(float gx, float gy);
    point gravity() const { return gravity_; }

    // A fresh collision type, never 0.
    collision_type make_collision_type() { return next_type_++; }

    body_ptr add_static_body(float x = 0, float y = 0);
    body_ptr add_dynamic_body(float x, float y);
    // The body leaves the space; its handle stays readable and reads as gone (`in_space()` false),
    // so a list of bodies never holds a dangling one. Removing a body twice does nothing. Safe
    // inside a collision rule; Box2D itself calls no code of ours mid-step, and a removal that
    // would land there waits for the step's end. Bodies that rested on it wake up.
    void remove(const body_ptr& b);
    // Every body leaves the space. Collision rules stay.
    void clear();
    std::size_t body_count() const { return bodies_.size(); }

    // Called once for each pair of shapes of these types that begins to touch, with the body of
    // type a first. Setting a rule for a pair replaces its old rule (either order of the pair),
    // so a space rebuilt many times still has one rule per pair.
    using collision_rule = std::function<void(const body_ptr& a, const body_ptr& b)>;
    void on_collision_begin(collision_type a, collision_type b, collision_rule rule);
    void remove_collision_rule(collision_type a, collision_type b);
    void clear_collision_rules() { rules_.clear(); }
    std::size_t collision_rule_count() const { return rules_.size(); }

    // One fixed step of dt seconds, then the collision rules for the contacts it began.
    void step(float dt = 0.01f);

    // Awake dynamic bodies in the order they were added.
    std::vector<body_ptr> awake_dynamic_bodies() const;
    // Every body in the space, in the order they were added.
    const std::vector<body_ptr>& bodies() const { return bodies_; }

private:
    friend class physics_body;
    class contact_recorder;
    struct begun_contact {
        body_ptr a, b;  // held, so that a rule removing a body cannot free it under a later one
        collision_type type_a, type_b;
    };
    static std::pair<collision_type, collision_type> ordered(collision_type a, collision_type b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    void record_begin(physics_body* body_a, collision_type type_a, physics_body* body_b, collision_type type_b);
    body_ptr add_body(float x, float y, body_kind kind);
    static void wake_neighbours(b2Body* raw);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<contact_recorder> recorder_;
    point gravity_{};
    collision_type next_type_ = 1;
    std::vector<body_ptr> bodies_;
    // Keyed by the ordered pair; the value remembers which type the caller named first.
    std::map<std::pair<collision_type, collision_type>, std::pair<collision_type, collision_rule>> rules_;
    std::vector<begun_contact> begun_;
    std::vector<body_ptr> pending_removals_;
};

}  // namespace engine

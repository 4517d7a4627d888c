#include "engine/physics/physics_space.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float ppm = physics_space::pixels_per_metre;
constexpr int velocity_iterations = 8;
constexpr int position_iterations = 3;

collision_type type_of(b2Fixture* f) {
    return static_cast<collision_type>(f->GetUserData().pointer);
}
physics_body* owner_of(b2Fixture* f) {
    return reinterpret_cast<physics_body*>(f->GetBody()->GetUserData().pointer);
}
}  // namespace

// Box2D reports contacts in the middle of its step, where the world is locked: note them only.
class physics_space::contact_recorder : public b2ContactListener {
public:
    explicit contact_recorder(physics_space& s) : space_(s) {}
    void BeginContact(b2Contact* c) override {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        space_.record_begin(owner_of(fa), type_of(fa), owner_of(fb), type_of(fb));
    }
    // A contact that closes at about what gravity adds in a step or two is a resting contact:
    // letting it bounce would make a pile jitter for ever (and never sleep). Without gravity every
    // bounce lives, however slow.
    void PreSolve(b2Contact* c, const b2Manifold*) override { c->SetRestitutionThreshold(threshold); }
    float threshold = 0;

private:
    physics_space& space_;
};

physics_space::physics_space(float gravity_x, float gravity_y)
    : world_(std::make_unique<b2World>(b2Vec2(gravity_x / ppm, gravity_y / ppm))),
      recorder_(std::make_unique<contact_recorder>(*this)) {
    world_->SetContactListener(recorder_.get());
    gravity_ = {gravity_x, gravity_y};
}

physics_space::~physics_space() {
    for (auto& b : bodies_) b->detach();
    world_->SetContactListener(nullptr);
}

void physics_space::set_gravity(float gx, float gy) {
    if (!std::isfinite(gx) || !std::isfinite(gy)) return;
    gravity_ = {gx, gy};
    world_->SetGravity(b2Vec2(gx / ppm, gy / ppm));
    for (auto& b : bodies_)
        if (b->kind() == body_kind::dynamic_body) b->wake();
}

body_ptr physics_space::add_body(float x, float y, body_kind kind) {
    if (!std::isfinite(x) || !std::isfinite(y)) x = y = 0;
    b2BodyDef def;
    def.type = kind == body_kind::dynamic_body ? b2_dynamicBody : b2_staticBody;
    def.position.Set(x / ppm, y / ppm);
    b2Body* raw = world_->CreateBody(&def);
    body_ptr b(new physics_body(this, raw, kind));
    raw->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(b.get());
    bodies_.push_back(b);
    return b;
}

body_ptr physics_space::add_static_body(float x, float y) {
    return add_body(x, y, body_kind::static_body);
}
body_ptr physics_space::add_dynamic_body(float x, float y) {
    return add_body(x, y, body_kind::dynamic_body);
}

void physics_space::wake_neighbours(b2Body* raw) {
    for (b2ContactEdge* e = raw->GetContactList(); e; e = e->next)
        if (e->contact->IsTouching()) e->other->SetAwake(true);
}

void physics_space::remove(const body_ptr& b) {
    if (!b || b->space_ != this) return;
    if (world_->IsLocked()) {
        // Box2D is inside its step: the body goes when the step is over.
        if (std::find(pending_removals_.begin(), pending_removals_.end(), b) == pending_removals_.end())
            pending_removals_.push_back(b);
        return;
    }
    b2Body* raw = b->body_;
    // A pile resting on this body must feel it go, even where it has fallen asleep.
    wake_neighbours(raw);
    b->detach();
    world_->DestroyBody(raw);
    std::erase(bodies_, b);
}

void physics_space::clear() {
    auto old = std::move(bodies_);
    bodies_.clear();
    for (auto& b : old) {
        b2Body* raw = b->body_;
        b->detach();
        world_->DestroyBody(raw);
    }
    begun_.clear();
}

void physics_space::on_collision_begin(collision_type a, collision_type b, collision_rule rule) {
    if (!rule) {
        remove_collision_rule(a, b);
        return;
    }
    rules_[ordered(a, b)] = {a, std::move(rule)};
}

void physics_space::remove_collision_rule(collision_type a, collision_type b) {
    rules_.erase(ordered(a, b));
}

void physics_space::record_begin(physics_body* body_a, collision_type type_a, physics_body* body_b,
                                 collision_type type_b) {
    if (type_a == 0 || type_b == 0 || !body_a || !body_b) return;
    if (!rules_.contains(ordered(type_a, type_b))) return;
    begun_.push_back({body_a->shared_from_this(), body_b->shared_from_this(), type_a, type_b});
}

void physics_space::step(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    b2Vec2 g = world_->GetGravity();
    recorder_->threshold = std::max(0.001f, 3.0f * g.Length() * dt);
    world_->Step(dt, velocity_iterations, position_iterations);
    auto pending = std::move(pending_removals_);
    pending_removals_.clear();
    for (auto& b : pending) remove(b);
    auto begun = std::move(begun_);
    begun_.clear();
    for (auto& c : begun) {
        auto it = rules_.find(ordered(c.type_a, c.type_b));
        if (it == rules_.end()) continue;  // an earlier rule of this step removed it
        // An earlier rule may have taken either body out of the space.
        if (c.a->space_ != this || c.b->space_ != this) continue;
        body_ptr a = c.a, b = c.b;
        if (it->second.first != c.type_a) std::swap(a, b);
        auto rule = it->second.second;  // a copy: the rule may replace itself
        rule(a, b);
    }
}

std::vector<body_ptr> physics_space::awake_dynamic_bodies() const {
    std::vector<body_ptr> out;
    for (auto& b : bodies_)
        if (b->kind() == body_kind::dynamic_body && b->awake()) out.push_back(b);
    return out;
}

}  // namespace engine

/*
 * Wraps one Box2D body, dividing pixels by a fixed scale on the way in and multiplying on the way
 * out, while angles pass unchanged. Calls go through `body_`, which the space supplies at
 * construction and `detach()` clears. From then on setters and shape calls return early, position
 * and rotation come from saved copies, and both velocities read as zero.
 */
#include "engine/physics/physics_body.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_space.hpp"

namespace engine {

namespace {
constexpr float ppm = physics_space::pixels_per_metre;

// The definition only points at the shape, so the shape must outlive the CreateFixture call, which
// clones it.
b2FixtureDef fixture_def(const b2Shape* shape, const physics_material& m, collision_type type) {
    b2FixtureDef def;
    def.shape = shape;
    def.density = m.density;
    def.friction = m.dynamic_friction;
    def.restitution = m.elasticity;
    // The default threshold of 1 m/s (100 px/s here) would stop slow balls dead at a wall; the
    // space sets the threshold of each contact from its gravity before every step.
    def.restitutionThreshold = 0.001f;
    // The space reads this back from each fixture at contact begin to find the pair's rule.
    def.userData.pointer = static_cast<std::uintptr_t>(type);
    return def;
}

bool finite(float v) {
    return std::isfinite(v);
}
}  // namespace

physics_body::~physics_body() = default;

// Must run before the space destroys the Box2D body: both getters still read through `body_`, so
// the pointer is cleared last. A second call keeps the saved state.
void physics_body::detach() {
    if (!body_) return;
    last_position_ = position();
    last_rotation_ = rotation();
    body_ = nullptr;
    space_ = nullptr;
}

bool physics_body::awake() const {
    return body_ && body_->IsAwake();
}

void physics_body::add_circle(float radius, const physics_material& m, collision_type type, float offset_x,
                              float offset_y) {
    // Written as !(radius > 0) so that NaN is refused along with zero and negatives.
    if (!body_ || !(radius > 0) || !finite(offset_x) || !finite(offset_y)) return;
    b2CircleShape shape;
    shape.m_radius = radius / ppm;
    shape.m_p.Set(offset_x / ppm, offset_y / ppm);
    auto def = fixture_def(&shape, m, type);
    body_->CreateFixture(&def);
}

void physics_body::add_box(float left, float top, float width, float height, const physics_material& m,
                           collision_type type) {
    if (!body_ || !(width > 0) || !(height > 0) || !finite(left) || !finite(top)) return;
    b2PolygonShape shape;
    // SetAsBox wants half extents and a centre: left 0, top 0, 200 by 40 px gives 1 by 0.2 m
    // around (1, 0.2).
    shape.SetAsBox(width / 2 / ppm, height / 2 / ppm, b2Vec2((left + width / 2) / ppm, (top + height / 2) / ppm), 0);
    auto def = fixture_def(&shape, m, type);
    body_->CreateFixture(&def);
}

point physics_body::position() const {
    if (!body_) return last_position_;
    const b2Vec2& p = body_->GetPosition();
    return {p.x * ppm, p.y * ppm};
}

float physics_body::rotation() const {
    return body_ ? body_->GetAngle() : last_rotation_;
}

point physics_body::velocity() const {
    if (!body_) return {};
    const b2Vec2& v = body_->GetLinearVelocity();
    return {v.x * ppm, v.y * ppm};
}

void physics_body::set_position(float x, float y) {
    if (!body_ || !finite(x) || !finite(y)) return;
    body_->SetTransform(b2Vec2(x / ppm, y / ppm), body_->GetAngle());
}

void physics_body::set_rotation(float radians) {
    if (!body_ || !finite(radians)) return;
    body_->SetTransform(body_->GetPosition(), radians);
}

void physics_body::set_velocity(float vx, float vy) {
    if (!body_ || !finite(vx) || !finite(vy)) return;
    body_->SetLinearVelocity(b2Vec2(vx / ppm, vy / ppm));
}

void physics_body::scale_velocity(float f) {
    if (!body_ || !finite(f)) return;
    // The factor has no unit, so no pixel conversion is needed.
    body_->SetLinearVelocity(f * body_->GetLinearVelocity());
}

float physics_body::angular_velocity() const {
    return body_ ? body_->GetAngularVelocity() : 0.0f;
}

void physics_body::set_angular_velocity(float w) {
    if (!body_ || !finite(w)) return;
    body_->SetAngularVelocity(w);
}

void physics_body::wake() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine

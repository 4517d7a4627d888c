#pragma once
// One rigid body of a physics_space, in design pixels and radians. A body that has left its space
// keeps its handle: reads give the last known state and writes do nothing, so a table of bodies can
// be walked every frame without asking which ones are still in play.
#include <memory>

#include "engine/display/geometry.hpp"
#include "engine/display/node.hpp"

class b2Body;

namespace engine {

class physics_space;

// 0 is "no collision type": such shapes collide but fire no collision-begin rule.
using collision_type = int;

// Elasticity is the bounce (0 none, 1 full). The solver has one friction per shape: the dynamic
// friction, since sliding and rolling balls are what it governs; static_friction is kept for
// callers that read it back.
struct physics_material {
    float elasticity = 0.0f;
    float dynamic_friction = 1.0f;
    float static_friction = 2.0f;
    float density = 1.0f;
};

enum class body_kind { static_body, dynamic_body };

class physics_body : public std::enable_shared_from_this<physics_body> {
public:
    ~physics_body();
    physics_body(const physics_body&) = delete;
    physics_body& operator=(const physics_body&) = delete;

    body_kind kind() const { return kind_; }
    bool in_space() const { return body_ != nullptr; }
    bool awake() const;

    // --- shapes, in the body's own pixels (its position is the origin)
    void add_circle(float radius, const physics_material& m = {}, collision_type type = 0, float offset_x = 0,
                    float offset_y = 0);
    // An axis-aligned box given by its left, top, width and height.
    void add_box(float left, float top, float width, float height, const physics_material& m = {},
                 collision_type type = 0);

    // --- state
    point position() const;
    float rotation() const;
    point velocity() const;
    void set_position(float x, float y);
    void set_rotation(float radians);
    void set_velocity(float vx, float vy);
    // Multiplies the velocity by f (keeps its direction for f > 0).
    void scale_velocity(float f);
    float angular_velocity() const;
    void set_angular_velocity(float w);
    void wake();

    // The picture that shows this body.
    const node_ptr& picture() const { return picture_; }
    void set_picture(node_ptr p) { picture_ = std::move(p); }

private:
    friend class physics_space;
    physics_body(physics_space* space, b2Body* body, body_kind kind) : space_(space), body_(body), kind_(kind) {}
    // Keeps the last state readable once Box2D's body is gone.
    void detach();

    physics_space* space_;
    b2Body* body_;
    body_kind kind_;
    point last_position_{};
    float last_rotation_ = 0;
    node_ptr picture_;
};

using body_ptr = std::shared_ptr<physics_body>;

}  // namespace engine

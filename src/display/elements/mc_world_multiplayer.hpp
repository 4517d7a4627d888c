#pragma once
// The physics board of the challenge: a space without gravity with hidden side walls and the bars
// of the playing band, the bodies of the letter balls and their pictures, one fixed step per
// rendered frame, one constant ball speed, and the slow-down power-up. The board controller owns
// one for the whole run, sets it up at every turn (`init`), asks it for balls and calls `loop` once
// per rendered frame while the turn runs.
#include <memory>
#include <vector>

#include "display/elements/mc_ficha_physic_multiplayer.hpp"
#include "engine/display/node.hpp"
#include "engine/physics/physics_space.hpp"
#include "engine/time/timers.hpp"
#include "events/ProjectEvent.hpp"

class mc_world_multiplayer : public engine::node {
public:
    static constexpr float ball_radius = 62;
    static constexpr float ball_elasticity = 0.5f;
    // Ball speed during the slow-down, in pixels per simulated second, and how long it lasts on
    // the wall clock.
    static constexpr double slow_speed = 5;
    static constexpr std::int64_t slow_ms = 4000;

    mc_world_multiplayer();
    ~mc_world_multiplayer() override;

    // An empty board with its walls and its one wall-contact rule, at the turn's speed.
    void init();
    // One ball body and its picture with that id, at the screen centre, in a random direction.
    void addBall_normal(int id);
    // One fixed step, pictures moved, every ball back to the current speed.
    void loop();
    // Every ball fades and leaves the board (a ball on its way to a ring lands all the same), then `init`.
    void remove_world();
    void set_slow();

    // An entry of the body table: the body (gone from the space once picked) and its picture.
    struct entry {
        engine::body_ptr body;
        std::shared_ptr<mc_ficha_physic_multiplayer> picture;
    };
    std::vector<entry> ficha;
    int id_ficha = 0;
    // The body made last.
    engine::body_ptr ball;
    std::shared_ptr<engine::node> Holder;
    double speed = 0;

    engine::physics_space& space() { return *space_; }
    engine::collision_type wallCollisionType = 0;
    engine::collision_type ballCollisionType = 0;

protected:
    void on_added_to_stage() override;

private:
    void ensure_space();
    // `init`, or, emptying the board under a flight, `init` with the balls in flight kept.
    void set_up(bool keep_flights);
    void on_select_ficha(const ProjectEvent& e);
    // The entry of the ball that sent the event, or null when the table no longer holds it.
    entry* entry_of(const ProjectEvent& e);
    void set_off(const engine::body_ptr& b);
    void end_slow();

    std::unique_ptr<engine::physics_space> space_;
    float W = 0, H = 0;
    engine::timers::id slow_timer_ = 0;
    bool listening_ = false;
};

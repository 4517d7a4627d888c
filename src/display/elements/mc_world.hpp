#pragma once
// The physics board of the single-player level: the space, the ball list, the per-frame step and
// slow motion. The mechanic resolved at each set-up (`rules`) builds the walls, makes and spawns
// its own balls and moves them.
// The level screen owns one for the whole run, sets it up at every level start (`init`), asks it
// for balls and calls `loop` once per rendered frame while the level runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/elements/mc_ficha_physic.hpp"
#include "engine/display/node.hpp"
#include "engine/physics/physics_space.hpp"
#include "engine/time/timers.hpp"
#include "events/ProjectEvent.hpp"

// One entry of the ball list: the body on the body boards (NORMAL, DROP, ANAGRAM), and the ball
// picture on every board. A body that has left the space reads as such (`in_space()` false).
struct mc_world_ficha {
    engine::body_ptr body;
    std::shared_ptr<mc_ficha_physic> picture;
};

class board_mechanic;

class mc_world : public engine::node {
public:
    static constexpr float gravity_y = 3000;
    static constexpr float ball_radius = 62;
    static constexpr float anagram_radius = 90;

    mc_world();
    ~mc_world() override;

    void init();
    void reset();
    void loop();
    void remove_world();
    void set_slow();
    void remove_slow();

    // The body made last, and the picture made last (on every board).
    engine::body_ptr ball;
    std::shared_ptr<mc_ficha_physic> fichamc;
    std::vector<mc_world_ficha> ficha;
    std::shared_ptr<engine::node> Holder;

    int id_ficha = 0;
    bool addballs = false;
    double circleSpeed = 0;
    double heroSpeed = 6;
    double fireSpeed = 6;
    double shootSpeed = 3;
    bool setSlow = false;
    double volley_clock = 0;

    engine::physics_space& space() { return *space_; }
    engine::collision_type wallCollisionType = 0;
    engine::collision_type ballCollisionType = 0;
    // The mechanic of the last set-up.
    const std::string& mechanic() const { return mechanic_; }
    // Its rules, resolved at that set-up.
    const board_mechanic& rules() const { return *rules_; }
    bool slow_timer_running() const;

    // For the mechanics: the design width, the level's ball speed, a random start direction at
    // `circleSpeed`, and every body ball kept at `circleSpeed` (a stalled one set off again).
    float width() const { return W; }
    double level_speed() const;
    void start_moving(const engine::body_ptr& b);
    void keep_circling();
    // A popped ball (entry `i` of the list) leaves the list and the layer at once.
    void leave_after_pop(std::size_t i, const std::shared_ptr<mc_ficha_physic>& p);

    // For the mechanics' own balls: the space made if it is not yet, the design height, a ball
    // picture of this board under `id` (not yet on stage), a body for it in the space, and the ball
    // filed under `id` as the one made last (`ball` for a body, `fichamc`).
    void ensure_space();
    float height() const { return H; }
    std::shared_ptr<mc_ficha_physic> new_ball(int id);
    engine::body_ptr add_ball_body(float x, float y, float radius, const engine::physics_material& m,
                                   engine::collision_type type, const std::shared_ptr<mc_ficha_physic>& pic);
    void store(int id, const engine::body_ptr& body, std::shared_ptr<mc_ficha_physic> pic);

protected:
    void on_added_to_stage() override;

private:
    void set_up(bool keep_flights);
    void listen();
    void fresh_holder(bool keep_flights);
    void restore_gravity();
    bool body_board() const;
    // The list entry that belongs to this ball (matched by the ball itself), or null.
    mc_world_ficha* entry_of(const ProjectEvent& e);
    void on_select_ficha(const ProjectEvent& e);
    void drop_body(mc_world_ficha& f);
    void drop_picture(const std::shared_ptr<mc_ficha_physic>& pic);

    std::unique_ptr<engine::physics_space> space_;
    std::string mechanic_;
    const board_mechanic* rules_;
    float W = 0, H = 0;
    engine::timers::id slow_timer_ = 0;
    bool listening_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

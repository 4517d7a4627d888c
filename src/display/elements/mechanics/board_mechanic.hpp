#pragma once
// What makes one kind of board: its walls and gravity, how balls are spawned and launched, the
// per-frame mover, the ball's look, and what a pick and a take-back do to the board. The level's
// bag names the mechanic (`mechanics`); the board resolves that name once per set-up through
// `board_mechanic::named` (the table is in mechanic_table.cpp) and everyone asks the board (or a
// ball its own board) from then on.
//
// A name outside the table resolves to the base class itself: a floor-and-sides box under gravity
// that spawns nothing, as an unknown board always behaved.
#include <memory>
#include <string>
#include <string_view>

#include "engine/bag.hpp"
#include "engine/physics/physics_space.hpp"

class mc_world;
class mc_ficha_physic;

// The side of the ball launch a mechanic drives: ball ids, the screen's ball list and the chain.
class ball_launch {
public:
    virtual ~ball_launch() = default;
    virtual int next_id() const = 0;
    // Files the ball made last under the next id.
    virtual void keep(const std::shared_ptr<mc_ficha_physic>& pic) = 0;
    // One ball or group of the board's mechanic, as a pick or a take-back asks for it.
    virtual bool add_ball() = 0;
    // Runs the mechanic's `chain_step` again after `seconds`, while the board keeps this mechanic.
    virtual void repeat_chain(double seconds) = 0;
};

class board_mechanic {
public:
    virtual ~board_mechanic() = default;

    // The walls and gravity of a fresh set-up.
    virtual void build_walls(mc_world& board, engine::physics_space& s, float W, float H) const;
    // Gravity once slow motion ends.
    virtual void restore_gravity(engine::physics_space& s) const;
    // Balls with bodies in the space (picks and pops go through the space).
    virtual bool body_board() const { return false; }

    // One ball or one group; false when the mechanic makes none.
    virtual bool spawn(mc_world& board, ball_launch& launch, float W) const;
    // The first balls when play starts.
    virtual void start(ball_launch& launch) const;
    // One step of the spawn chain.
    virtual void chain_step(ball_launch&) const {}

    // Per frame, when the board holds balls.
    virtual void move(mc_world&) const {}
    // Per frame, always.
    virtual void tick(mc_world&) const {}

    // The look of a ball as it comes on stage.
    virtual void dress(mc_ficha_physic&) const {}
    // A popped ball makes the explosion sound.
    virtual bool loud_pops() const { return false; }

    // The board's clock calls volleys ("lanzar_balls_shooting"), each one a spawn.
    virtual bool fires_volleys() const { return false; }

    // Balls carry the level word's letters, and take-backs and the board power-up re-deal them.
    virtual bool deals_the_word() const { return false; }
    // A pick makes a fresh ball (unless the A-Z board is up).
    virtual bool refills_on_pick() const { return false; }

    // The table's entry for `name`, or the base behaviour for a name it does not know.
    static const board_mechanic& named(std::string_view name);
    // Whether `name` is in the table.
    static bool known(std::string_view name);
    // The names in the table's order, "A, B or C", for messages.
    static std::string names_list();

protected:
    static engine::bag& datos();
    static double draw_random();
    // The continuous mechanics: play runs from the start, and each chain step spawns and comes
    // again after the bag's `interval_key` (or `fallback`) seconds until play stops.
    void start_playing_chain(ball_launch& launch) const;
    static void step_while_playing(ball_launch& launch, std::string_view interval_key, double fallback);
};

#pragma once
// Plays one challenge turn as a player reaches it against a random opponent: the turn's options,
// the home screen's DUEL button (a new player gets a cloud identity), the challenges screen's
// sign-in and list, then the random-opponent button. The cloud connector searches the store,
// claims the oldest waiting match or makes one of the player's own, and the board opens on its
// word. With the robot, the run ends once the store has confirmed the turn's record; every wait
// is bounded by frames, and a turn that cannot be played or stored ends the run with a reason.
#include <cstdint>
#include <memory>
#include <string>

#include "events/listen.hpp"

namespace cloud {
struct cloud_services;
}
class app_stage_wendrake;
class mc_app42;
class robot_player;
class ProjectEvent;

class play_turn {
public:
    // Frames each wait on the store or a screen may last before the run gives up.
    static constexpr std::uint64_t wait_frames = 60ull * 30;

    // `robot` plays the board (null: a person does, and the run goes on after the turn);
    // `headless`: frames run on the manual clock, as fast as they can.
    play_turn(app_stage_wendrake& scene, std::shared_ptr<cloud::cloud_services> cloud, int seconds, int letters,
              const robot_player* robot, bool headless);

    // Called before every frame; false once the run is over: the robot's turn is stored, or the
    // turn failed (see failure()).
    bool before_frame();
    // Empty while the turn goes on and once it is stored; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // The store has confirmed the record of the turn played in this run.
    bool stored() const { return phase_ == phase::stored; }

private:
    enum class phase { entering, searching, playing, storing, stored, failed };

    // One a phase: whether the run goes on.
    bool enter();
    bool search();
    bool play();
    bool store();

    void hear(const ProjectEvent& e);
    void next(phase p);
    // False, with the reason kept.
    bool fail(std::string why);
    // Counts one more frame of the phase's wait: true once the wait is over its bound.
    bool waited_too_long();
    // Headless frames do not wait for the store's thread: before a frame that waits on the store,
    // its calls are let finish, so that their answers come with the next frame and a run with a
    // fixed seed plays the same turn every time.
    void let_store_answer() const;

    app_stage_wendrake& scene_;
    std::shared_ptr<cloud::cloud_services> cloud_;
    std::shared_ptr<mc_app42> connector_;
    const robot_player* robot_;
    bool headless_;
    phase phase_ = phase::entering;
    std::uint64_t waited_ = 0;
    bool signed_in_ = false, listed_ = false;
    std::string failure_;
    events::lifetime life_;
};

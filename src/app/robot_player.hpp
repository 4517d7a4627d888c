#pragma once
// A player for headless runs and scenario tests: it presses the intro panel's play button, then,
// letter by letter, finds the letter the row needs next (the first empty ring's target letter,
// already reversed on the levels read backwards), taps a live ball or alphabet tile that carries it
// through hit-testing, waits for the flight and the verdict, and goes on until the level ends and
// the level-end chain has run; or it plays a challenge turn to its end. Every tap goes through the runtime's touch
// queue, as a finger's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
#include "events/listen.hpp"

class zamp_game_single;
class zamp_game_multiplayer;
class alert_game;
class ProjectEvent;

class robot_player {
public:
    struct options {
        // Presses play and then picks nothing (the clock of a timed level runs out).
        bool idle = false;
        // Each pick takes a letter the ring does not want, wherever the board offers one.
        bool wrong_letters = false;
        // Frames between a letter's arrival and the next tap, as a quick player leaves them.
        int think_frames = 3;
        // Frames waited at least after the level-end chain has opened the result (or gone quiet);
        // the robot also waits for the result panel's buttons, which wake when its animation ends.
        int settle_frames = 30;
        // Presses only a challenge turn's play button, once its start panel shows it, and never
        // sends the button's id itself: in a window the player opens the turns (and the levels,
        // which stay the player's), and an ended match's panel has no play button to press.
        bool wait_for_play_button = false;
    };

    robot_player(engine::runtime& rt, std::shared_ptr<zamp_game_single> game, std::shared_ptr<alert_game> alerts,
                 options opts);
    robot_player(engine::runtime& rt, std::shared_ptr<zamp_game_single> game, std::shared_ptr<alert_game> alerts)
        : robot_player(rt, std::move(game), std::move(alerts), options{}) {}
    // A challenge turn: play starts once the board has asked for its start panel, and the robot has
    // finished once the turn has ended and its end panel has had `settle_frames` to come in.
    robot_player(engine::runtime& rt, std::shared_ptr<zamp_game_multiplayer> turn, std::shared_ptr<alert_game> alerts,
                 options opts);
    ~robot_player();
    robot_player(const robot_player&) = delete;
    robot_player& operator=(const robot_player&) = delete;

    // Does what is due before the next frame: a finger down or up, or nothing.
    void before_frame();
    // The level has ended, its level-end chain has run and the result panel stands still.
    bool finished() const { return finished_; }
    // The level has ended (its chain may still be running).
    bool level_ended() const;

    // What travelled on the bus since the robot started, as "CHANNEL:id" (analytics with their name).
    // The robot hears each event after every other listener, so what a handler sends while it runs
    // comes before the event that caused it (a play button's "init_game" after "close_alerts").
    const std::vector<std::string>& events() const { return events_; }
    int taps() const { return taps_; }
    // Frames run since the robot started.
    std::uint64_t frames() const { return frames_; }

    // Stands the robot still (its own tests and the scenarios drive the board in between).
    void set_paused(bool p) { paused_ = p; }
    void set_wrong_letters(bool w) { opts_.wrong_letters = w; }
    // One tap on a ball or tile with the letter the row needs next, now; false when none can be
    // tapped (play not running, a letter still flying, none on the board within reach).
    bool pick_next_letter() { return pick_letter(); }

private:
    enum class phase { intro, playing, ending, done };

    void hear(const std::string& channel, const ProjectEvent& e);
    bool press_play();
    bool pick_letter();
    bool pick_on_turn(bool wrong, const std::string& wanted);
    void listen();
    bool tap_node_at(const engine::node& n);
    void finger_down(float x, float y);

    engine::runtime& rt_;
    std::shared_ptr<zamp_game_single> game_;
    std::shared_ptr<zamp_game_multiplayer> turn_;
    std::shared_ptr<alert_game> alerts_;
    options opts_;
    phase phase_ = phase::intro;
    bool finished_ = false, paused_ = false;
    bool finger_down_ = false;
    float finger_x_ = 0, finger_y_ = 0;
    int wait_ = 0;
    int taps_ = 0;
    std::uint64_t frames_ = 0;
    std::uint64_t intro_seen_at_ = 0, chain_seen_at_ = 0, result_seen_at_ = 0;
    bool intro_seen_ = false, chain_seen_ = false, result_seen_ = false;
    std::vector<std::string> events_;
    events::lifetime life_;
};

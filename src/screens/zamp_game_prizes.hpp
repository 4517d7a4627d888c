#pragma once
// The daily prize screen: the scratch card under its heads-up display. Entering stops every
// animation of the application, deals a card and fades in; then the 12-hour gate offers a game
// (the intro panel) or shows the result panel at once. The screen answers its ids only while
// `board_type_game` is "PRIZE", shown or not.
//
// The gate: the first game ever is always offered; otherwise a game is offered when more than
// 12 hours have passed since the last one ended. A stamp in the future (the clock was set back)
// keeps the gate closed and re-stamps now, so the wait never exceeds 12 hours; a stamp that is
// not a number opens the gate.
#include <memory>

#include "display/elements/mc_board_scratch.hpp"
#include "display/huds/hud_prize.hpp"
#include "engine/runtime.hpp"
#include "screens/zamp_module.hpp"

class ProjectEvent;

class zamp_game_prizes : public zamp_module {
public:
    static constexpr double gate_ms = 43'200'000;

    zamp_game_prizes() : zamp_module("zamp_game_prizes") {}
    ~zamp_game_prizes() override;

    void init() override;
    // Runs the gate: opens the intro panel or the result panel.
    void alert_help();
    // Whether the gate is open for this many ms since the last game (NaN: a broken stamp).
    static bool gate_open(double time_trans);

    std::shared_ptr<mc_board_scratch> board;
    std::shared_ptr<hud_prize> hud;

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void on_frame();

    // The tweens were paused by a deactivation: the next frame after the loop restarts resumes them.
    bool paused_while_stopped_ = false;
    engine::runtime::frame_listener_id frame_ = 0;
};

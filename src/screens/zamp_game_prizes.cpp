/*
 * Shows the scratch card with its display and decides, once the fade-in ends, which panel to open
 * over it. `init` claims the board type, resets what a level may have left in the shared bag and
 * starts the fade whose end calls `alert_help`. From there the bus drives the screen: the start id
 * sets `jugando` and starts the card, while the pause id clears it and pauses the tweens. A pause
 * that arrives with the loop stopped is undone by the first frame that runs again.
 */
#include "screens/zamp_game_prizes.hpp"

#include <cmath>

#include "Main_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_dailytime_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "screens/zamp_game_prizes_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

bool is_prize() {
    return GlobalObjects::datos.get_text(manager_levels_keys::board_type_game) == zamp_game_prizes_ids::PRIZE;
}

}  // namespace

// The frame listener captures `this`, so it has to go with the screen; at shutdown the runtime may
// already be gone.
zamp_game_prizes::~zamp_game_prizes() {
    if (frame_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(frame_);
}

void zamp_game_prizes::on_added_to_stage() {
    auto& d = GlobalObjects::datos;
    const float w = static_cast<float>(d.get_int(Main_keys::screenWidth)),
                h = static_cast<float>(d.get_int(Main_keys::screenHeight));
    board = engine::make<mc_board_scratch>(w / 2, h / 2);
    add_child(board);
    hud = engine::make<hud_prize>();
    add_child(hud);
    hud->on_end = [this] { board->end_game(); };

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &zamp_game_prizes::on_change_screen);
    frame_ = engine::runtime::current().add_frame_listener([this](float) { on_frame(); });
}

void zamp_game_prizes::init() {
    auto& d = GlobalObjects::datos;
    auto& tw = engine::runtime::current().tweens();
    d.set(manager_levels_keys::board_type_game, zamp_game_prizes_ids::PRIZE);
    d.set(hud_prize_keys::show_icon_prize, 1);
    // A pause hand-back left over from a level must not re-pause anything here.
    d.set(zamp_game_single_keys::set_pause_alert, false);
    // The default only helps this read; a missing, non-integer or out-of-range day, such as 0 or
    // 8, is also written back as 1.
    const auto day = d.get_int(hud_prize_keys::bonus_day, 1);
    if (!d.get(hud_prize_keys::bonus_day).is_integer() || day < 1 || day > 7) d.set(hud_prize_keys::bonus_day, 1);

    // Comes before the fade below, which it would otherwise kill together with the panel request
    // that hangs on it.
    tw.kill_all();
    paused_while_stopped_ = false;  // nothing paused before the kill is left to resume
    board->init();
    hud->init();
    set_alpha(0);
    tw.to(shared_from_this(), 0.5f, {{"alpha", 1.0f}}, {.on_complete = [this] { alert_help(); }});
}

bool zamp_game_prizes::gate_open(double time_trans) {
    // NaN compares false with any number, so without this test a broken stamp would keep the gate
    // shut. The limit itself is still closed: 43,200,000 ms gives false, 43,200,001 gives true.
    if (!std::isfinite(time_trans)) return true;
    return time_trans > gate_ms;
}

void zamp_game_prizes::alert_help() {
    auto& d = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    if (!d.get_bool(hud_prize_keys::play_for_bonus)) {
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_init_prize);
        return;
    }
    // Sent before the read, which counts on the answer being in the bag when `send` returns.
    bus.send(ProjectEvent::TIME_DAILY_EVENT, manager_dailytime_ids::check_time_daily);
    const engine::value t = d.get(manager_dailytime_keys::time_trans);
    const double trans = t.is_number() ? t.as_real() : std::nan("");
    if (std::isfinite(trans) && trans < 0) {
        // The clock went back past the last game: start the wait again from now.
        bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_time_daily);
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_fin_prize);
        return;
    }
    bus.send(ProjectEvent::CHANGE_SCREEN,
             gate_open(trans) ? alert_game_ids::open_alert_init_prize : alert_game_ids::open_alert_fin_prize);
}

void zamp_game_prizes::on_change_screen(const ProjectEvent& e) {
    if (!is_prize()) return;
    const std::string id = e.id_text();
    auto& d = GlobalObjects::datos;
    if (id == zamp_game_prizes_ids::init_game_prizes) {
        d.set(manager_levels_keys::jugando, true);
        board->start_game();
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    } else if (id == zamp_game_single_ids::pause_game) {
        d.set(manager_levels_keys::jugando, false);
        auto& rt = engine::runtime::current();
        rt.tweens().pause_all();
        // Only a stopped loop sets the flag; after a pause with the loop running, `on_frame`
        // resumes nothing.
        if (!rt.running()) paused_while_stopped_ = true;
    }
}

void zamp_game_prizes::on_frame() {
    // Frames run again: the application is back after the deactivation that paused everything.
    if (!paused_while_stopped_) return;
    paused_while_stopped_ = false;
    engine::runtime::current().tweens().resume_all();
}

/*
 * Plays a level or a challenge turn by queuing touches on the runtime, as a finger would. Events
 * on a few channels are logged, and they mark the frame on which the intro, the end chain and the
 * result panel were first seen. before_frame is the clock: it lifts a finger put down earlier,
 * sits out waits, then runs the current phase, from intro through playing and ending to done. The
 * constructor used decides whether game_ or turn_ is set, and the shared game data tells which
 * letter the row needs.
 */
#include "app/robot_player.hpp"

#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_init.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/alertas/alert_multiplayer_status.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

// Channels whose traffic makes the run's story; the busy per-letter ones are left out.
const char* const story_channels[] = {ProjectEvent::CHANGE_SCREEN, ProjectEvent::VERIFICA_WORD,
                                      ProjectEvent::LIVES_EVENT, ProjectEvent::SHARED_EVENT, ProjectEvent::FLURRY};

// The intro panel waits this long after it was asked for, so that it has slid in.
constexpr std::uint64_t intro_settle_frames = 45;
// With no result panel answering, the chain counts as run this long after its first step.
constexpr std::uint64_t chain_quiet_frames = 180;

// A hit test may land on a child, so the walk goes up from the hit node; a null hit gives false.
bool within(const engine::node* hit, const engine::node& n) {
    for (const engine::node* p = hit; p; p = p->parent())
        if (p == &n) return true;
    return false;
}

bool drawn(const engine::node& n) {
    for (const engine::node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

}  // namespace

robot_player::robot_player(engine::runtime& rt, std::shared_ptr<zamp_game_single> game,
                           std::shared_ptr<alert_game> alerts, options opts)
    : rt_(rt), game_(std::move(game)), alerts_(std::move(alerts)), opts_(opts) {
    listen();
}

robot_player::robot_player(engine::runtime& rt, std::shared_ptr<zamp_game_multiplayer> turn,
                           std::shared_ptr<alert_game> alerts, options opts)
    : rt_(rt), turn_(std::move(turn)), alerts_(std::move(alerts)), opts_(opts) {
    listen();
}

void robot_player::listen() {
    for (const char* ch : story_channels)
        events::listen(ch, *this, life_,
                       [channel = std::string(ch)](robot_player& me, const ProjectEvent& e) { me.hear(channel, e); });
}

robot_player::~robot_player() = default;

void robot_player::hear(const std::string& channel, const ProjectEvent& e) {
    // Keeps the part after the first dot. Without a dot, find gives npos, and npos + 1 wraps to 0,
    // so the whole name is kept.
    std::string entry = channel.substr(channel.find('.') + 1) + ":" + e.id_text();
    if (auto u = e.param(mc_flurry_fields::user_info); u.is_text()) entry += ":" + u.as_text();
    events_.push_back(entry);
    const std::string id = e.id_text();
    // Only the first sighting of each mark counts, so a repeated event cannot restart the waits
    // measured from it.
    if ((id == alert_game_ids::open_alert_init_gme || id == alert_multiplayer_status_ids::init_multiplayer) &&
        !intro_seen_) {
        intro_seen_ = true;
        intro_seen_at_ = frames_;
    } else if ((id == manager_achieves_ids::set_achieves || id == alert_game_ids::init_game_rate) && !chain_seen_) {
        chain_seen_ = true;
        chain_seen_at_ = frames_;
    } else if ((id == alert_game_ids::init_fin_level || id == alert_multiplayer_status_ids::fin_multiplayer) &&
               !result_seen_) {
        result_seen_ = true;
        result_seen_at_ = frames_;
    }
}

bool robot_player::level_ended() const {
    return (game_ && game_->level_over()) || (turn_ && turn_->turn_over());
}

void robot_player::finger_down(float x, float y) {
    // Only the press is queued here; before_frame queues the release on its next call, at the same
    // spot.
    rt_.queue_touch(0, engine::touch_phase::began, x, y);
    finger_down_ = true;
    finger_x_ = x;
    finger_y_ = y;
    ++taps_;
}

bool robot_player::tap_node_at(const engine::node& n) {
    // The tap goes to the node's own origin, in stage coordinates; a point off the stage is
    // refused.
    const auto at = n.local_to_global(0, 0);
    const auto& s = rt_.stage();
    if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(s.stage_width()) ||
        at.y >= static_cast<float>(s.stage_height()))
        return false;
    // Only what a finger would reach there: the topmost touchable thing must be this one.
    if (!within(rt_.stage().hit_test(at.x, at.y), n)) return false;
    finger_down(at.x, at.y);
    return true;
}

void robot_player::before_frame() {
    // Counts paused frames too; the intro, chain and result waits are differences of this number.
    ++frames_;
    // Comes before the finished and paused checks, so a finger that is down is lifted even then.
    if (finger_down_) {
        rt_.queue_touch(0, engine::touch_phase::ended, finger_x_, finger_y_);
        finger_down_ = false;
        return;
    }
    if (finished_ || paused_ || (!game_ && !turn_)) return;
    // With think_frames at 10, a tap on frame 100 is released on 101, frames 102 to 111 count
    // down, and the next pick can come on 112.
    if (wait_ > 0) {
        --wait_;
        return;
    }
    switch (phase_) {
        case phase::intro:
            if (press_play()) phase_ = phase::playing;
            break;
        case phase::playing:
            if (level_ended()) {
                phase_ = phase::ending;
                break;
            }
            // An idle robot taps no letters but still notices the end. A failed pick sets no wait,
            // so it is tried again on the next frame.
            if (!opts_.idle && pick_letter()) wait_ = opts_.think_frames;
            break;
        case phase::ending: {
            // The result panel has finished its animation once its buttons take a finger.
            auto status = alerts_ && game_ ? alerts_->panel<alert_game_status>() : nullptr;
            // Without a status panel or a menu button, the settle time after the result alone
            // decides.
            const bool result_done = result_seen_ &&
                                     frames_ - result_seen_at_ >= static_cast<std::uint64_t>(opts_.settle_frames) &&
                                     (!status || !status->bot_menu || status->bot_menu->touchable());
            // A chain first seen on frame 1000 is done at 1180, unless a result shows up before;
            // then only the rule above applies.
            const bool chain_quiet = chain_seen_ && !result_seen_ && frames_ - chain_seen_at_ >= chain_quiet_frames;
            if (result_done || chain_quiet) {
                phase_ = phase::done;
                finished_ = true;
            }
            break;
        }
        case phase::done:
            break;
    }
}

bool robot_player::press_play() {
    // An intro seen on frame 100 can be pressed from frame 145.
    if (!intro_seen_ || frames_ - intro_seen_at_ < intro_settle_frames) return false;
    auto intro = alerts_ && !opts_.wait_for_play_button ? alerts_->panel<alert_game_init>() : nullptr;
    // If something covers the button, tap_node_at gives false and the press is tried again on the
    // next frame.
    if (intro && intro->bot_play && drawn(*intro->bot_play)) return tap_node_at(*intro->bot_play->Imagen);
    // A turn's start panel.
    auto status = alerts_ && turn_ ? alerts_->panel<alert_multiplayer_status>() : nullptr;
    if (status && status->bot_play && drawn(*status->bot_play)) return tap_node_at(*status->bot_play->Imagen);
    if (opts_.wait_for_play_button) return false;
    // No intro panel to press: send what its play button sends.
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
    bus.send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
    return true;
}

bool robot_player::pick_letter() {
    auto& d = datos();
    if (!d.get_bool(manager_levels_keys::jugando) || d.get_bool(manager_levels_keys::pause) ||
        d.get_bool(manager_levels_keys::verificando))
        return false;
    const auto added = d.get_int(manager_levels_keys::letters_added);
    if (added >= d.get_int(manager_levels_keys::num_letters)) return false;
    // Wait for the letters in flight: one tap at a time, as the row fills.
    auto total = d.get_list(manager_levels_keys::total_letters);
    if (static_cast<std::int64_t>(total ? total->size() : 0) < added) return false;

    auto row = d.get_list(manager_levels_keys::word_letters);
    if (!row) return false;
    const std::size_t p = level_state::first_empty_ring(*row);
    if (p >= row->size()) return false;
    // p counts from 0 and the keys from 1: with the first two rings filled, p is 2 and the key is
    // built with 3.
    const std::string wanted = d.get_text(engine::key(manager_levels_keys::missing_letter_, p + 1));
    auto fits = [&](const std::string& letter, bool wrong) { return wrong ? letter != wanted : letter == wanted; };

    // With wrong_letters the first pass looks for a wrong letter and the second for the right one;
    // without it the first pass already wants the right one and the second ends the loop.
    for (int pass = 0; pass < 2; ++pass) {
        // A wrong letter where the board offers one, else the right one.
        const bool wrong = opts_.wrong_letters && pass == 0;
        if (!opts_.wrong_letters && pass == 1) break;
        if (turn_) {
            if (pick_on_turn(wrong, wanted)) return true;
            continue;
        }
        if (d.get_bool(zamp_game_single_keys::power_board_active)) {
            // tap_node_at comes last because it acts: it runs only for a letter that passed the
            // other tests, and a covered one lets the search go on.
            for (const auto& t : game_->tiles)
                if (t && !t->seleccionado && drawn(*t) && fits(t->letter, wrong) && tap_node_at(*t)) return true;
            continue;
        }
        for (const auto& b : game_->launch->ficha)
            if (b && b->activo && !b->seleccionado && !b->removed() && drawn(*b) && fits(b->letter, wrong) &&
                tap_node_at(*b))
                return true;
    }
    return false;
}

bool robot_player::pick_on_turn(bool wrong, const std::string& wanted) {
    // A copy, so a change to the turn's pieces cannot upset the loop.
    const auto held = turn_->pieces;
    for (const auto& p : held) {
        if (p.tile && !p.tile->seleccionado && drawn(*p.tile) && (p.tile->letter != wanted) == wrong &&
            tap_node_at(*p.tile))
            return true;
        if (p.ball && !p.ball->seleccionado && !p.ball->removed() && drawn(*p.ball) &&
            (p.ball->letter != wanted) == wrong && tap_node_at(*p.ball))
            return true;
    }
    return false;
}

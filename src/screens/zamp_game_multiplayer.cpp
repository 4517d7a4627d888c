#include "screens/zamp_game_multiplayer.hpp"

#include <string>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_multiplayer_pause_ids.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_multiplayer_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "display/timeline.hpp"
#include "events/EventCentral.hpp"
#include "events/id_table.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

namespace ids = zamp_game_multiplayer_ids;

using level_state::bag_list;
using level_state::datos;

}  // namespace

zamp_game_multiplayer::zamp_game_multiplayer() : zamp_game_board("zamp_game_multiplayer", ids::MULTIPLAYER) {}

zamp_game_multiplayer::~zamp_game_multiplayer() = default;

void zamp_game_multiplayer::on_added_to_stage() {
    Challenge = engine::make<manager_challenge>();
    add_child(Challenge);
    add_word_check_and_board();
    add_burst_and_display([] { return engine::make<hud_multiplayer>(); });
    // Every handler acts only on the challenge board.
    listen_board(&zamp_game_multiplayer::on_change_screen, &zamp_game_multiplayer::on_select_ficha,
                 &zamp_game_multiplayer::on_verdict);
}

void zamp_game_multiplayer::on_change_screen(const ProjectEvent& e) {
    static const events::id_table<zamp_game_multiplayer> table = {
        {zamp_game_single_ids::init_game, events::route<&zamp_game_multiplayer::init_game>},
        {zamp_game_single_ids::pause_game, events::route<&zamp_game_multiplayer::pause_game>},
        {alert_multiplayer_pause_ids::resume_game, events::route<&zamp_game_multiplayer::resume_game>},
        {ids::resign_game, events::route<&zamp_game_multiplayer::resign_game>},
        {hud_multiplayer_ids::fin_time_multiplayer, events::route<&zamp_game_multiplayer::fin_time_multiplayer>},
        {zamp_game_single_ids::powerup_reset_time, events::route<&zamp_game_multiplayer::powerup_reset_time>},
        {zamp_game_single_ids::powerup_add_board, events::route<&zamp_game_multiplayer::powerup_add_board>},
        {zamp_game_single_ids::powerup_set_hint, events::route<&zamp_game_multiplayer::powerup_set_hint>},
    };
    events::dispatch(table, *this, e);
}

void zamp_game_multiplayer::on_select_ficha(const ProjectEvent& e) {
    static const events::id_table<zamp_game_multiplayer> table = {
        {zamp_game_single_ids::add, events::route<&zamp_game_multiplayer::add>},
        {zamp_game_single_ids::remove, events::route<&zamp_game_multiplayer::remove>},
        {mc_submit_word_multiplayer_ids::verificar_word, events::route<&zamp_game_multiplayer::verificar_word>},
        {zamp_game_single_ids::powerup_remove_board, events::route<&zamp_game_multiplayer::powerup_remove_board>},
    };
    events::dispatch(table, *this, e);
}

void zamp_game_multiplayer::on_verdict(const ProjectEvent& e) {
    static const events::id_table<zamp_game_multiplayer> table = {
        {mc_submit_word_multiplayer_ids::bien, events::route<&zamp_game_multiplayer::bien>},
        {mc_submit_word_multiplayer_ids::mal, events::route<&zamp_game_multiplayer::mal>},
    };
    events::dispatch(table, *this, e);
}

// --- the piece table and the tile layer

void zamp_game_multiplayer::restart_pieces() {
    // Both are reset together because a piece's id is its index in the table. Clearing only one
    // would make later ids point at the wrong rows.
    pieces.clear();
    id_ficha = 0;
}

void zamp_game_multiplayer::launch_ball() {
    // A ball is only ever made while the turn is played.
    if (!datos().get_bool(manager_levels_keys::jugando)) return;
    // The id is used for the ball and for its row, and moves on only at the end. With id 7 and
    // seven rows, the table grows to eight and the ball goes into row 7. If the world yields no
    // ball with the expected picture, the row is still made with a null ball, so that later ids
    // keep matching their rows.
    const int id = id_ficha;
    World->addBall_normal(id);
    auto pic = World->ball ? std::dynamic_pointer_cast<mc_ficha_physic_multiplayer>(World->ball->picture()) : nullptr;
    if (static_cast<std::size_t>(id) >= pieces.size()) pieces.resize(static_cast<std::size_t>(id) + 1);
    pieces[static_cast<std::size_t>(id)] = {pic, nullptr};
    ++id_ficha;
}

void zamp_game_multiplayer::launch_balls() {
    const auto n = datos().get_int(manager_levels_keys::level_letters);
    for (std::int64_t i = 0; i < n; ++i) {
        // launch_ball() returns at once unless this flag is set, and init_game() launches the
        // first balls before it sets the flag itself. The flag therefore stays on after the loop.
        datos().set(manager_levels_keys::jugando, true);
        launch_ball();
    }
}

void zamp_game_multiplayer::fade_pieces() {
    // Held for the call: a fade may reach handlers that rebuild the table.
    const auto held = pieces;
    // A row holds a ball or a tile and may have neither, so both pointers are tested.
    for (const auto& p : held) {
        if (p.ball) p.ball->game_over();
        if (p.tile) p.tile->game_over();
    }
}

void zamp_game_multiplayer::empty_rings() {
    // The slots are blanked in place and not erased: a slot's index is its ring position, and
    // add() looks for empty text to find a free one.
    if (auto letters = datos().get_list(manager_levels_keys::word_letters))
        for (auto& l : *letters) l = "";
    HUD->Aros_resp->reset();
}

// --- a turn from its set-up to its end

void zamp_game_multiplayer::init() {
    if (!World) return;
    // What an earlier turn of this board left pending: the next-word wait, the timer bar's run
    // (stopped by the display's `init`), the flights and fades of its pieces.
    if (next_word_wait_) tweens().kill(next_word_wait_);
    next_word_wait_ = 0;
    for (const auto& p : pieces) {
        if (p.ball) tweens().kill_tweens_of(p.ball.get());
        if (p.tile) tweens().kill_tweens_of(p.tile.get());
    }
    restart_pieces();
    started_ = false;
    over_ = false;
    set_up_board(*Challenge);
    World->init();
    prepared_ = true;
    // Left during the fade, the board asks for no start panel over another screen.
    fade_in_then(alert_multiplayer_status_ids::init_multiplayer, true);
}

void zamp_game_multiplayer::init_game() {
    // A start with no board set up for a match (sent too early, or by a late answer) starts
    // nothing: its end would store a record that names no match.
    if (!World || !prepared_ || started_ || over_) return;
    started_ = true;
    datos().set(zamp_game_single_keys::power_board_active, false);
    launch_balls();
    HUD->init_time();
    begin_play();
}

void zamp_game_multiplayer::add(const ProjectEvent& e) {
    if (!World) return;
    // The piece that sent it; a sender that does not say who it is goes by its id.
    auto ball = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic_multiplayer>();
    auto tile = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_powerup>();
    const auto id = e.param(mc_ficha_physic_fields::id_ficha).as_int(-1);
    if (!ball && !tile && id >= 0 && static_cast<std::size_t>(id) < pieces.size()) {
        ball = pieces[static_cast<std::size_t>(id)].ball;
        tile = pieces[static_cast<std::size_t>(id)].tile;
    }
    auto letters = bag_list(manager_levels_keys::word_letters);
    for (std::size_t p = 0; p < letters->size(); ++p) {
        if (!(*letters)[p].as_text().empty()) continue;
        (*letters)[p] = e.param(mc_ficha_physic_fields::letter);
        send_to_ring(ball, tile, p);
        break;
    }
    // A challenge's row always reads forwards.
    spell_row(false);
    // Before the picked ball leaves the space: the replacement exists first.
    if (!datos().get_bool(zamp_game_single_keys::power_board_active)) launch_ball();
    after_pick();
}

void zamp_game_multiplayer::remove(const ProjectEvent& e) {
    after_take_back(take_back_letter(e));
}

void zamp_game_multiplayer::verificar_word() {
    if (!start_check()) return;
    // The verdict comes back inside this dispatch, before the letters hide.
    bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::verificar_word);
    const auto held = pieces;
    for (const auto& p : held)
        if (p.ball) p.ball->ficha_off();
}

void zamp_game_multiplayer::bien() {
    auto& d = datos();
    // The score is raised before the HUD is told to set its points, so the new value is already in
    // the bag.
    d.set(match_keys::multiplayer_score, d.get_int(match_keys::multiplayer_score) + 1);
    HUD->Alert->good();
    HUD->set_points();
    wait_for_next_word();
}

void zamp_game_multiplayer::mal() {
    HUD->Alert->bad();
    wait_for_next_word();
}

void zamp_game_multiplayer::wait_for_next_word() {
    // A tween's delay, so that a pause holds it.
    if (next_word_wait_) tweens().kill(next_word_wait_);
    next_word_wait_ = tweens().delayed_call(verdict_wait_s, [weak = weak_self()] {
        if (auto s = weak.lock()) {
            s->next_word_wait_ = 0;
            s->next_word();
        }
    });
}

void zamp_game_multiplayer::next_word() {
    if (over_) return;
    clear_for_next_word(*Challenge);
    // Every ball of the turn, picked ones too, takes its step of the seeding cycle in id order.
    const auto held = pieces;
    for (const auto& p : held)
        if (p.ball) p.ball->ficha_on();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
}

void zamp_game_multiplayer::fin_time_multiplayer() {
    if (!World || over_) return;
    // Set before anything else, so that an event sent from the steps below cannot end the turn a
    // second time. Only init() clears it.
    over_ = true;
    // With the flag off, the frame loop stops moving the world and launch_ball() makes no more
    // balls.
    datos().set(manager_levels_keys::jugando, false);
    // Whatever is left of the timer bar's run and the next-word wait ends here: a turn ends once.
    HUD->stop_time();
    if (next_word_wait_) tweens().kill(next_word_wait_);
    next_word_wait_ = 0;
    // The board is emptied before the end panel is asked for. The pieces get their fade first,
    // while the tiles still hang in the holder.
    fade_pieces();
    empty_rings();
    drop_holder();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::fin_multiplayer);
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_high);
}

// --- pause, resume, resign

void zamp_game_multiplayer::pause_game() {
    hold_play();
    offer_pause_panel(ids::init_pause_multiplayer, ids::PAUSE_GAME_CHALLENGE);
}

void zamp_game_multiplayer::resume_game() {
    resume_play(over_);
}

void zamp_game_multiplayer::resign_game() {
    if (!World || over_) return;
    auto& d = datos();
    d.set(zamp_game_single_keys::set_pause_alert, false);
    if (d.get_text(mc_app42_keys::localPlayer_id) == d.get_text(match_keys::player_1_id)) {
        // A new match whose creator resigns is dropped: nothing is stored.
        d.set(manager_levels_keys::jugando, false);
        fade_pieces();
        empty_rings();
        drop_holder();
        bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
        return;
    }
    d.set(match_keys::info_status_game, ids::RESIGNED);
    fin_time_multiplayer();
    bus().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, ids::MATCH_RESIGNED}});
}

// --- power-ups

void zamp_game_multiplayer::powerup_reset_time() {
    World->set_slow();
    timeline::sound("sfxTimeStop");
}

void zamp_game_multiplayer::powerup_add_board() {
    auto& d = datos();
    d.set(zamp_game_single_keys::power_board_active, true);
    restart_pieces();
    fresh_holder();
    World->remove_world();
    auto alphabet = d.get_list(manager_vars_keys::Alphabet_1);
    const auto n = alphabet ? alphabet->size() : 0;
    const float left = static_cast<float>(d.get_real(Main_keys::screenWidth) / 2 - 220);
    for (std::size_t i = 0; i < n; ++i) {
        auto t = engine::make<mc_ficha_powerup>();
        t->id = static_cast<int>(i);
        t->set_position(left + static_cast<float>(tile_step * (i % 5)),
                        static_cast<float>(tiles_top + tile_step * static_cast<int>(i / 5)));
        Holder->add_child(t);
        pieces.push_back({nullptr, t});
        ++id_ficha;
        t->init();
    }
    timeline::sound("sfxShuffleLetters");
    // Only this power-up counts as a use on the challenge board.
    count_powerup_use();
}

void zamp_game_multiplayer::powerup_set_hint() {
    HUD->Aros_resp->set_hints();
    timeline::sound("sfxHint");
}

void zamp_game_multiplayer::powerup_remove_board() {
    // Cleared first, so that picks from the new balls bring replacements again.
    datos().set(zamp_game_single_keys::power_board_active, false);
    restart_pieces();
    // The tiles vanish; the tapped one is already on its way to its ring.
    fresh_holder();
    // A full set is launched, numbered from 0 because the table has just been restarted; the balls
    // from before the tiles do not come back.
    launch_balls();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
}

// --- frame loop

void zamp_game_multiplayer::loop() {
    if (!World || !datos().get_bool(manager_levels_keys::jugando) || !on_this_board()) return;
    World->loop();
}

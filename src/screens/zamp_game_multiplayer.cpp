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
#include "display/huds/flight_layer.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_multiplayer_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

namespace ids = zamp_game_multiplayer_ids;

engine::bag& datos() {
    return GlobalObjects::datos;
}

EventCentral& bus() {
    return EventCentral::getInstance();
}

engine::tween_engine& tweens() {
    return engine::runtime::current().tweens();
}

bool challenge_board() {
    return datos().get_text(manager_levels_keys::board_type_game) == ids::MULTIPLAYER;
}

using level_state::bag_list;

// Every handler acts only on the challenge board.
void dispatch_challenge(const events::id_table<zamp_game_multiplayer>& table, zamp_game_multiplayer& board,
                        const ProjectEvent& e) {
    if (challenge_board()) events::dispatch(table, board, e);
}

}  // namespace

zamp_game_multiplayer::zamp_game_multiplayer() : zamp_module("zamp_game_multiplayer") {}

zamp_game_multiplayer::~zamp_game_multiplayer() {
    if (frame_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(frame_);
}

void zamp_game_multiplayer::on_added_to_stage() {
    Challenge = engine::make<manager_challenge>();
    add_child(Challenge);
    Submit = engine::make<mc_submit_word_multiplayer>();
    add_child(Submit);
    Container = engine::make<engine::node>();
    add_child(Container);
    World = engine::make<mc_world_multiplayer>();
    add_child(World);
    ExplodeFicha = engine::make<mc_sel_ficha>();
    add_child(ExplodeFicha);
    HUD = engine::make<hud_multiplayer>();
    add_child(HUD);

    auto self = std::static_pointer_cast<zamp_game_multiplayer>(shared_from_this());
    events::listen(ProjectEvent::CHANGE_SCREEN, self, &zamp_game_multiplayer::on_change_screen);
    events::listen(ProjectEvent::SELECT_FICHA, self, &zamp_game_multiplayer::on_select_ficha);
    events::listen(ProjectEvent::VERIFICA_WORD, self, &zamp_game_multiplayer::on_verdict);
    std::weak_ptr<zamp_game_multiplayer> weak = self;
    frame_ = engine::runtime::current().add_frame_listener([weak](float) {
        if (auto s = weak.lock()) s->loop();
    });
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
    dispatch_challenge(table, *this, e);
}

void zamp_game_multiplayer::on_select_ficha(const ProjectEvent& e) {
    static const events::id_table<zamp_game_multiplayer> table = {
        {zamp_game_single_ids::add, events::route<&zamp_game_multiplayer::add>},
        {zamp_game_single_ids::remove, events::route<&zamp_game_multiplayer::remove>},
        {mc_submit_word_multiplayer_ids::verificar_word, events::route<&zamp_game_multiplayer::verificar_word>},
        {zamp_game_single_ids::powerup_remove_board, events::route<&zamp_game_multiplayer::powerup_remove_board>},
    };
    dispatch_challenge(table, *this, e);
}

void zamp_game_multiplayer::on_verdict(const ProjectEvent& e) {
    static const events::id_table<zamp_game_multiplayer> table = {
        {mc_submit_word_multiplayer_ids::bien, events::route<&zamp_game_multiplayer::bien>},
        {mc_submit_word_multiplayer_ids::mal, events::route<&zamp_game_multiplayer::mal>},
    };
    dispatch_challenge(table, *this, e);
}

// --- the piece table and the tile layer

void zamp_game_multiplayer::restart_pieces() {
    pieces.clear();
    id_ficha = 0;
}

void zamp_game_multiplayer::fresh_holder() {
    drop_holder();
    Holder = engine::make<engine::node>();
    Container->add_child(Holder);
}

void zamp_game_multiplayer::drop_holder() {
    if (Holder && Holder->parent() == Container.get()) Container->remove_child(Holder);
}

void zamp_game_multiplayer::launch_ball() {
    // A ball is only ever made while the turn is played.
    if (!datos().get_bool(manager_levels_keys::jugando)) return;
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
        datos().set(manager_levels_keys::jugando, true);
        launch_ball();
    }
}

void zamp_game_multiplayer::fade_pieces() {
    // Held for the call: a fade may reach handlers that rebuild the table.
    const auto held = pieces;
    for (const auto& p : held) {
        if (p.ball) p.ball->game_over();
        if (p.tile) p.tile->game_over();
    }
}

void zamp_game_multiplayer::empty_rings() {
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
    Challenge->init_level();
    Challenge->set_count_letters();
    fresh_holder();
    HUD->init();
    HUD->set_aros_resp();
    World->init();
    prepared_ = true;
    set_alpha(0);
    std::weak_ptr<zamp_game_multiplayer> weak = std::static_pointer_cast<zamp_game_multiplayer>(shared_from_this());
    tweens().to(shared_from_this(), 0.5f, {{"alpha", 1.0f}}, {.on_complete = [weak] {
                    // Left during the fade, the board asks for no start panel over another screen.
                    if (auto s = weak.lock(); s && s->visible() && challenge_board())
                        bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::init_multiplayer);
                }});
}

void zamp_game_multiplayer::init_game() {
    // A start with no board set up for a match (sent too early, or by a late answer) starts
    // nothing: its end would store a record that names no match.
    if (!World || !prepared_ || started_ || over_) return;
    started_ = true;
    auto& d = datos();
    d.set(zamp_game_single_keys::power_board_active, false);
    launch_balls();
    HUD->init_time();
    d.set(manager_levels_keys::jugando, true);
    bus().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
    for (const char* id : {hud_bots_powerups_ids::active_powerup_1, hud_bots_powerups_ids::active_powerup_2,
                           hud_bots_powerups_ids::active_powerup_3, alert_game_ids::close_alerts})
        bus().send(ProjectEvent::CHANGE_SCREEN, id);
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_low);
    d.set(manager_levels_keys::numWins, 1);
    d.set(app_stage_wendrake_keys::activo_back_boton, app_stage_wendrake_ids::BACK_GAME);
}

void zamp_game_multiplayer::add(const ProjectEvent& e) {
    if (!World) return;
    auto& d = datos();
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
        const auto x = static_cast<float>(d.get_real(engine::key(manager_levels_keys::posX_, p)));
        if (ball) {
            ball->set_pos(x, static_cast<int>(p));
            carry_into_flight_layer(*HUD->flights, ball);
        }
        if (tile) tile->set_pos(x, static_cast<int>(p));
        break;
    }
    std::string word;
    for (const auto& l : *letters) word += l.as_text();
    d.set(manager_levels_keys::input_word, word);
    // Before the picked ball leaves the space: the replacement exists first.
    if (!d.get_bool(zamp_game_single_keys::power_board_active)) launch_ball();
    HUD->Aros_resp->set_hints_off();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::desactive_powerup_3);
}

void zamp_game_multiplayer::remove(const ProjectEvent& e) {
    auto& d = datos();
    const auto added = d.get_int(manager_levels_keys::letters_added) - 1;
    d.set(manager_levels_keys::letters_added, added);
    if (auto total = bag_list(manager_levels_keys::total_letters); !total->empty()) total->erase(total->begin());
    const auto pos = e.param(mc_ficha_physic_fields::id_pos).as_int(-1);
    if (auto letters = bag_list(manager_levels_keys::word_letters);
        pos >= 0 && static_cast<std::size_t>(pos) < letters->size())
        (*letters)[static_cast<std::size_t>(pos)] = "";
    if (added == 0) bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
}

void zamp_game_multiplayer::verificar_word() {
    auto& d = datos();
    if (static_cast<std::int64_t>(bag_list(manager_levels_keys::total_letters)->size()) <
        d.get_int(manager_levels_keys::num_letters))
        return;
    d.set(manager_levels_keys::verificando, true);
    // The verdict comes back inside this dispatch, before the letters hide.
    bus().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER, mc_submit_word_multiplayer_ids::verificar_word);
    const auto held = pieces;
    for (const auto& p : held)
        if (p.ball) p.ball->ficha_off();
}

void zamp_game_multiplayer::bien() {
    auto& d = datos();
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
    std::weak_ptr<zamp_game_multiplayer> weak = std::static_pointer_cast<zamp_game_multiplayer>(shared_from_this());
    if (next_word_wait_) tweens().kill(next_word_wait_);
    next_word_wait_ = tweens().delayed_call(verdict_wait_s, [weak] {
        if (auto s = weak.lock()) {
            s->next_word_wait_ = 0;
            s->next_word();
        }
    });
}

void zamp_game_multiplayer::next_word() {
    if (over_) return;
    auto& d = datos();
    Challenge->set_count_letters();
    HUD->Aros_resp->reset();
    d.set(manager_levels_keys::letters_added, 0);
    // Every ball of the turn, picked ones too, takes its step of the seeding cycle in id order.
    const auto held = pieces;
    for (const auto& p : held)
        if (p.ball) p.ball->ficha_on();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
}

void zamp_game_multiplayer::fin_time_multiplayer() {
    if (!World || over_) return;
    over_ = true;
    datos().set(manager_levels_keys::jugando, false);
    // Whatever is left of the timer bar's run and the next-word wait ends here: a turn ends once.
    HUD->stop_time();
    if (next_word_wait_) tweens().kill(next_word_wait_);
    next_word_wait_ = 0;
    fade_pieces();
    empty_rings();
    drop_holder();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::fin_multiplayer);
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_high);
}

// --- pause, resume, resign

void zamp_game_multiplayer::pause_game() {
    auto& d = datos();
    d.set(manager_levels_keys::jugando, false);
    d.set(manager_levels_keys::pause, true);
    tweens().pause_all();
    if (d.get_bool(zamp_game_single_keys::open_alert_pauused))
        bus().send(ProjectEvent::CHANGE_SCREEN, ids::init_pause_multiplayer);
    d.set(zamp_game_single_keys::open_alert_pauused, true);
    bus().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
               {{mc_flurry_fields::user_info, ids::PAUSE_GAME_CHALLENGE}});
}

void zamp_game_multiplayer::resume_game() {
    auto& d = datos();
    d.set(zamp_game_single_keys::set_pause_alert, false);
    if (!over_) d.set(manager_levels_keys::jugando, true);
    d.set(manager_levels_keys::pause, false);
    tweens().resume_all();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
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
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
               {{manager_sound_fields::sound, "sfxTimeStop"}});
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
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
               {{manager_sound_fields::sound, "sfxShuffleLetters"}});
    d.set(manager_achieves_keys::achv_usepower, d.get_int(manager_achieves_keys::achv_usepower) + 1);
    d.set(manager_levels_keys::achv_streak_level, 0);
}

void zamp_game_multiplayer::powerup_set_hint() {
    HUD->Aros_resp->set_hints();
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound, {{manager_sound_fields::sound, "sfxHint"}});
}

void zamp_game_multiplayer::powerup_remove_board() {
    datos().set(zamp_game_single_keys::power_board_active, false);
    restart_pieces();
    // The tiles vanish; the tapped one is already on its way to its ring.
    fresh_holder();
    launch_balls();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
}

// --- frame loop

void zamp_game_multiplayer::loop() {
    if (!World || !datos().get_bool(manager_levels_keys::jugando) || !challenge_board()) return;
    World->loop();
}

/*
 * Runs one level as a set of handlers that three bus channels reach through id tables. A pick
 * writes a letter and its colour to the row in the bag, a landed letter may start the word check,
 * and the verdict comes back as bien or mal. Both hold for a second and then pass through
 * continue_game, which either deals the next word or ends the level. The bag carries row, counters
 * and play flags between the handlers, while over_ stops late events from acting on a finished
 * level. init has to run before init_game, since it clears that flag and the ball and tile lists.
 */
#include "screens/zamp_game_single.hpp"

#include <algorithm>
#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/efectos/mc_ficha_burst.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/id_table.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

namespace ids = zamp_game_single_ids;

// One table a channel: an id and what the screen does with it.
using handlers = events::id_table<zamp_game_single>;

using level_state::datos;

using level_state::single_board;

using level_state::bag_list;

// Grows the list when the index lies past its end, so colours can be written in any ring order.
// With 2 entries and i = 4 the list becomes 5 long, and entries 2 and 3 hold default values.
void set_at(engine::list& l, std::size_t i, engine::value v) {
    if (l.size() <= i) l.resize(i + 1);
    l[i] = std::move(v);
}

}  // namespace

zamp_game_single::zamp_game_single() : zamp_game_board("zamp_game_single", ids::SINGLE) {}

void zamp_game_single::on_added_to_stage() {
    Levels = engine::make<manager_levels>();
    add_child(Levels);
    add_word_check_and_board();
    // The launch hears its two ids before the pick burst and the display hear anything.
    launch = std::make_unique<zamp_game_single_launch>(World, weak_from_this());
    launch->listen();
    add_burst_and_display([this] {
        Powerups = engine::make<hud_single_powerups>();
        return engine::make<hud_single>(Powerups);
    });
    // The single-player board's own: a challenge board on the same channels hears them instead.
    listen_board(&zamp_game_single::on_change_screen, &zamp_game_single::on_select_ficha,
                 &zamp_game_single::on_verdict);
}

void zamp_game_single::on_change_screen(const ProjectEvent& e) {
    // "lanzar_balls_shooting" is the launch's own.
    static const handlers table{
        {ids::end_game, events::route<&zamp_game_single::end_game>},
        {ids::fin_time, events::route<&zamp_game_single::fin_time>},
        {ids::init_game, events::route<&zamp_game_single::init_game>},
        {ids::pause_game, events::route<&zamp_game_single::pause_game>},
        {ids::powerup_add_board, events::route<&zamp_game_single::powerup_add_board>},
        {ids::powerup_reset_time, events::route<&zamp_game_single::powerup_reset_time>},
        {ids::powerup_set_hint, events::route<&zamp_game_single::powerup_set_hint>},
        {ids::reset_game, events::route<&zamp_game_single::reset_game>},
        {ids::resume_game, events::route<&zamp_game_single::resume_game>},
    };
    events::dispatch(table, *this, e);
}

// The id verificar_word leads to letter_landed and not to the method of the same name, so that a
// landing also gives a held-back alphabet deal its chance to run.
void zamp_game_single::on_select_ficha(const ProjectEvent& e) {
    // "addBall_physic" is the launch's own.
    static const handlers table{
        {ids::add, events::route<&zamp_game_single::add>},
        {ids::explotar_ficha, events::route<&zamp_game_single::explotar_ficha>},
        {ids::powerup_remove_board, events::route<&zamp_game_single::powerup_remove_board>},
        {ids::remove, events::route<&zamp_game_single::remove>},
        {ids::verificar_word, events::route<&zamp_game_single::letter_landed>},
    };
    events::dispatch(table, *this, e);
}

void zamp_game_single::on_verdict(const ProjectEvent& e) {
    static const handlers table{
        {ids::bien, events::route<&zamp_game_single::bien>},
        {ids::mal, events::route<&zamp_game_single::mal>},
    };
    events::dispatch(table, *this, e);
}

std::int64_t zamp_game_single::goal() const {
    return level_state::current_goal();
}

// Visits one object per id, and a ball hides a tile with the same id. With id_ficha at 5, 3 balls
// and 26 tiles, a call with all = false visits balls 0 to 2 and then tiles 3 and 4. An id with
// neither is skipped. The end is fixed before the loop, but both sizes are tested again at each
// id, so a handler may shrink the lists on the way.
template <class Ball, class Tile>
void zamp_game_single::for_entries(bool all, Ball on_ball, Tile on_tile) {
    if (!launch) return;
    // A negative id_ficha is raised to 0 before the cast, as it would otherwise turn into a huge
    // unsigned end.
    const std::size_t end =
        all ? std::max(launch->ficha.size(), tiles.size()) : static_cast<std::size_t>(std::max(0, launch->id_ficha));
    for (std::size_t i = 0; i < end; ++i) {
        // Held for the call: a handler reached from it may rebuild the lists.
        if (i < launch->ficha.size() && launch->ficha[i]) {
            auto ball = launch->ficha[i];
            on_ball(*ball);
        } else if (i < tiles.size() && tiles[i]) {
            auto tile = tiles[i];
            on_tile(*tile);
        }
    }
}

void zamp_game_single::fade_all_entries() {
    for_entries(
        true, [](mc_ficha_physic& b) { b.game_over(); }, [](mc_ficha_powerup& t) { t.game_over(); });
}

// --- a level from its set-up to its end

void zamp_game_single::init() {
    if (!World) return;
    auto& d = datos();
    over_ = false;
    set_up_ = true;
    board_after_next_word_ = false;
    board_after_landing_ = false;
    launch->restart_ids();
    launch->ficha.clear();
    tiles.clear();
    d.set(manager_levels_keys::change_to_new_word, true);
    // Has to come before the fade at the end of init, which is itself a tween. It clears waits
    // left by an earlier level, such as the one that would call continue_game on the new one.
    tweens().kill_all();
    set_up_board(*Levels);
    HUD->Alert->show_multiplier();
    World->init();
    // Left during the fade (the back key leads home), the level asks for no intro over another screen.
    fade_in_then(alert_game_ids::open_alert_init_gme, false);
}

void zamp_game_single::init_game() {
    if (over_ || !World) return;
    // A flag left set from an earlier level would make add look ids up among the tiles and keep
    // loop from stepping the world.
    datos().set(zamp_game_single_keys::power_board_active, false);
    launch->lanzar_fichas();
    HUD->init_time();
    begin_play();
}

// Puts a picked letter into the first empty ring. The event may carry the ball or tile itself; if
// it carries neither, the id finds it, among the tiles first while the alphabet board is up. With
// no empty ring the letter is dropped, yet the row is spelled again and after_pick still runs.
void zamp_game_single::add(const ProjectEvent& e) {
    if (over_ || !World) return;
    auto& d = datos();
    const bool board_up = d.get_bool(zamp_game_single_keys::power_board_active);
    const auto id = e.param(mc_ficha_physic_fields::id_ficha).as_int(-1);
    auto ball = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_physic>();
    auto tile = e.param(mc_ficha_physic_fields::ficha).as<mc_ficha_powerup>();
    if (!ball && !tile && id >= 0) {
        const auto i = static_cast<std::size_t>(id);
        if (board_up && i < tiles.size())
            tile = tiles[i];
        else if (i < launch->ficha.size())
            ball = launch->ficha[i];
    }

    if (!board_up && ball && World->Holder && ball->parent() == World->Holder.get()) {
        const auto last = World->Holder->num_children() - 1;
        // The picked ball moves to child index level_letters, capped at the last child. With
        // level_letters at 5, a holder of 12 children gives index 5 and one of 4 children gives 3.
        // The ball is itself a child here, so the count is at least 1 and the subtraction can't
        // wrap.
        const auto at =
            static_cast<std::size_t>(std::max<std::int64_t>(0, d.get_int(manager_levels_keys::level_letters)));
        World->Holder->set_child_index(ball, std::min(at, last));
    }

    auto letters = bag_list(manager_levels_keys::word_letters);
    const std::size_t p = level_state::first_empty_ring(*letters);
    if (p < letters->size()) {
        (*letters)[p] = e.param(mc_ficha_physic_fields::letter);
        // Stored at the same index as the letter, which lets remove clear the colour by ring
        // position alone.
        set_at(*bag_list(manager_levels_keys::colors_letters), p, e.param(mc_ficha_physic_fields::color).as_int());
        send_to_ring(ball, tile, p);
    }
    spell_row(d.get_bool(manager_levels_keys::backwards));

    if (World->rules().refills_on_pick() && !board_up) launch->addBall_physic();
    after_pick();
}

void zamp_game_single::remove(const ProjectEvent& e) {
    if (over_ || !World) return;
    const auto left = take_back_letter(e);
    // The ring's colour goes with its letter.
    if (const auto pos = e.param(mc_ficha_physic_fields::id_pos).as_int(-1); pos >= 0)
        set_at(*bag_list(manager_levels_keys::colors_letters), static_cast<std::size_t>(pos), "");
    if (World->rules().deals_the_word()) launch->addBall_physic();
    after_take_back(left);
}

// The tests run in this order so that start_check isn't called for a level that is over. Balls are
// switched off until next_word switches them on again. The verdict handlers wait a second before
// going on, so that happens after this switch-off even if the verdict arrives during the send.
void zamp_game_single::verificar_word() {
    if (over_ || !World || !start_check()) return;
    bus().send(ProjectEvent::INPUT_LETTER, mc_submit_word_ids::verificar_word);
    // Tiles keep their letters: a board brought up late simply stays up into the next word.
    for_entries(
        false, [](mc_ficha_physic& b) { b.ficha_off(); }, [](mc_ficha_powerup&) {});
}

void zamp_game_single::letter_landed() {
    verificar_word();
    board_after_landing();
}

void zamp_game_single::bien() {
    // A verdict whose check was asked for before the end is dropped.
    if (over_ || !World) return;
    auto& d = datos();
    // Counted before the wait, because continue_game compares this number with the goal.
    d.set(manager_levels_keys::level_words, d.get_int(manager_levels_keys::level_words) + 1);
    d.set(zamp_game_single_keys::achv_words, d.get_int(zamp_game_single_keys::achv_words) + 1);
    const auto streak = d.get_int(zamp_game_single_keys::words_in_streak) + 1;
    d.set(zamp_game_single_keys::words_in_streak, streak);
    d.set(manager_levels_keys::change_to_new_word, true);
    // Keeps the longest streak. With 4 stored, a streak of 4 changes nothing and one of 5 stores
    // 5; a wrong word resets words_in_streak but leaves this record alone.
    if (streak > d.get_int(zamp_game_single_keys::achv_streak)) d.set(zamp_game_single_keys::achv_streak, streak);
    HUD->Alert->good();
    HUD->set_points();
    // The opacity is tweened to the value it already has, so nothing changes on screen and the
    // tween serves as a one-second timer. The weak pointer lets the screen be destroyed in the
    // meantime.
    tweens().to(HUD, 1.0f, {{"alpha", HUD->alpha()}}, {.on_complete = [weak = weak_self()] {
                    if (auto s = weak.lock()) s->continue_game();
                }});
}

// Leaves level_words alone, so a refused word can't bring the level to its goal and continue_game
// goes on to next_word.
void zamp_game_single::mal() {
    if (over_ || !World) return;
    auto& d = datos();
    d.set(zamp_game_single_keys::words_in_streak, 0);
    d.set(manager_levels_keys::change_to_new_word, false);
    HUD->Alert->bad();
    tweens().to(HUD, 1.0f, {{"alpha", HUD->alpha()}}, {.on_complete = [weak = weak_self()] {
                    if (auto s = weak.lock()) s->continue_game();
                }});
}

void zamp_game_single::continue_game() {
    // Time may run out during the verdict wait. The level has then already ended, and returning
    // here keeps COMPLETE from replacing the recorded reason.
    if (over_) return;
    // With a goal of 10, the tenth accepted word makes the count 10 and ends the level; at 9
    // another word follows.
    if (datos().get_int(manager_levels_keys::level_words) >= goal()) {
        datos().set(zamp_game_single_keys::type_end_game, zamp_game_single_ids::COMPLETE);
        fin_time();
    } else {
        next_word();
    }
}

// Where the rules deal the word, ids, balls and tiles start afresh and a new set is launched.
// Under other rules the same balls stay in play, and those switched off for the check are switched
// on again below.
void zamp_game_single::next_word() {
    if (over_ || !World) return;
    clear_for_next_word(*Levels);
    datos().set(manager_levels_keys::word_points, 0);
    if (World->rules().deals_the_word()) {
        launch->restart_ids();
        launch->ficha.clear();
        tiles.clear();
        World->reset();
        launch->lanzar_fichas();
    }
    for_entries(
        false, [](mc_ficha_physic& b) { b.ficha_on(); }, [](mc_ficha_powerup&) {});
    HUD->Alert->show_multiplier();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
    if (board_after_next_word_) {
        // Cleared before the deal so that one use of the power-up gives one board. The grey-out
        // that follows has to come after active_powerup_2 above, which would otherwise light the
        // button again.
        board_after_next_word_ = false;
        new_board_on_anagram();
        // As after a use at any other moment: the board button stays grey until the next word.
        bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::desactive_powerup_2);
    }
}

void zamp_game_single::fin_time() {
    if (over_ || !World) return;
    // Set before anything else, so whichever end comes first wins: a time-out sent after the goal
    // was reached returns at the guard, and handlers called from the steps below find the level
    // over.
    over_ = true;
    auto& d = datos();
    d.set(manager_levels_keys::jugando, false);
    d.set(manager_levels_keys::game_end, true);
    for_entries(
        false, [](mc_ficha_physic& b) { b.game_over(); }, [](mc_ficha_powerup& t) { t.game_over(); });
    HUD->game_over();
    HUD->Aros_resp->reset();
    drop_holder();
}

// --- pause, resume, quit, restart

bool zamp_game_single::level_running() const {
    // Both flags are needed: fin_time sets over_ but leaves set_up_ true, while end_game clears
    // set_up_ and doesn't touch over_.
    return World && set_up_ && !over_ && visible();
}

void zamp_game_single::pause_game() {
    // Inert once the level is over: a pause then would hold the level-end chain, and quitting or
    // restarting from the pause panel would lose a won level. Inert too with no level of its own on
    // show (`jugando` may be left set by another game): its panel would stand over another screen
    // and offer a replay of no level.
    if (!level_running()) return;
    hold_play();
    // The slow motion of the power-up ends with a pause.
    World->remove_slow();
    offer_pause_panel(alert_game_ids::open_alert_pause, "PAUSE_GAME_LEVEL");
}

void zamp_game_single::resume_game() {
    resume_play(over_);
}

// Has no test of over_, so a level can be left after its end as well as during play. Clearing
// set_up_ first makes pause_game inert for whatever the following sends set off.
void zamp_game_single::end_game() {
    if (!World) return;
    set_up_ = false;
    datos().set(zamp_game_single_keys::set_pause_alert, false);
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    fade_all_entries();
    HUD->Aros_resp->reset();
    drop_holder();
    bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
}

void zamp_game_single::reset_game() {
    if (!World) return;
    // Has to precede close_alerts, because closing the alerts with this flag set pauses the game
    // again. Unlike in end_game, set_up_ stays true here and wouldn't hold that pause back.
    datos().set(zamp_game_single_keys::set_pause_alert, false);
    fade_all_entries();
    HUD->Aros_resp->reset();
    drop_holder();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    bus().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    bus().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "RESET_LEVEL"}});
}

// --- frame loop and pop bursts

void zamp_game_single::loop() {
    auto& d = datos();
    if (!World || !d.get_bool(manager_levels_keys::jugando) || !single_board()) return;
    if (HUD->Alert && HUD->Alert->multipler) HUD->Alert->multipler->loop();
    if (!d.get_bool(zamp_game_single_keys::power_board_active)) World->loop();
}

void zamp_game_single::explotar_ficha(const ProjectEvent& e) {
    if (!Holder) return;
    // Coordinates are cut to whole numbers, so 12.7 becomes 12, and the burst's position and its
    // explosion use the same point.
    const int x = static_cast<int>(e.param(mc_ficha_physic_fields::fichaX).as_real());
    const int y = static_cast<int>(e.param(mc_ficha_physic_fields::fichaY).as_real());
    auto burst = engine::make<mc_ficha_burst>();
    burst->set_position(static_cast<float>(x), static_cast<float>(y));
    Holder->add_child(burst);
    burst->explotar(x, y);
}

/*
 * Shows the result of a finished single-player level and records what a win changes. Every opening
 * runs init, which clears the last result, reads the level's outcome from the shared data bag, and
 * on a counted win pays coins, raises the best marks, grows the stars and moves the path position
 * on. Delayed calls and a tween then play the result out over about three seconds before the
 * buttons come alive. The buttons report back over the event bus to on_command, which sends the
 * player to the map or into the level again.
 */
#include "display/alertas/alert_game_status.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_chartboost_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/panel_place.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "menus/menu_levels_path_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

constexpr std::uint32_t title_colour = 0x2FC5DE;
constexpr float title_y = -272, underline_y = -222, stars_y = -155, line_top_y = -95;
constexpr float score_y = -50, best_gap = 70, coins_y = 75, line_bottom_y = 130, buttons_y = 235;
constexpr int coins_per_word = 11;
constexpr int last_level = 50;

// Puts the value 15 px after the label's text and centres the pair on the panel's axis.
void lay_out_row(engine::node& row, const mc_texto& label, mc_texto& value) {
    // Expects both texts to be set already, since it measures them. With a label 120 wide and a
    // value 60 wide, the value goes to x 135 and the row to -97.5, half of the total 195.
    const float label_w = label.txt_campo->text_width();
    const float value_w = value.txt_campo->text_width();
    value.set_x(label_w + 15);
    row.set_x(-(label_w + 15 + value_w) / 2);
}

// Dimming alone would still let a touch through, so alpha and touchability change together.
void set_enabled(mc_boton& b, bool on) {
    b.set_alpha(on ? 1.0f : alert_game_status::dimmed_alpha);
    b.set_touchable(on);
}

}  // namespace

alert_game_status::alert_game_status() {
    place_at_screen_centre(*this);
}

// Exposes the coin count by name, so that the tween in init can run on it as it does on a node's
// own properties; other names go to the base class.
bool alert_game_status::get_property(std::string_view name, float& out) const {
    if (name == "coins_win") {
        out = static_cast<float>(coins_win);
        return true;
    }
    return node::get_property(name, out);
}

bool alert_game_status::set_property(std::string_view name, float v) {
    if (name == "coins_win") {
        // The cast drops the fraction, so a tween value of 27.5 is shown as 27 and the count stays
        // in whole coins.
        coins_win = static_cast<int>(v);
        return true;
    }
    return node::set_property(name, v);
}

void alert_game_status::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, underline_y, "prompt_underline", true));
    add_child(engine::make<mc_image>(0.0f, line_top_y, "prompt_line", true));
    add_child(engine::make<mc_image>(0.0f, line_bottom_y, "prompt_line", true));

    txt_title = engine::make<mc_texto_soopa_90>(0.0f, title_y);
    txt_title->set_txt_hud_score();
    txt_title->set_color(title_colour);
    add_child(txt_title);

    for (int i = 0; i < 3; ++i) {
        // The factor runs -1, 0, 1, which puts the middle star on the panel's axis.
        const float sx = star_spacing * static_cast<float>(i - 1);
        // The empty star stays visible beneath the won one, so a star that is not earned still
        // shows as an empty place.
        add_child(engine::make<mc_image>(sx, stars_y, "prompts_star_0", true));
        stars_won[i] = engine::make<mc_image>(sx, stars_y, "prompts_star_1", true);
        add_child(stars_won[i]);
        effects[i] = engine::make<mc_effect_coins>(sx, stars_y);
        add_child(effects[i]);
    }

    // The label and value hang from one node so that lay_out_row can centre them as a pair by
    // moving only the row.
    row_score = engine::make<engine::node>();
    row_score->set_y(score_y);
    txt_score_1 = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_score_1->set_txt_fin_score_1();
    txt_score_2 = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_score_2->set_txt_fin_score_2();
    row_score->add_child(txt_score_1);
    row_score->add_child(txt_score_2);
    add_child(row_score);

    row_best = engine::make<engine::node>();
    row_best->set_y(score_y + best_gap);
    txt_best_1 = engine::make<mc_texto_myriad_50>(0.0f, 0.0f);
    txt_best_1->set_txt_fin_best_1();
    txt_best_2 = engine::make<mc_texto_myriad_50>(0.0f, 0.0f);
    txt_best_2->set_txt_fin_best_2();
    row_best->add_child(txt_best_1);
    row_best->add_child(txt_best_2);
    add_child(row_best);

    win_coins = engine::make<mc_win_coins>(0.0f, coins_y);
    add_child(win_coins);

    bot_menu =
        engine::make<mc_boton>(-button_spacing, buttons_y, "bot_menu_2", alert_game_status_ids::close_status_levels);
    bot_next = engine::make<mc_boton>(0.0f, buttons_y, "bot_next", alert_game_status_ids::bot_next);
    bot_reset = engine::make<mc_boton>(button_spacing, buttons_y, "bot_reset", alert_game_status_ids::bot_reset_level);
    add_child(bot_menu);
    add_child(bot_next);
    add_child(bot_reset);
    for (auto& s : stars_won) s->set_visible(false);
    enable_buttons(false, false, false);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &alert_game_status::on_command);
}

void alert_game_status::enable_buttons(bool menu, bool next, bool reset) {
    set_enabled(*bot_menu, menu);
    set_enabled(*bot_next, next);
    set_enabled(*bot_reset, reset);
}

void alert_game_status::show_coins() {
    win_coins->update_coins("+" + std::to_string(coins_win));
}

void alert_game_status::grow_star(int index, float at) {
    static const char* sounds[3] = {"sfxStar1 v2", "sfxStar2 v2", "sfxStar3 v2"};
    // The delayed call captures these shared pointers by value, which keeps the star and its burst
    // alive until it has run.
    auto star = stars_won[static_cast<std::size_t>(index)];
    auto burst = effects[static_cast<std::size_t>(index)];
    star->set_visible(true);
    // At scale 0 the star is visible but has no size, so nothing shows until the delayed call
    // starts its growth.
    star->set_scale(0);
    auto& tweens = engine::runtime::current().tweens();
    tweens.delayed_call(at, [star, burst, index] {
        burst->init();
        EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                         {{manager_sound_fields::sound, sounds[index]}});
        engine::runtime::current().tweens().to(star, 0.5f, {{"scale", 1}}, {.easing = engine::ease::elastic_out});
    });
}

void alert_game_status::init() {
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    auto& tweens = engine::runtime::current().tweens();

    // The panel is built once and reused, so the last result must be cleared before anything below
    // decides what to show.
    coins_win = 0;
    coins_earn = 0;
    for (auto& s : stars_won) s->set_visible(false);
    enable_buttons(false, false, false);
    bot_next->set_visible(true);

    const std::int64_t path = datos.get_int(manager_levels_keys::current_path);
    const std::int64_t level = datos.get_int(manager_levels_keys::current_level);
    const std::int64_t words = datos.get_int(manager_levels_keys::level_words);
    const std::int64_t score = datos.get_int(manager_levels_keys::level_score);
    const std::string best_words_key = level_tables_keys::of(path, level_tables_keys::_words_, level);
    const std::string best_score_key = level_tables_keys::of(path, level_tables_keys::_score_, level);
    // Only the TIME ending counts as a loss; any other value in the bag is a win, subject to the
    // level check that follows.
    bool won = datos.get_text(zamp_game_single_keys::type_end_game) != zamp_game_single_ids::TIME;
    // A level outside the map pays nothing and moves no path.
    if (won && !level_state::playable_level(path, level)) {
        std::fprintf(stderr, "wendrake: the end of level %lld of path %lld was not counted\n",
                     static_cast<long long>(level), static_cast<long long>(path));
        // From here the ending is handled as a loss: no coins, bests or stars, and the buttons for
        // leaving and replaying.
        won = false;
    }

    if (!won) {
        txt_title->set_texto("Time's up!");
        // A loss has nothing to play out, so its two buttons work at once.
        enable_buttons(true, false, true);
    } else {
        datos.set(mc_boton_level_keys::anim_level_map, datos.get_bool(mc_boton_level_keys::play_for_anim_map));
        txt_title->set_texto("Great!");

        // Coins need both the level's word goal and a payment flag that is still set; a win
        // without them still gets stars and bests.
        if (words >= level_state::goal(path, level) && datos.get_bool(mc_boton_level_keys::get_coins)) {
            // Five words pay 55 coins, or 110 in the timed mode.
            const int rate = datos.get_text(zamp_home_keys::single_game_mode) == zamp_home_ids::TIMED
                                 ? 2 * coins_per_word
                                 : coins_per_word;
            coins_earn = static_cast<int>(words) * rate;
            // The full amount is sent now; the tween below only counts the shown number up to it.
            bus.send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins,
                     {{manager_coins_fields::gana, coins_earn}});
            // Paid once per level end: a second opening of this panel for the same end pays nothing.
            datos.set(mc_boton_level_keys::get_coins, false);
            auto self = std::static_pointer_cast<alert_game_status>(shared_from_this());
            std::weak_ptr<alert_game_status> weak = self;
            // Starts after 1 s and runs 1.8 s, so the count ends at 2.8 s, just before the 3 s
            // call that leads to the buttons. The callback holds a weak pointer and does nothing
            // once the panel is gone.
            tweens.to(self, 1.8f, {{"coins_win", static_cast<float>(coins_earn)}},
                      {.delay = 1.0f, .easing = engine::ease::linear, .on_update = [weak] {
                           auto panel = weak.lock();
                           if (!panel) return;
                           panel->show_coins();
                           EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::coin);
                       }});
        }

        // The two bests rise independently, and an equal result writes nothing. They must be
        // stored before the BEST row below reads the bag.
        if (words > datos.get_int(best_words_key)) datos.set(best_words_key, words);
        if (score > datos.get_int(best_score_key)) datos.set(best_score_key, score);

        // This game's score decides the stars, each threshold on its own.
        const auto thresholds = datos.get(engine::key(level_tables_keys::level_stars_, level));
        // The first star comes with every counted win and needs no threshold; entry 0 of the list
        // is not read here.
        grow_star(0, 1.0f);
        auto above = [&](std::size_t i) {
            const auto t = thresholds.at(i);
            // The score must exceed the threshold: with 500 stored, 500 earns no star and 501
            // does. An absent entry gives none.
            return !t.is_absent() && static_cast<double>(score) > t.as_real();
        };
        if (above(1)) grow_star(1, 1.5f);
        if (above(2)) grow_star(2, 2.0f);

        // Level 12 stores 13, while level 50 stores 50, because the position may not pass the last
        // level.
        datos.set(engine::key(alert_game_status_keys::current_pos_path_, path),
                  std::min<std::int64_t>(level + 1, last_level));
        // Sent after the writes above, so that a listener reading the bag finds the new bests and
        // position.
        bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_won);
        if (datos.get_bool(mc_facebook_keys::connect_facebook))
            bus.send(ProjectEvent::CARGAR_DATOS, menu_levels_path_ids::check_pos_friend);
    }

    // Shows "+0" at first; it stays there on a loss or an unpaid win, where no tween runs.
    show_coins();
    txt_score_1->set_texto("SCORE");
    txt_score_2->set_texto(score);
    lay_out_row(*row_score, *txt_score_1, *txt_score_2);
    txt_best_1->set_texto("BEST");
    // Read back from the bag after the update, so a new record shows the same number in both rows.
    txt_best_2->set_texto(datos.get(best_score_key));
    lay_out_row(*row_best, *txt_best_1, *txt_best_2);

    if (won) {
        std::weak_ptr<alert_game_status> weak = std::static_pointer_cast<alert_game_status>(shared_from_this());
        // By 3 s the last star, which starts at 2 s and grows for 0.5 s, has finished. Path and
        // level are captured by value, so the call keeps judging the level that ended even if the
        // bag changes.
        tweens.delayed_call(3.0f, [weak, path, level] {
            auto panel = weak.lock();
            if (!panel) return;
            auto& bus = EventCentral::getInstance();
            bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                     {{manager_sound_fields::sound, "sfxWelcomeWin"}});
            // Path 1 is free of the banner through level 2; level 3 of path 1 and level 1 of path
            // 2 both ask for it.
            const bool ads = (level > 2 && path == 1) || path > 1;
            if (ads) bus.send(ProjectEvent::SET_ADS, mc_chartboost_ids::ads_banner);
            // The buttons wake about 6 s after opening when a banner was requested, and about 3.1
            // s after it otherwise.
            engine::runtime::current().tweens().delayed_call(ads ? 3.0f : 0.1f, [weak] {
                if (auto p = weak.lock()) p->enable_buttons(true, true, true);
            });
        });
    }
}

void alert_game_status::on_command(const ProjectEvent& e) {
    // The panel's three buttons, on the single-player board only.
    static const events::id_table<alert_game_status> table = {
        {alert_game_status_ids::close_status_levels,
         [](alert_game_status&, const ProjectEvent&) {
             GlobalObjects::datos.set(hud_alert_keys::multiplier, 1);
             EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
         }},
        {alert_game_status_ids::bot_next,
         [](alert_game_status&, const ProjectEvent&) {
             auto& bus = EventCentral::getInstance();
             bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
             // Level 49 goes just to the map; level 50 also opens the end-of-path panel, requested
             // after the map because it is shown over it.
             if (GlobalObjects::datos.get_int(manager_levels_keys::current_level) > 49)
                 bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_end_path);
         }},
        {alert_game_status_ids::bot_reset_level,
         [](alert_game_status&, const ProjectEvent&) {
             auto& datos = GlobalObjects::datos;
             datos.set(hud_alert_keys::multiplier, 1);
             // With the flag off, the coin test in init fails for the replay unless something sets
             // the flag again.
             datos.set(mc_boton_level_keys::get_coins, false);
             EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
         }},
    };
    if (level_state::single_board()) events::dispatch(table, *this, e);
}

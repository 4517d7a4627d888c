/*
 * Turns a level's stored words and score into the look of its map button, and a tap into the start
 * of that level or the locked notice. set_item gives the level number; init then reads the shared
 * bag and sets colour, stars, trail and marker, with dir already chosen. The buttons also depend
 * on each other through the bag: the first open one to run init while level_continue is false
 * claims the current-level marker. They must therefore be initialised from the highest level down
 * for the marker to land on the furthest open level.
 */
#include "display/botones/mc_boton_level.hpp"

#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "menus/menu_levels_path_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

// Entry 0 tints a level with words on record, entry p an unplayed level of path p. White is the
// fallback for an entry that gives no number.
std::uint32_t path_colour(std::size_t index) {
    auto colours = GlobalObjects::datos.get(manager_vars_keys::paths_colors);
    return static_cast<std::uint32_t>(colours.at(index).as_int(0xFFFFFF));
}

}  // namespace

mc_boton_level::mc_boton_level(float x, float y) {
    set_position(x, y);
}

void mc_boton_level::on_added_to_stage() {
    build();
}

// Runs once, with levelbot_bg doubling as the built flag. set_item and init call it too, because
// they write to the children and may run before the button is on the stage.
void mc_boton_level::build() {
    if (levelbot_bg) return;
    levelbot_bg = engine::make<mc_image>(0.0f, 0.0f, "levelbot_bg", true);
    levelbot_over = engine::make<mc_image>(0.0f, 0.0f, "levelbot_bg", true);
    levelbot_2_bg = engine::make<mc_image>(0.0f, 0.0f, "levelbot_2_bg", true);
    single_globs = engine::make<mc_image>(0.0f, 0.0f, "single_globs", true);
    single_globs_2 = engine::make<mc_image>(0.0f, 0.0f, "single_globs_2", true);
    bot_icon_play = engine::make<mc_image>(120.0f, 0.0f, "bot_icon_play", true);
    add_child(levelbot_bg);
    add_child(levelbot_over);
    add_child(levelbot_2_bg);
    add_child(single_globs);
    add_child(single_globs_2);
    add_child(bot_icon_play);
    const float star_pos[3][2] = {{-50, -60}, {0, -80}, {50, -60}};
    for (int i = 0; i < 3; ++i) {
        stars[i] = engine::make<mc_star>(star_pos[i][0], star_pos[i][1]);
        add_child(stars[i]);
    }
    txt_level = engine::make<mc_texto_myriad_90>(0.0f, -10.0f);
    txt_level->set_title();
    txt_best = engine::make<mc_texto_myriad_30>(0.0f, 45.0f);
    txt_best->set_txt_bot_best();
    txt_points = engine::make<mc_texto_myriad_30>(0.0f, 80.0f);
    txt_points->set_txt_bot_points();
    add_child(txt_level);
    add_child(txt_best);
    add_child(txt_points);
    explota = engine::make<mc_effect_explota_bot_level>();
    add_child(explota);

    single_globs->set_touchable(false);
    single_globs_2->set_touchable(false);
    levelbot_over->set_visible(false);
    bot_icon_play->set_visible(false);
    single_globs->set_visible(false);
    single_globs_2->set_visible(false);
    add_touch_listener([this](engine::touch_event& e) { on_touch(e); });
}

void mc_boton_level::set_item(int level) {
    build();
    id = level;
    // Level 1 has no level below to unlock it. init can open a button but never closes one, so
    // set_item has to come first.
    open_ = level == 1;
    txt_level->set_texto(level);
}

void mc_boton_level::init(int n, int p) {
    build();
    auto& d = GlobalObjects::datos;
    return_to_live();
    path = p;
    for (auto& s : stars) s->star_off();
    bot_icon_play->set_visible(false);
    single_globs->set_visible(false);
    single_globs_2->set_visible(false);
    levelbot_over->set_visible(false);
    turning_ = false;
    coins_ = true;

    auto become_current = [&] {
        d.set(mc_boton_level_keys::player_profile_X, static_cast<double>(x()));
        d.set(mc_boton_level_keys::player_profile_Y, static_cast<double>(y()));
        bot_icon_play->set_visible(true);
        turning_ = true;
        turn_ring();
    };
    if (n > 1) {
        const auto below_words = d.get_int(level_tables_keys::of(p, level_tables_keys::_words_, n - 1));
        const auto below_goal = level_state::goal(p, n - 1);
        // Reaching the goal is enough: if the level below has a goal of 10, 10 words open this one
        // and 9 leave it locked.
        if (below_words >= below_goal) {
            open_ = true;
            single_globs_2->set_visible(true);
            // With levels 1 to 3 at their goals and init run from the top, level 4 finds the flag
            // false and claims it; 3, 2 and 1 then find it true and stay unmarked.
            if (!d.get_bool(mc_boton_level_keys::level_continue)) {
                d.set(mc_boton_level_keys::level_continue, true);
                d.set(mc_boton_level_keys::menu_posY, static_cast<double>(y()));
                become_current();
            }
        } else {
            single_globs->set_visible(true);
        }
    } else if (!d.get_bool(mc_boton_level_keys::level_continue)) {
        // Level 1 takes the marker when no other button has claimed it; menu_posY keeps its
        // earlier value in this case.
        become_current();
    }

    const auto words = d.get_int(level_tables_keys::of(p, level_tables_keys::_words_, n));
    // A single recorded word ends the coin payout and changes the colour; the goal plays no part
    // here.
    if (words > 0) {
        coins_ = false;
        levelbot_bg->Imagen->set_color(path_colour(0));
    } else {
        levelbot_bg->Imagen->set_color(path_colour(static_cast<std::size_t>(p)));
    }

    txt_best->set_texto("Words: " + std::to_string(words) + "/" + std::to_string(level_state::goal(p, n)));
    const auto score = d.get_int(level_tables_keys::of(p, level_tables_keys::_score_, n));
    txt_points->set_texto(score);

    // The thresholds are keyed by level alone, so they do not vary with the path. They must be
    // exceeded: with 500 and 900, a score of 500 lights one star and 501 lights two.
    const engine::value t = d.get(engine::key(level_tables_keys::level_stars_, n));
    if (score > 1) stars[0]->star_on();
    if (score > t.at(1).as_int(0)) stars[1]->star_on();
    if (score > t.at(2).as_int(0)) stars[2]->star_on();

    for (auto* trail : {single_globs.get(), single_globs_2.get()}) {
        trail->set_position(dir == 1 ? -140.0f : 140.0f, 150.0f);
        trail->set_scale_x(dir == 1 ? 1.0f : -1.0f);
    }
    single_globs->set_alpha(0.5f);

    // The current button stays live because a cached picture would freeze its turning ring.
    if (!turning_) cache_as_image();
    // While the advance animation is due, the marker stays hidden until set_current_next_level
    // shows it.
    if (d.get_bool(mc_boton_level_keys::anim_level_map) && d.get_bool(mc_boton_level_keys::level_continue))
        bot_icon_play->set_visible(false);
}

// Each lap restarts from 0 when the last one completes, so clearing turning_ stops the ring at the
// end of its lap, up to 20 s later. The captured pointer keeps the button alive until then.
void mc_boton_level::turn_ring() {
    auto& tw = engine::runtime::current().tweens();
    levelbot_2_bg->set_rotation(0);
    auto self = std::static_pointer_cast<mc_boton_level>(shared_from_this());
    tw.to(levelbot_2_bg, 20.0f, {{"rotation", 5.0f}}, {.easing = engine::ease::linear, .on_complete = [self] {
                                                           if (self->turning_) self->turn_ring();
                                                       }});
}

void mc_boton_level::on_touch(engine::touch_event& e) {
    auto& bus = EventCentral::getInstance();
    if (tap_.follow(e, *this) != row_touch::tapped) return;
    if (!e.over(*this)) return;  // lifted away from the button
    if (open_)
        open_game();
    else
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_blocked);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
}

void mc_boton_level::open_game() {
    auto& d = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    turning_ = false;
    // The bag is filled before the open_game event goes out, so whoever answers it can read this
    // level's values.
    d.set(manager_levels_keys::current_level, id);
    d.set(manager_levels_keys::board_type_game, zamp_game_single_ids::SINGLE);
    d.set(mc_boton_level_keys::anim_level_map, false);
    d.set(mc_boton_level_keys::get_coins, coins_);
    // The visible marker is what identifies the current level; for another level
    // current_pos_bot_level is left unchanged.
    if (bot_icon_play->visible()) {
        d.set(mc_boton_level_keys::current_pos_bot_level, id);
        d.set(mc_boton_level_keys::play_for_anim_map, true);
    } else {
        d.set(mc_boton_level_keys::play_for_anim_map, false);
    }
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
             {{mc_flurry_fields::user_info, "PLAY_LEVEL_" + std::to_string(id)}});
}

// Needs init to have set path, which picks the overlay's colour. The overlay covers the background
// for 0.5 s, then fades for 1 s, so the colour init chose is fully uncovered after 1.5 s.
void mc_boton_level::set_anim_color() {
    return_to_live();
    auto& tw = engine::runtime::current().tweens();
    levelbot_over->set_visible(true);
    levelbot_over->set_alpha(1);
    levelbot_over->Imagen->set_color(path_colour(static_cast<std::size_t>(path)));
    auto self = std::static_pointer_cast<mc_boton_level>(shared_from_this());
    // The fade's start is the moment of the burst: a wait, then the fade with its own start step.
    tw.delayed_call(0.5f, [self] {
        self->explota->explotar(0, 0);
        auto& bus = EventCentral::getInstance();
        for (const char* s : {"sfxLetterExplode1", "sfxLetterExplode2", "sfxLetterExplode3", "sfxLetterExplode4"})
            bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound, {{manager_sound_fields::sound, s}});
        engine::runtime::current().tweens().to(self->levelbot_over, 1.0f, {{"alpha", 0.0f}},
                                               {.on_complete = [self] { self->levelbot_over->set_visible(false); }});
    });
}

void mc_boton_level::set_current_next_level() {
    bot_icon_play->set_visible(true);
}

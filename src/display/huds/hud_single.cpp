/*
 * Takes the single-player display through a level: `init` clears and parks, `set_aros_resp` lays
 * out the rings, `init_time` opens play, `set_points` follows each accepted word and `game_over`
 * closes. Scores, goal and settings live in the shared bag, and the labels are rewritten from it.
 * In the timed mode the band is picture and clock at once, since the end of its tween is what
 * sends `fin_time`. Results leave as events on EventCentral, and the display itself listens for
 * `show_aros`.
 */
#include "display/huds/hud_single.hpp"

#include <algorithm>
#include <string>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

using level_state::datos;

float design_width() {
    return static_cast<float>(datos().get_real(Main_keys::screenWidth));
}

// The labels stand on the middle of the top bar's lower strip (190 to 250 of its 256), so that
// their white letters, descenders included, never reach the white board below it.
constexpr float labels_y = 220;
// Their margin from the screen's sides, and the least room between two of them.
constexpr float labels_margin = 20, labels_gap = 24;

}  // namespace

hud_single::hud_single(std::shared_ptr<powerup_bar> bar)
    : powerups(bar ? std::move(bar) : engine::make<powerup_bar_standin>()) {}

void hud_single::on_added_to_stage() {
    const float w = design_width();
    const auto h = static_cast<float>(datos().get_real(Main_keys::screenHeight));

    top_bar = engine::make<mc_image>(0.0f, 0.0f, "top_bar", false);
    top_bar->set_width(w);
    footer_bar = engine::make<mc_image>(0.0f, 0.0f, "footer_bar", false);
    footer_bar->set_width(w);
    footer_bar->set_y(h - footer_bar->height());
    txt_level = engine::make<mc_texto_myriad_40>(labels_margin, labels_y);
    txt_level->set_txt_level();
    txt_goal = engine::make<mc_texto_myriad_40>(w / 2, labels_y);
    txt_goal->set_txt_goal();
    txt_points = engine::make<mc_texto_myriad_40>(w - labels_margin, labels_y);
    txt_points->set_txt_points();
    franja_timer = engine::make<mc_rectangle>(-w, 0.0f, w, band_height, 0x313131);
    franja_timer->set_touchable(false);
    Aros_resp = engine::make<hud_aros>(zamp_game_single_ids::SINGLE);
    flights = engine::make<engine::node>();
    flights->set_touchable(false);
    Points = engine::make<mc_points>();
    Hidden = engine::make<mc_hidden>();
    // The pause button closes the row that the three power-up buttons open, 160 apart.
    bot_pausa = engine::make<mc_boton>(w / 2 + 240, h - 70, "bot_pausa", zamp_game_single_ids::pause_game);
    Alert = engine::make<hud_alert>();

    // Later children cover earlier ones: letters in flight pass over the bars and rings, while the
    // pop-up, banners, buttons and feedback stay above the letters.
    for (const engine::node_ptr& child :
         {engine::node_ptr(top_bar), engine::node_ptr(footer_bar), engine::node_ptr(txt_level),
          engine::node_ptr(txt_goal), engine::node_ptr(txt_points), engine::node_ptr(franja_timer),
          engine::node_ptr(Aros_resp), engine::node_ptr(flights), engine::node_ptr(Points), engine::node_ptr(Hidden),
          engine::node_ptr(powerups), engine::node_ptr(bot_pausa), engine::node_ptr(Alert)})
        add_child(child);
    Points->set_visible(false);

    // `set_points` hides the rings when a word is all of one colour, and this event is what brings
    // them back.
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](hud_single& me, const ProjectEvent& e) {
        if (e.id_text() == hud_single_ids::show_aros) me.Aros_resp->set_visible(true);
    });
}

std::int64_t hud_single::goal() const {
    return level_state::current_goal();
}

// With 3 words found of 10 the goal label reads "Goal: 3/10". The fitting comes last because it
// measures the new texts, and for the same reason `init` writes the level label before calling
// this.
void hud_single::show_texts() {
    auto& d = datos();
    txt_goal->set_texto("Goal: " + std::to_string(d.get_int(manager_levels_keys::level_words)) + "/" +
                        std::to_string(goal()));
    txt_points->set_texto("Score: " + std::to_string(d.get_int(manager_levels_keys::level_score)));
    fit_labels();
}

// The scale goes back to 1 before measuring, so a reduction made for an earlier, longer text does
// not carry over.
void hud_single::fit_labels() {
    // The goal is centred and the other two hug the sides: each side of the goal holds half of
    // it and the wider of the other two. When a long score (or level) leaves them too little
    // room, all three are drawn a little smaller, alike.
    for (const auto& t : {txt_level, txt_goal, txt_points}) t->set_text_scale(1);
    // On a 640-wide stage the room is 320 - 20 - 24 = 276. If the wider side label takes 250 and
    // the goal 190, the need is 250 + 95 = 345, and all three are drawn at 276 / 345 = 0.8. Labels
    // that fit keep scale 1; they are never enlarged.
    const float side = std::max(txt_level->unwrapped_width(), txt_points->unwrapped_width());
    const float needed = side + txt_goal->unwrapped_width() / 2;
    const float room = design_width() / 2 - labels_margin - labels_gap;
    const float scale = needed > room && needed > 0 ? room / needed : 1.0f;
    for (const auto& t : {txt_level, txt_goal, txt_points}) t->set_text_scale(scale);
}

void hud_single::init() {
    // `Alert` is made after all the other children, so this one test tells whether the display has
    // been built.
    if (!Alert) return;
    // Letters still flying from the last level are gone with it.
    flights->remove_children();
    Points->set_visible(false);
    // White again, because `set_points` turns the goal yellow once it is reached.
    txt_goal->set_color(0xFFFFFF);
    txt_level->set_texto("Level: " + std::to_string(datos().get_int(manager_levels_keys::current_level)));
    show_texts();
    Alert->set_hide();
    powerups->reset();
    franja_timer->set_x(-design_width());
}

void hud_single::set_aros_resp() {
    if (Aros_resp) Aros_resp->set_aros_resp();
}

void hud_single::init_time() {
    // The bar slides in for every mode, so this stands before the test that lets only the timed
    // mode go on to the clock.
    powerups->init();
    auto& d = datos();
    if (!franja_timer || d.get_text(zamp_home_keys::single_game_mode) != zamp_home_ids::TIMED) return;
    // The duration is looked up by path and level together, so both must be set in the bag before
    // play starts.
    const auto seconds = static_cast<float>(
        d.get_real(level_tables_keys::of(d.get_int(manager_levels_keys::current_path), level_tables_keys::_time_,
                                         d.get_int(manager_levels_keys::current_level))));
    franja_timer->set_x(-design_width());
    // The callback uses `this` directly, so the weak reference is checked first and a display that
    // has been destroyed is left alone. With linear easing the covered share equals the elapsed
    // share: 15 s into a 60 s level, a quarter of the bar is covered.
    std::weak_ptr<node> self = shared_from_this();
    // On the tween clock: a pause holds the band with every other tween, slow motion does not.
    engine::runtime::current().tweens().to(franja_timer, seconds, {{"x", 0.0f}},
                                           {.easing = engine::ease::linear, .on_complete = [this, self] {
                                                if (!self.expired()) time_up();
                                            }});
}

// The reason for the end is stored before the event goes out, so that whoever handles `fin_time`
// can read it.
void hud_single::time_up() {
    datos().set(zamp_game_single_keys::type_end_game, zamp_game_single_ids::TIME);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::fin_time);
}

void hud_single::game_over() {
    if (franja_timer) {
        // No tween id is kept here, so the run is found by its target. Killing it keeps `time_up`
        // from announcing a second end when the level was finished before the time ran out.
        engine::runtime::current().tweens().kill_tweens_of(franja_timer.get());
        franja_timer->set_x(-design_width());
    }
    powerups->help_off();
    // A delayed call, not a wait on a property: the level screen's own waits use the display's
    // and the screen's opacity, and a second wait there would cancel theirs.
    engine::runtime::current().tweens().delayed_call(1.0f, [] {
        // The callback captures nothing and works on the bag and the event bus alone, so it can
        // run even if the display has gone within that second.
        auto& d = datos();
        const auto count = d.get_int(hud_single_keys::count_to_rate) + 1;
        d.set(hud_single_keys::count_to_rate, count);
        auto& bus = EventCentral::getInstance();
        // The fifth level end brings the prompt: a stored 4 becomes 5, passes the test and is put
        // back to 0. For a player who has already rated, the count just goes on growing and the
        // achievements check is sent each time.
        if (count > 4 && !d.get_bool(mc_ratebox_keys::player_rate_game)) {
            d.set(hud_single_keys::count_to_rate, 0);
            bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_game_rate);
        } else {
            bus.send(ProjectEvent::CHANGE_SCREEN, manager_achieves_ids::set_achieves);
        }
    });
}

void hud_single::set_points() {
    auto& d = datos();
    bool one_colour = false;
    // A missing or empty list counts as mixed colours. Otherwise every colour is compared with the
    // first, and a single difference is enough to lose the bonus.
    if (auto colours = d.get_list(manager_levels_keys::colors_letters); colours && !colours->empty()) {
        one_colour = true;
        for (const auto& c : *colours)
            if (!(c == colours->front())) one_colour = false;
    }
    if (one_colour) {
        if (Aros_resp) Aros_resp->set_visible(false);
        if (Hidden) Hidden->set_samecolor();
        // The 25 points go into the bag before `show_texts` runs at the end, so the score label
        // already includes them.
        d.set(manager_levels_keys::level_score, d.get_int(manager_levels_keys::level_score) + 25);
        if (!d.get_bool(hud_single_keys::word_day_played))
            d.set(hud_single_keys::achv_samecolor, d.get_int(hud_single_keys::achv_samecolor) + 1);
    } else if (Points) {
        Points->set_visible(true);
        Points->set_points();
    }

    if (!d.get_bool(hud_single_keys::word_day_played)) {
        const auto word = d.get_text(manager_levels_keys::input_word);
        // The word is compared with up to three words of the day, stored under the prefix followed
        // by 3, 4 or 5. Entries that are not text or are empty are skipped, so an unset one can
        // never match an empty input.
        for (int n = 3; n <= 5; ++n) {
            const auto day = d.get(engine::key(hud_single_keys::the_word_day_letters_, n));
            if (!day.is_text() || day.as_text().empty() || day.as_text() != word) continue;
            // The flag is raised before the events are sent, so anything they set off already sees
            // the word as played. With the `break` it also keeps the 100 coins to one payment,
            // even if two entries hold the same word.
            d.set(hud_single_keys::word_day_played, true);
            d.set(manager_achieves_keys::achieve_get_20, true);
            auto& bus = EventCentral::getInstance();
            bus.send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins, {{manager_coins_fields::gana, 100}});
            bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "WON_WORD_DAY"}});
            break;
        }
    }

    // The bonuses above are credited even when there are no labels to show them.
    if (!txt_goal) return;
    // At or past the goal, each further word pops the label again: with a goal of 10, both the
    // 10th and the 11th do.
    if (d.get_int(manager_levels_keys::level_words) >= goal()) {
        txt_goal->set_color(0xFFF000);
        txt_goal->set_scale(0);
        engine::runtime::current().tweens().to(txt_goal, 0.8f, {{"scale", 1.0f}},
                                               {.easing = engine::ease::elastic_out});
    }
    show_texts();
}

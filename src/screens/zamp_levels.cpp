/*
 * Builds the level map once, in drawing order, and then switches between four path lists that all
 * stay in place. The bag's current_path ties the parts together: open_path writes it, while init
 * and the frame listener read it to choose the list and to shift the sky. Commands arrive as
 * CHANGE_SCREEN ids, and init replays the entrance on the path last opened. The achievements
 * button runs its own chain of tweens, which init restarts and which ends once the bag no longer
 * reports a new achievement.
 */
#include "screens/zamp_levels.hpp"

#include <string_view>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "engine/bag.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_levels_ids.hpp"

namespace {

engine::tween_engine& tweens() {
    return engine::runtime::current().tweens();
}

}  // namespace

// The frame listener holds a bare this pointer, so it must be gone before the screen is. A frame_
// of 0 means the screen never reached the stage, and the runtime may already have ended before its
// nodes do.
zamp_levels::~zamp_levels() {
    if (frame_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(frame_);
}

void zamp_levels::on_added_to_stage() {
    auto& d = GlobalObjects::datos;
    sw_ = static_cast<float>(d.get_int(Main_keys::screenWidth));
    sh_ = static_cast<float>(d.get_int(Main_keys::screenHeight));

    // 1. the sky
    bg = engine::make<mc_levels_bg>();
    add_child(bg);
    // 2. the four paths
    scrollers_ = {engine::make<menu_levels_path_1>(), engine::make<menu_levels_path_2>(),
                  engine::make<menu_levels_path_3>(), engine::make<menu_levels_path_4>()};
    // All four lists are added now; changing the path later builds nothing, as open_path only
    // switches one off and another on.
    for (auto& s : scrollers_) add_child(s);
    // 3. the bottom bar with its light edge
    light_strip = engine::make<mc_rectangle>(0.0f, sh_ - 137, sw_, 7.0f, 0xD4F9FF);
    // Starts where the 7-high strip ends: at a height of 1163 the strip covers 1026 to 1033 and
    // the bar 1033 to 1163.
    bottom_bar = engine::make<mc_rectangle>(0.0f, sh_ - 130, sw_, 130.0f, 0x20B6CF);
    add_child(light_strip);
    add_child(bottom_bar);
    // 4. the coins
    lives_coins = engine::make<mc_lives_coins>();
    lives_coins->set_y(sh_ - 170);
    add_child(lives_coins);
    // 5. the top bar and path selector, 6. the word-of-the-day splash
    top_bar = engine::make<mc_levels_top_bar>();
    add_child(top_bar);
    wordday = engine::make<mc_wordday>();
    add_child(wordday);
    // 7. the social button
    facebook_levels = engine::make<mc_facebook_levels>();
    add_child(facebook_levels);
    // 8. the BONUS button
    prizes = engine::make<mc_prizes>();
    add_child(prizes);
    // 9. the path total
    txt_score = engine::make<mc_image>(sw_ / 2, sh_ - 95, "txt_score", true);
    score_bg = engine::make<mc_image>(sw_ / 2, sh_ - 45, "score_bg", true);
    txt_total = engine::make<mc_texto_myriad_50>(sw_ / 2, sh_ - 45);
    txt_total->set_txt_total();
    txt_total->set_touchable(false);
    add_child(txt_score);
    add_child(score_bg);
    add_child(txt_total);
    // 10. achievements, 11. home
    bot_achivl = engine::make<mc_boton>(sw_ - 70, sh_ - 65, "bot_achivl", app_stage_wendrake_ids::open_achieve);
    bot_menu = engine::make<mc_boton>(70.0f, sh_ - 65, "bot_menu", app_stage_wendrake_ids::open_home);
    add_child(bot_achivl);
    add_child(bot_menu);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &zamp_levels::on_change_screen);
    // Registered after every child exists, because on_frame uses the sky and the lists without
    // checking them.
    frame_ = engine::runtime::current().add_frame_listener([this](float) { on_frame(); });
}

void zamp_levels::on_change_screen(const ProjectEvent& e) {
    namespace ids = zamp_levels_ids;
    static const events::id_table<zamp_levels> table = {
        {ids::open_level_path,
         [](zamp_levels& me, const ProjectEvent& ev) {
             // A missing value reads as 0, and anything outside 1 to 4 is dropped here, which
             // leaves the open path as it is. Mode 1 marks a change made through this command;
             // init passes 0.
             const auto p = ev.param(zamp_levels_fields::value).as_int(0);
             if (p >= 1 && p <= 4) me.open_path(static_cast<int>(p), 1);
         }},
        {ids::connect_facebook_levels,
         [](zamp_levels&, const ProjectEvent&) {
             auto& bus = EventCentral::getInstance();
             // Set before the login request so that its origin is known; the home screen stores
             // CHALLENGES under the same key.
             GlobalObjects::datos.set(mc_facebook_keys::facebook_connect_type, mc_facebook_ids::LEVELS);
             bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
             bus.send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
         }},
        {ids::share_facebook_levels,
         [](zamp_levels&, const ProjectEvent&) {
             // Passes the same id on, from the CHANGE_SCREEN channel to the FACEBOOK one.
             EventCentral::getInstance().send(ProjectEvent::FACEBOOK, ids::share_facebook_levels);
         }},
    };
    events::dispatch(table, *this, e);
}

void zamp_levels::init() {
    set_visible(true);
    bot_menu->set_visible(false);
    wordday->set_visible(false);
    // Reopens the path last stored, or path 1 when none is.
    open_path(static_cast<int>(GlobalObjects::datos.get_int(manager_levels_keys::current_path, 1)), 0);
    init_prizes();
    facebook_levels->init();

    auto self = shared_from_this();
    set_alpha(0);
    // The home button stays hidden during the half-second fade and then grows from scale 0 over
    // 0.6 s, so the entrance ends about 1.1 s after init.
    tweens().to(self, 0.5f, {{"alpha", 1.0f}}, {.on_complete = [this] {
                    bot_menu->set_visible(true);
                    bot_menu->set_scale(0);
                    tweens().to(bot_menu, 0.6f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
                }});
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_high);
    trophy();
    init_top_bar();
}

// Callers should pass 1 to 4. The lists are switched off and p is stored before the range is
// tested, so another value would leave no list open and would stay in the bag for the next init.
void zamp_levels::open_path(int p, int mode) {
    for (auto& s : scrollers_) s->level_off();
    auto& d = GlobalObjects::datos;
    d.set(manager_levels_keys::current_path, p);
    if (p >= 1 && p <= 4) scroller(p)->init(mode);
    // The total is requested before the next line reads it from the bag. The key is made from the
    // prefix and p, so each path has its own total.
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::get_total_score);
    txt_total->set_texto(d.get(engine::key(manager_shared_keys::total_score_level_, p)));
    init_top_bar();
}

void zamp_levels::init_top_bar() {
    top_bar->init();
}

void zamp_levels::init_prizes() {
    prizes->init();
}

// Restarts the reminder swing. Since init can come while a swing is running, both the button's
// tweens and the pending wait are cancelled first, or two chains would turn the same button. The
// wait is not a tween of the button and needs its own id to be killed. Rotation goes back to 0
// before the flag is tested, so the button stands upright when nothing is new.
void zamp_levels::trophy() {
    tweens().kill_tweens_of(bot_achivl.get());
    if (trophy_wait_) tweens().kill(trophy_wait_);
    trophy_wait_ = 0;
    bot_achivl->set_rotation(0);
    if (!GlobalObjects::datos.get_bool(manager_achieves_keys::player_new_achv)) return;
    bot_achivl->set_rotation(22);
    tweens().to(bot_achivl, 1.0f, {{"rotation", 0.0f}},
                {.easing = engine::ease::elastic_out, .on_complete = [this] { trophy_cycle(); }});
}

// One round lasts 2 s: the button rests, tips to 21 degrees at 0.99 s, and springs back to 0
// between 1 s and 2 s, after which the next round begins. The tilt comes just before the tween
// starts, so there is something to spring back from. The flag is read once per round, so the swing
// stops at the first round after it clears.
void zamp_levels::trophy_cycle() {
    if (!GlobalObjects::datos.get_bool(manager_achieves_keys::player_new_achv)) {
        bot_achivl->set_rotation(0);
        return;
    }
    trophy_wait_ = tweens().delayed_call(0.99f, [this] {
        // The wait has fired, so its id is forgotten and trophy() will not try to kill it.
        trophy_wait_ = 0;
        bot_achivl->set_rotation(21);
    });
    tweens().to(bot_achivl, 1.0f, {{"rotation", 0.0f}},
                {.delay = 1.0f, .easing = engine::ease::elastic_out, .on_complete = [this] { trophy_cycle(); }});
}

// The listener keeps being called while the screen is hidden, hence the early return.
void zamp_levels::on_frame() {
    if (!visible()) return;
    const int p = static_cast<int>(GlobalObjects::datos.get_int(manager_levels_keys::current_path, 1));
    // The sky moves a tenth as far as the list: a scroll position of 500 puts it at -50. The range
    // test matters because scroller() indexes with path - 1 and checks nothing.
    if (p >= 1 && p <= 4) bg->set_y(-scroller(p)->vertical_scroll_position() / 10);
    bg->move_clouds();
}

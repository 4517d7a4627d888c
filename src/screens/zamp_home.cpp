/*
 * Lays out the home screen once when it joins the stage, replays its entrance from init, and turns
 * CHANGE_SCREEN ids into the next step. The single-player id opens the mode chooser, whose answer
 * goes through choose_mode into single_entry; the challenge id goes straight to challenge_entry.
 * Choices travel to the rest of the game through the shared bag GlobalObjects::datos, so each
 * handler writes its key before it sends the event that moves on. The handlers use the logo and
 * the chooser without a null check, so on_added_to_stage has to run first.
 */
#include "screens/zamp_home.hpp"

#include <string_view>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_chartboost_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/mc_gamecenter_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

// Repeats the picture names that on_added_to_stage uses and adds two that are not created there,
// home_aro and home_logo. A picture added to the opening view needs its name here too if it is to
// be decoded early. The list is built on the first call, and the returned reference stays valid
// afterwards.
const std::vector<std::string>& zamp_home::pictures_shown_first() {
    static const std::vector<std::string> names{"bot_achivements", "bot_challenge", "bot_moreapps",
                                                "bot_ranking",     "bot_settings",  "bot_single",
                                                "home_aro",        "home_logo",     "top_bg"};
    return names;
}

void zamp_home::on_added_to_stage() {
    const auto& d = GlobalObjects::datos;
    // Without a stored stage size the layout falls back to 654 by 1163; every position below
    // derives from these two values.
    const auto sw = static_cast<float>(d.get_real(Main_keys::screenWidth, 654));
    const auto sh = static_cast<float>(d.get_real(Main_keys::screenHeight, 1163));
    auto header = engine::make<mc_image>(0.0f, 0.0f, "top_bg", false);
    header->set_width(sw);
    add_child(header);
    // The light strip ends exactly where the bar begins: at a height of 1163 it covers 993 to
    // 1000, and the bar fills 1000 to 1163.
    add_child(engine::make<mc_rectangle>(0.0f, sh - 170, sw, 7.0f, 0x38DEFA));
    add_child(engine::make<mc_rectangle>(0.0f, sh - 163, sw, 163.0f, 0x20B6CF));
    logo = engine::make<mc_logo>(sw / 2, sh / 2 - 250);
    add_child(logo);
    bot_single = engine::make<mc_boton>(sw / 2 - 150, sh / 2 + 200, "bot_single", zamp_home_ids::set_single);
    bot_challenge = engine::make<mc_boton>(sw / 2 + 150, sh / 2 + 200, "bot_challenge", zamp_home_ids::set_challenges);
    // The bottom row is spaced 150 apart from here on: at a width of 654 the centres lie at 252,
    // 402 and 552.
    bot_ranking = engine::make<mc_boton>(sw / 2 - 75, sh - 80, "bot_ranking", zamp_home_ids::open_ranking);
    bot_achivements =
        engine::make<mc_boton>(sw / 2 + 75, sh - 80, "bot_achivements", app_stage_wendrake_ids::open_achieve);
    bot_settings = engine::make<mc_boton>(sw / 2 + 225, sh - 80, "bot_settings", app_stage_wendrake_ids::open_settings);
    bot_moreapps = engine::make<mc_boton>(sw - 50, 50.0f, "bot_moreapps", mc_chartboost_ids::showMoreApp);
    for (auto& b : {bot_single, bot_challenge, bot_ranking, bot_achivements, bot_settings, bot_moreapps}) add_child(b);
    // Pops in once now, unseen; the first init hides it.
    select_mode = engine::make<mc_select_mode>(sw / 2, sh / 2);
    // Added after the logo and the buttons so that the chooser draws over them.
    add_child(select_mode);
    // Listening starts last, when the members that the handlers dereference exist.
    events::listen(ProjectEvent::CHANGE_SCREEN, this, &zamp_home::on_command);
}

// Can run on each visit, so it resets what an earlier one left behind: a chooser still open is
// hidden, and alpha returns to 0 before the fade, which waits 0.2 s and then takes 1 s.
void zamp_home::init() {
    auto& rt = engine::runtime::current();
    set_visible(true);
    if (select_mode) select_mode->set_visible(false);
    set_alpha(0);
    rt.tweens().to(std::static_pointer_cast<engine::node>(shared_from_this()), 1.0f, {{"alpha", 1}}, {.delay = 0.2f});
    auto& bus = EventCentral::getInstance();
    // The first "intro" of a run starts the welcome sound and the music.
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
    if (logo) logo->init();
    // Asked again on each init until the bag holds a true log_gamecenter.
    if (!GlobalObjects::datos.get_bool(mc_gamecenter_keys::log_gamecenter))
        bus.send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::autenticar);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "OPEN_HOME"}});
    bus.send(ProjectEvent::SET_ADS, mc_chartboost_ids::ads_banner);
}

void zamp_home::on_command(const ProjectEvent& e) {
    namespace ids = zamp_home_ids;
    // Serves both mode ids and tells them apart by the event's id: relaxed_mode stores RELAX, and
    // any other id routed here would store TIMED. The mode is stored before single_entry opens the
    // level map.
    static const auto choose_mode = [](zamp_home& me, const ProjectEvent& ev) {
        GlobalObjects::datos.set(zamp_home_keys::single_game_mode,
                                 ev.id_text() == ids::relaxed_mode ? zamp_home_ids::RELAX : zamp_home_ids::TIMED);
        me.single_entry();
    };
    static const events::id_table<zamp_home> table = {
        {ids::set_single,
         [](zamp_home& me, const ProjectEvent&) {
             me.logo->stopp();
             me.select_mode->init();
         }},
        {ids::relaxed_mode, choose_mode},
        {ids::timed_mode, choose_mode},
        {ids::timed_locked,
         [](zamp_home&, const ProjectEvent&) {
             // The locked mode leaves single_game_mode untouched; it only records what the unlock
             // panel is to offer, before that panel opens.
             GlobalObjects::datos.set(zamp_home_keys::unlock_item_type, zamp_home_ids::TIMEMODE);
             EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_unlock);
         }},
        {ids::set_challenges, [](zamp_home& me, const ProjectEvent&) { me.challenge_entry(); }},
        {ids::bot_facebook,
         [](zamp_home&, const ProjectEvent&) {
             auto& bus = EventCentral::getInstance();
             // Records which screen asked for the login; the level map writes LEVELS under the
             // same key. It must be set before conectar is sent.
             GlobalObjects::datos.set(mc_facebook_keys::facebook_connect_type, mc_facebook_ids::CHALLENGES);
             bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
             bus.send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
         }},
        {ids::open_ranking,
         [](zamp_home&, const ProjectEvent&) {
             EventCentral::getInstance().send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::abrir_leaderboard);
         }},
    };
    events::dispatch(table, *this, e);
}

// Reached from choose_mode once the mode is stored. The board type is written before open_levels
// goes out, so whatever that event triggers already finds SINGLE in the bag.
void zamp_home::single_entry() {
    auto& bus = EventCentral::getInstance();
    GlobalObjects::datos.set(manager_levels_keys::board_type_game, zamp_game_single_ids::SINGLE);
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "OPEN_LEVELS"}});
    logo->stopp();
    select_mode->set_visible(false);
}

// The board type is set to MULTIPLAYER on both branches, even when a player has to be created
// first.
void zamp_home::challenge_entry() {
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    datos.set(manager_levels_keys::board_type_game, zamp_game_multiplayer_ids::MULTIPLAYER);
    // Unset, null and empty all mean the player has no cloud identity yet.
    if (datos.get_text(mc_facebook_keys::username).empty()) {
        // On this branch the method sends no navigation event; it only asks for the new player.
        bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::create_new_player);
    } else {
        bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "OPEN_CHALLENGES"}});
    }
    logo->stopp();
    select_mode->set_visible(false);
}

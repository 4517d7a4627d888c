/*
 * Builds the challenges screen once, replays its entrance at each `init`, and turns the match
 * commands heard on CHANGE_SCREEN into requests on the cloud, social-network and analytics
 * channels. The handlers hold no match data: they send bare ids, and what passes between them and
 * the other modules lies in the bag `GlobalObjects::datos`. The wins label follows that rule too,
 * as `update_wins` brings the kept count up to date in the bag and `show_wins` writes the label
 * from there. `init` uses the widgets made in `on_added_to_stage`, so the screen must be on the
 * stage first.
 */
#include "screens/zamp_challenges.hpp"

#include <string>

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "display/mc_image.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_friends_ids.hpp"

void zamp_challenges::on_added_to_stage() {
    auto& datos = GlobalObjects::datos;
    screen_w_ = static_cast<float>(datos.get_int(Main_keys::screenWidth));
    screen_h_ = static_cast<float>(datos.get_int(Main_keys::screenHeight));

    // Starts 2 to the left of the screen and is 4 wider than it, so the header runs past both side
    // edges.
    auto header = engine::make<mc_image>(-2.0f, 0.0f, "chall_top_bg", false);
    header->set_width(screen_w_ + 4);
    add_child(header);
    add_child(engine::make<mc_image>(screen_w_ / 2, 115.0f, "txt_challenges", true));
    coins = engine::make<mc_lives_coins>();
    coins->set_y(30);
    add_child(coins);
    // The first button carries an id that this screen's own table answers; the second carries one
    // that the table does not list.
    bot_findmatch =
        engine::make<mc_boton>(screen_w_ / 2 - 120, 270.0f, "bot_findmatch", zamp_challenges_ids::bot_findmatch);
    bot_options =
        engine::make<mc_boton>(screen_w_ / 2 + 120, 270.0f, "bot_options", app_stage_wendrake_ids::open_options);
    add_child(bot_findmatch);
    add_child(bot_options);

    // The list takes what the header and the footer leave: on a screen 1136 high, 1136 - 380 - 130
    // = 626, from y 380 down to 1006, where the footer image begins.
    menu = engine::make<menu_challenges>(screen_w_, screen_h_ - list_top - list_bottom_room);
    menu->set_y(list_top);
    add_child(menu);

    auto footer = engine::make<mc_image>(0.0f, screen_h_ - list_bottom_room, "chall_footer_bg", false);
    footer->set_width(screen_w_);
    add_child(footer);
    const float footer_mid = screen_h_ - list_bottom_room / 2;
    add_child(engine::make<mc_image>(40.0f, footer_mid, "chall_star_icon", true));
    txt_wins = engine::make<mc_texto_myriad_40>(wins_label_hidden_x, footer_mid);
    txt_wins->set_txt_total_2();
    // Our face sets "Challenges Won: 12" wider than the preset's 300: the box runs on towards the
    // menu button, so that the count stays on the line.
    const auto box = txt_wins->txt_campo->box();
    // The width is reckoned from the label's resting x, not from the hidden x where it stands now:
    // on a screen 640 wide, 640 - 70 - 160 = 410.
    txt_wins->txt_campo->set_box({box.x, box.y, screen_w_ - wins_label_x - 160, box.height});
    add_child(txt_wins);
    bot_menu = engine::make<mc_boton>(screen_w_ - 70, footer_mid, "bot_menu", app_stage_wendrake_ids::open_home);
    add_child(bot_menu);
    show_wins();

    // Comes last, when the widgets exist: a wins command writes to `txt_wins` at once.
    events::listen(ProjectEvent::CHANGE_SCREEN, std::static_pointer_cast<zamp_challenges>(shared_from_this()),
                   &zamp_challenges::on_command);
}

// Puts the entrance back to its first frame, since the widgets keep their places from the showing
// before: menu button hidden, label off the left edge, screen clear. The cloud request goes out
// without waiting for the fade.
void zamp_challenges::init() {
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    auto& tweens = engine::runtime::current().tweens();
    if (auto* s = get_stage()) s->set_color(0x20B6CF);
    set_visible(true);
    bot_menu->set_visible(false);
    txt_wins->set_x(wins_label_hidden_x);
    menu->init();

    set_alpha(0);
    // The callback holds the screen weakly, so a running fade does not keep it alive, and it does
    // nothing if the screen is gone when the fade ends.
    std::weak_ptr<zamp_challenges> weak = std::static_pointer_cast<zamp_challenges>(shared_from_this());
    tweens.to(shared_from_this(), 0.5f, {{"alpha", 1}}, {.on_complete = [weak] {
                  auto self = weak.lock();
                  if (!self) return;
                  auto& tw = engine::runtime::current().tweens();
                  // Shown and scaled to 0 in the same callback, so the button grows from nothing
                  // instead of appearing at full size first.
                  self->bot_menu->set_visible(true);
                  self->bot_menu->set_scale(0);
                  tw.to(self->bot_menu, 0.6f, {{"scale", 1}}, {.easing = engine::ease::elastic_out});
                  tw.to(self->txt_wins, 0.6f, {{"x", wins_label_x}}, {.easing = engine::ease::expo_out});
              }});
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
    show_wins();

    namespace keys = mc_app42_keys;
    // The flag is only read here, so each showing asks for the connection again until another
    // module sets it. The name and photo come from the social network's keys, the key and email
    // from the connector's own.
    if (!datos.get_bool(keys::serverconect)) {
        bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::conect_App42,
                 {{keys::key, datos.get_text(keys::key)},
                  {keys::nombre, datos.get_text(mc_facebook_keys::username)},
                  {keys::email, datos.get_text(keys::email)},
                  {keys::foto, datos.get_text(mc_facebook_keys::photo)}});
    } else {
        bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_turnos);
    }
}

void zamp_challenges::on_command(const ProjectEvent& e) {
    namespace ids = zamp_challenges_ids;
    // Built at the first event and kept for later ones; it holds routes to methods and no
    // instance, which is why `*this` goes to the dispatch.
    static const events::id_table<zamp_challenges> table = {
        {ids::bot_findmatch, events::route<&zamp_challenges::find_match>},
        {ids::bot_random, events::route<&zamp_challenges::random_opponent>},
        {alert_multiplayer_status_ids::rematch_game, events::route<&zamp_challenges::rematch>},
        {alert_multiplayer_status_ids::delete_match, events::route<&zamp_challenges::delete_match>},
        {zamp_friends_ids::bot_invite, events::route<&zamp_challenges::invite>},
        {mc_app42_ids::update_wins, events::route<&zamp_challenges::update_wins>},
    };
    events::dispatch(table, *this, e);
}

void zamp_challenges::find_match() {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::init_sel_oponnent);
}

void zamp_challenges::random_opponent() {
    auto& bus = EventCentral::getInstance();
    // The loading alert is asked for before the cloud request, so an answer that comes quickly
    // finds the request for the alert already made.
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
    bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_random);
    analytics(zamp_challenges_events::MATCH_RANDOM);
}

void zamp_challenges::rematch() {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
    bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::start_Rematch);
    analytics(zamp_challenges_events::REMATCH_GAME);
}

// Unlike a rematch, this opens no loading alert and sends no analytics event.
void zamp_challenges::delete_match() {
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::delete_match);
}

void zamp_challenges::invite() {
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::share_friends);
}

// The kept count only ever rises here. With 10 kept and 12 listed it becomes 12 and is saved; with
// 10 kept and 8 listed it stays at 10 and nothing is saved, so a won match that leaves the list
// does not lower it.
void zamp_challenges::update_wins() {
    auto& datos = GlobalObjects::datos;
    const auto listed = datos.get_int(zamp_challenges_keys::challenges_wins);
    if (listed > datos.get_int(match_keys::challenge_won)) {
        // Stored before the save is asked for, because the event carries no count of its own.
        datos.set(match_keys::challenge_won, listed);
        EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_challenge_won);
    }
    show_wins();
}

void zamp_challenges::show_wins() {
    txt_wins->set_texto("Challenges Won: " + std::to_string(GlobalObjects::datos.get_int(match_keys::challenge_won)));
}

void zamp_challenges::analytics(std::string_view event_name) {
    EventCentral::getInstance().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                                     {{mc_flurry_fields::user_info, event_name}});
}

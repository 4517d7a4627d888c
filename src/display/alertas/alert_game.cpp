#include "display/alertas/alert_game.hpp"

#include <algorithm>
#include <string_view>

#include "Main_ids.hpp"
#include "display/alertas/alert_game_achieve.hpp"
#include "display/alertas/alert_game_blocked.hpp"
#include "display/alertas/alert_game_end_path.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_init.hpp"
#include "display/alertas/alert_game_pause.hpp"
#include "display/alertas/alert_game_powerups.hpp"
#include "display/alertas/alert_game_prize_fin.hpp"
#include "display/alertas/alert_game_prize_init.hpp"
#include "display/alertas/alert_game_rate.hpp"
#include "display/alertas/alert_game_shop_paths.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/alertas/alert_game_unlocked.hpp"
#include "display/alertas/alert_multiplayer_pause.hpp"
#include "display/alertas/alert_multiplayer_sel_opponent.hpp"
#include "display/alertas/alert_multiplayer_status.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "display/efectos/mc_effect_won_prize.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace ids = alert_game_ids;

alert_game::alert_game() : zamp_module("alert_game") {
    screenWidth = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    screenHeight = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenHeight));
}

void alert_game::on_added_to_stage() {
    // The curtain dims the whole screen and, being under every panel, takes each touch that
    // misses the panel, so nothing below the layer is reachable while it shows.
    // A filled rectangle, not a picture stretched over the screen: the software renderer fills
    // it many times faster than it scales a full-screen texture.
    curtain_ = engine::make<mc_rectangle>(-5.0f, -5.0f, screenWidth + 10, screenHeight + 10, 0x000000);
    curtain_->set_alpha(0.6f);
    add_child(curtain_);

    loader_ = engine::make<mc_loader>();
    add_child(loader_);
    loader_->set_y(screenHeight / 2);

    coin_bar_ = engine::make<mc_lives_coins>();

    // Panels in drawing order, bottom first. Each later panel goes in its place in this list:
    // level intro, prize intro, prize result, match status, level result, challenge pause,
    // opponent choice, single-player pause, locked level, unlock offer, power-up refill,
    // paths for coins, achievement pop-up, rating prompt, end of path.
    add_panel<alert_game_init>(ids::open_alert_init_gme);
    add_panel<alert_game_prize_init>(ids::open_alert_init_prize);
    add_panel<alert_game_prize_fin>(ids::open_alert_fin_prize);
    add_panel<alert_multiplayer_status>(
        {{alert_multiplayer_status_ids::init_multiplayer},
         {alert_multiplayer_status_ids::fin_multiplayer, &alert_multiplayer_status::fin}});
    add_panel<alert_game_status>(ids::init_fin_level);
    add_panel<alert_multiplayer_pause>(ids::init_pause_multiplayer);
    add_panel<alert_multiplayer_sel_opponent>(ids::init_sel_oponnent);
    add_panel<alert_game_pause>(ids::open_alert_pause);
    add_panel<alert_game_blocked>(ids::open_alert_blocked);
    add_panel<alert_game_unlocked>(ids::open_unlock);
    add_panel<alert_game_powerups>(ids::open_alert_powerups);
    add_panel<alert_game_shop_paths>(ids::open_shop_paths);
    add_panel<alert_game_achieve>(ids::init_show_achieve);
    add_panel<alert_game_rate>(ids::init_game_rate);
    add_panel<alert_game_end_path>(ids::init_end_path);

    add_child(coin_bar_);
    coin_bar_->set_visible(false);
    auto shower = engine::make<mc_effect_won_prize>();
    shower->set_visible(false);
    add_effect(shower);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, &alert_game::on_change_screen);
}

void alert_game::place_panel(const std::shared_ptr<engine::node>& p) {
    p->set_position(screenWidth / 2, screenHeight / 2);
    p->set_visible(false);
    panels_.push_back(p);
    // Below the coin bar and the effects, whenever the panel comes.
    auto it = std::find(children().begin(), children().end(), coin_bar_);
    if (coin_bar_ && it != children().end())
        add_child_at(p, static_cast<std::size_t>(it - children().begin()));
    else
        add_child(p);
}

void alert_game::add_effect(std::shared_ptr<engine::node> effect) {
    effects_.push_back(effect);
    add_child(std::move(effect));
}

void alert_game::on_change_screen(const ProjectEvent& e) {
    // No guard: the layer answers whatever is showing and whether or not it is visible.
    // The layer's own commands; any other id opens the panel that answers it, if one does.
    static const events::id_table<alert_game> commands{
        {ids::close_alerts, events::route<&alert_game::close_alerts>},
        {ids::open_alert_loading, events::route<&alert_game::init_loader>},
    };
    if (!events::dispatch(commands, *this, e)) open(e.id_text());
}

alert_game::entrance alert_game::entrance_for(const std::string& id) {
    if (id == ids::init_fin_level) return entrance::slide_late;
    if (id == ids::init_show_achieve) return entrance::in_place;
    if (id == ids::open_alert_powerups || id == ids::open_shop_paths) return entrance::slide_with_coins;
    return entrance::slide;
}

// clang-format off
void alert_game::init() { open(ids::open_alert_init_gme); }
void alert_game::init_pause() { open(ids::open_alert_pause); }
void alert_game::init_powerups() { open(ids::open_alert_powerups); }
void alert_game::init_game_rate() { open(ids::init_game_rate); }
void alert_game::init_show_achieve() { open(ids::init_show_achieve); }
void alert_game::init_fin_level() { open(ids::init_fin_level); }
void alert_game::open_alert_init_prize() { open(ids::open_alert_init_prize); }
void alert_game::open_alert_fin_prize() { open(ids::open_alert_fin_prize); }
void alert_game::init_blocked() { open(ids::open_alert_blocked); }
void alert_game::open_unlock() { open(ids::open_unlock); }
void alert_game::open_shop_paths() { open(ids::open_shop_paths); }
void alert_game::init_end_path() { open(ids::init_end_path); }
void alert_game::init_multiplayer() { open(alert_multiplayer_status_ids::init_multiplayer); }
void alert_game::fin_multiplayer() { open(alert_multiplayer_status_ids::fin_multiplayer); }
void alert_game::init_sel_oponnent() { open(alert_game_ids::init_sel_oponnent); }
void alert_game::init_pause_multiplayer() { open(alert_game_ids::init_pause_multiplayer); }
// clang-format on

bool alert_game::open(const std::string& id) {
    auto it = openings_.find(id);
    if (it == openings_.end()) return false;
    const slot s = it->second;  // a copy: a fill may plug further panels in
    open_slot(s);
    return true;
}

void alert_game::set_alert() {
    set_visible(true);
    for (auto& p : panels_) p->set_visible(false);
    loader_->loader_stop();
    coin_bar_->set_visible(false);
    for (auto& fx : effects_) fx->set_visible(false);
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::pop_pup);
}

void alert_game::open_slot(const slot& s) {
    set_alert();
    // The panel may dispatch here, and may even pause every tween (the refill panel does);
    // the entrance tweens are made afterwards so that such a pause cannot hold them.
    s.fill();
    auto& p = *s.panel;
    p.set_visible(true);
    if (s.how == entrance::in_place) return;

    auto& tweens = engine::runtime::current().tweens();
    p.set_y(screenHeight + 500);
    p.set_rotation(0.3);
    if (s.how == entrance::slide_with_coins) {
        coin_bar_->set_visible(true);
        coin_bar_->set_position(-500, 40);
        tweens.to(coin_bar_, 0.8f, {{"x", 0.0f}}, {.easing = engine::ease::expo_out});
    }
    const float late = s.how == entrance::slide_late ? 0.1f : 0.0f;
    tweens.to(s.panel, 0.5f, {{"y", screenHeight / 2}}, {.delay = late, .easing = engine::ease::expo_out});
    tweens.to(s.panel, 0.4f, {{"rotation", 0.0f}}, {.delay = 0.1f + late, .easing = engine::ease::back_out});
}

void alert_game::init_loader() {
    set_alert();
    loader_->init();
}

void alert_game::close_alerts() {
    // Hide first: the pause request below may open the pause panel, which shows the layer again,
    // so nothing here may touch the layer after it.
    set_visible(false);
    if (GlobalObjects::datos.get(zamp_game_single_keys::set_pause_alert).truthy())
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
}

std::shared_ptr<engine::node> alert_game::shown_panel() const {
    for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
        if ((*it)->visible()) return *it;
    return nullptr;
}

/*
 * Answers bus events that credit or spend the player's coins, with the balance kept in the shared
 * data bag and not in the object. One LIVES_EVENT id repairs the stored balance and refreshes its
 * display, while the CHANGE_SCREEN ids go through a table to a credit, a power-up buy or an
 * unlock. Both kinds of buy go through charge, and they hand over the goods only after it returns
 * true. Credits and charges write the new balance first and then call save_coins, because the
 * events it sends carry no amount.
 */
#include "managers/manager_coins.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/elements/mc_lives_coins_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "menus/menu_paths_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

constexpr std::int64_t most_coins = std::numeric_limits<std::int64_t>::max();

// A count of coins from any value: its integer part, at least 0, at most what the balance holds.
std::int64_t whole_coins(const engine::value& v) {
    // A fraction is cut, never rounded up: 12.7 gives 12 and 0.9 gives 0.
    const double d = v.as_real(0.0);
    if (!(d > 0)) return 0;  // negative, zero, NaN and non-numbers
    // Converting a double beyond the 64-bit range is undefined behaviour, so the cap sits just
    // below 2^63, about 9.22e18.
    if (d >= 9.2e18) return most_coins;
    return static_cast<std::int64_t>(std::trunc(d));
}

void send_sound(const char* name) {
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, name}});
}

void send_flurry(const std::string& name) {
    EventCentral::getInstance().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                                     {{mc_flurry_fields::user_info, name}});
}

}  // namespace

std::int64_t manager_coins::balance() {
    return whole_coins(GlobalObjects::datos.get(manager_coins_keys::coins));
}

// Both listeners must be in place before coins can be repaired, won or spent through the bus.
void manager_coins::on_added_to_stage() {
    events::listen(ProjectEvent::LIVES_EVENT, this, [](manager_coins&, const ProjectEvent& e) {
        if (e.id_text() != manager_coins_ids::init_coins) return;
        // A damaged store may hand over a fraction or a debt; the balance is a whole number >= 0.
        const engine::value stored = GlobalObjects::datos.get(manager_coins_keys::coins);
        const std::int64_t fixed = whole_coins(stored);
        // Writes only when the stored value differs from its repaired form: -5 becomes 0, while an
        // integer 40 is left alone.
        if (!(stored.is_integer() && stored.as_int() == fixed))
            GlobalObjects::datos.set(manager_coins_keys::coins, fixed);
        // Sent even when nothing was repaired, so init_coins also serves to show the balance for
        // the first time.
        EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);
    });
    events::listen(ProjectEvent::CHANGE_SCREEN, this, &manager_coins::on_change_screen);
}

void manager_coins::on_change_screen(const ProjectEvent& e) {
    namespace ids = manager_coins_ids;
    namespace keys = manager_coins_keys;
    // Built once and shared by all instances, so the handlers capture nothing and take the manager
    // as a parameter.
    static const events::id_table<manager_coins> table = {
        {ids::gana_coins,
         [](manager_coins& m, const ProjectEvent& ev) { m.gana_coins(ev.param(manager_coins_fields::gana)); }},
        {ids::bot_get_power_1, [](manager_coins& m, const ProjectEvent&) { m.buy_powerup(1); }},
        {ids::bot_get_power_2, [](manager_coins& m, const ProjectEvent&) { m.buy_powerup(2); }},
        {ids::bot_get_power_3, [](manager_coins& m, const ProjectEvent&) { m.buy_powerup(3); }},
        {ids::check_coins_unlock_timemode,
         [](manager_coins& m, const ProjectEvent&) {
             m.unlock(keys::timemode_locked, 500, zamp_home_ids::set_single, "UNLOCK_TIME_MODE");
         }},
        {ids::check_coins_unlock_path_2,
         [](manager_coins& m, const ProjectEvent&) {
             m.unlock(keys::path_locked_2, 1000, menu_paths_ids::update_paths_buttons, "UNLOCK_PATH_SCRAMBLE");
         }},
        {ids::check_coins_unlock_path_3,
         [](manager_coins& m, const ProjectEvent&) {
             m.unlock(keys::path_locked_3, 1500, menu_paths_ids::update_paths_buttons, "UNLOCK_PATH_WRAPUP");
         }},
        {ids::check_coins_unlock_path_4,
         [](manager_coins& m, const ProjectEvent&) {
             m.unlock(keys::path_locked_4, 2000, menu_paths_ids::update_paths_buttons, "UNLOCK_PATH_THEME");
         }},
    };
    events::dispatch(table, *this, e);
}

// The bag must already hold the new balance when this runs, since none of the three events passes
// it along.
void manager_coins::save_coins() {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_coins);
    bus.send(ProjectEvent::LIVES_EVENT, mc_lives_coins_ids::update_coins);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::coin);
}

void manager_coins::gana_coins(const engine::value& gana) {
    const std::int64_t have = balance(), add = whole_coins(gana);
    // Comparing with the room left avoids signed overflow, and have is at least 0, so the
    // subtraction cannot overflow either. With 250 coins, a gana of 40.9 gives 290; a sum past the
    // limit stays at the limit.
    GlobalObjects::datos.set(manager_coins_keys::coins, add > most_coins - have ? most_coins : have + add);
    save_coins();  // a credit of 0 still saves, redraws and sounds
}

// A balance equal to the price is enough: 300 coins pay for a 300 pack and leave 0, while 299
// return false with nothing written or sent.
bool manager_coins::charge(std::int64_t price) {
    const std::int64_t have = balance();
    if (have < price) return false;  // silent: the offering panel stays open
    const std::int64_t left = have - price;
    GlobalObjects::datos.set(manager_coins_keys::coins, left < 1 ? std::int64_t{0} : left);
    save_coins();
    return true;
}

void manager_coins::buy_powerup(int kind) {
    // Only a running board has a bar to take the pack; elsewhere the coins would buy nothing.
    const std::string board = GlobalObjects::datos.get_text(manager_levels_keys::board_type_game);
    // Must come before charge, which has already saved the lower balance by the time it returns.
    if (board != zamp_game_single_ids::SINGLE && board != zamp_game_multiplayer_ids::MULTIPLAYER) return;
    if (!charge(price_powerup)) return;
    auto& bus = EventCentral::getInstance();
    // Set before the two events below, so that their handlers already find the flag true.
    GlobalObjects::datos.set(zamp_game_single_keys::set_pause_alert, true);
    bus.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_powerup,
             {{hud_single_powerups_fields::power, kind}});
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);  // the pause panel comes back in here
    send_sound("sfxPurchase");
    send_flurry("SHOP_POWERUP_" + std::to_string(kind));
}

void manager_coins::unlock(const std::string& flag, std::int64_t price, const char* follow_up, const char* analytics) {
    auto& bus = EventCentral::getInstance();
    // Only an explicit false is open; a missing flag counts as locked, as on a new store.
    const bool already_open = !GlobalObjects::datos.get(flag).as_bool(true);
    // Keeps a repeated request from charging twice; this branch plays no purchase sound and sends
    // no analytics.
    if (already_open) {
        // Nothing to buy: the offer closes and leads on as a buy would, but costs nothing.
        bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
        bus.send(ProjectEvent::CHANGE_SCREEN, follow_up);
        return;
    }
    // On a short balance the flag stays locked and the offer is not closed.
    if (!charge(price)) return;
    // Cleared before save_locked and the follow-up go out, so that whatever reads the flag while
    // handling them finds it open.
    GlobalObjects::datos.set(flag, false);
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_locked);
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    bus.send(ProjectEvent::CHANGE_SCREEN, follow_up);
    send_sound("sfxPurchase");
    send_flurry(analytics);
}

/*
 * Builds every possible offer up front and lets init() pick which one shows. The choice is read
 * from the shared bag at each opening, so the item type must be stored there before init() runs.
 */
#include "display/alertas/alert_game_unlocked.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_panel_texts.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_coins_ids.hpp"
#include "screens/zamp_home_ids.hpp"

void alert_game_unlocked::on_added_to_stage() {
    centre_alert_panel(*this);
    add_child(engine::make<mc_image>(0.0f, 0.0f, "locked_alert_bg", true));
    add_child(engine::make<mc_image>(0.0f, -70.0f, "prompt_underline", true));
    bot_close = engine::make<mc_boton>(240.0f, -200.0f, "bot_close", alert_game_ids::close_alerts);
    // The four price buttons share one spot, so no more than one may be visible at a time; init()
    // hides them all before showing its pick.
    bot_time = engine::make<mc_boton>(0.0f, 110.0f, "bot_unlock_time", manager_coins_ids::check_coins_unlock_timemode);
    bot_path_2 = engine::make<mc_boton>(0.0f, 110.0f, "bot_1000", manager_coins_ids::check_coins_unlock_path_2);
    bot_path_3 = engine::make<mc_boton>(0.0f, 110.0f, "bot_1500", manager_coins_ids::check_coins_unlock_path_3);
    bot_path_4 = engine::make<mc_boton>(0.0f, 110.0f, "bot_2000", manager_coins_ids::check_coins_unlock_path_4);
    for (auto& b : {bot_close, bot_time, bot_path_2, bot_path_3, bot_path_4}) add_child(b);
    title = add_alert_title(*this, 0.0f, -130.0f, "Locked!");
    body = add_alert_body(*this, 0.0f, 0.0f, "");
}

void alert_game_unlocked::init() {
    // The body is the last child made, so once it is set the buttons used below exist too. Before
    // the panel is on the stage, init() does nothing.
    if (!body) return;
    for (auto& b : {bot_time, bot_path_2, bot_path_3, bot_path_4}) b->set_visible(false);
    const std::string type = GlobalObjects::datos.get_text(zamp_home_keys::unlock_item_type);
    // Timed mode has its own button and line. SCRAMBLE leads to path 2, WRAPUP to path 3 and THEME
    // to path 4, all three sharing one line.
    if (type == zamp_home_ids::TIMEMODE) {
        bot_time->set_visible(true);
        body->set_texto("Unlock Time Mode:");
    } else if (type == zamp_home_ids::SCRAMBLE || type == zamp_home_ids::WRAPUP || type == zamp_home_ids::THEME) {
        (type == zamp_home_ids::SCRAMBLE ? bot_path_2
         : type == zamp_home_ids::WRAPUP ? bot_path_3
                                         : bot_path_4)
            ->set_visible(true);
        body->set_texto("Unlock Path:");
    }
}

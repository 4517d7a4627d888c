/*
 * Lays out three rows of packs once and ties the panel to the game's pause through two flags in
 * the data bag. Opening sets the flags and sends pause_game; the close button sends close_powers,
 * which the listener here turns into close_alerts, and the layer then sends pause_game again
 * because set_pause_alert is set.
 */
#include "display/alertas/alert_game_powerups.hpp"

#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_powerups_ids.hpp"
#include "display/mc_image.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

void alert_game_powerups::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, -186.0f, "prompt_underline", true));
    add_child(engine::make<mc_image>(0.0f, -160.0f, "prompt_line", true));
    txt_title = engine::make<mc_texto_soopa_90>(0.0f, -245.0f);
    txt_title->set_txt_hud_score();
    txt_title->set_color(0x2FC5DE);
    txt_title->set_texto("Power-Ups");
    add_child(txt_title);

    // Every buy button wears the same picture; its link names the kind of its row.
    add_child(engine::make<mc_image>(-180.0f, -70.0f, "icon_power_3", true));
    add_child(engine::make<mc_image>(-90.0f, -70.0f, "txt_5", true));
    // The index is the row, not the kind: bots_get[0] links to kind 3, bots_get[1] to kind 1 and
    // bots_get[2] to kind 2, each matching the icon on its left.
    bots_get[0] = engine::make<mc_boton>(100.0f, -70.0f, "bot_get_power_1", manager_coins_ids::bot_get_power_3);
    add_child(engine::make<mc_image>(-180.0f, 80.0f, "icon_power_1", true));
    add_child(engine::make<mc_image>(-90.0f, 80.0f, "txt_5", true));
    bots_get[1] = engine::make<mc_boton>(100.0f, 80.0f, "bot_get_power_1", manager_coins_ids::bot_get_power_1);
    add_child(engine::make<mc_image>(-180.0f, 230.0f, "icon_power_2", true));
    add_child(engine::make<mc_image>(-90.0f, 230.0f, "txt_5", true));
    bots_get[2] = engine::make<mc_boton>(100.0f, 230.0f, "bot_get_power_1", manager_coins_ids::bot_get_power_2);
    for (auto& b : bots_get) add_child(b);

    bot_close = engine::make<mc_boton>(270.0f, -325.0f, "bot_close", alert_game_powerups_ids::close_powers);
    add_child(bot_close);

    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](alert_game_powerups&, const ProjectEvent& e) {
        // The listener hears the close_alerts it sends below as well; this test turns that one
        // away.
        if (e.id_text() != alert_game_powerups_ids::close_powers) return;
        // The layer reads this flag while handling close_alerts, so it must be set before the
        // send.
        GlobalObjects::datos.set(zamp_game_single_keys::set_pause_alert, true);
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    });
}

void alert_game_powerups::init() {
    // The game pauses without its panel now; the pause panel comes when this one closes.
    GlobalObjects::datos.set(zamp_game_single_keys::set_pause_alert, true);
    // A pause panel opened during this init would end up visible together with this one, since the
    // layer hides the other panels before the fill and not after it.
    GlobalObjects::datos.set(zamp_game_single_keys::open_alert_pauused, false);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::pause_game);
}

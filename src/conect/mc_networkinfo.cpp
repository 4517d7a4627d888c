/*
 * Reads the connection state on every network event and stores it in the data bag, then, for the
 * challenges check alone, either opens the screen or tells the player that there is no network.
 */
#include "conect/mc_networkinfo.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_networkinfo_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"

void mc_networkinfo::on_added_to_stage() {
    events::listen(ProjectEvent::NETWORK_INFO, [](const ProjectEvent& e) {
        auto& services = engine::runtime::current().services();
        const bool connected = services.network->connected();
        GlobalObjects::datos.set(mc_networkinfo_keys::network, connected);
        if (e.id_text() != mc_networkinfo_ids::check_open_challenges) return;
        if (connected) {
            EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::go_open_challenges);
            return;
        }
        // The closing event follows at once and not from the OK handler, so it does not hang on
        // the player's answer.
        services.alerts->show("Network", "No network connection", "OK", [] {});
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    });
}

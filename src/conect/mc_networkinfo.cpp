#include "conect/mc_networkinfo.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

void mc_networkinfo::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::NETWORK_INFO, [](const ProjectEvent& e) {
        auto& services = engine::runtime::current().services();
        const bool connected = services.network->connected();
        GlobalObjects::datos.set("network", connected);
        if (e.id_text() != "check_open_challenges") return;
        if (connected) {
            EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "go_open_challenges");
            return;
        }
        services.alerts->show("Network", "No network connection", "OK", [] {});
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "close_alerts");
    });
}

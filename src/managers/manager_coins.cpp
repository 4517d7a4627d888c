#include "managers/manager_coins.hpp"

#include "events/EventCentral.hpp"

void manager_coins::on_added_to_stage() {
    auto& bus = EventCentral::getInstance();
    bus.addEventListener(ProjectEvent::LIVES_EVENT, [](const ProjectEvent& e) {
        if (e.id_text() == "init_coins") EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, "update_coins");
    });
    bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [](const ProjectEvent&) {});
}

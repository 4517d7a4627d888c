#include "managers/manager_multiplayer.hpp"

#include "events/EventCentral.hpp"

void manager_multiplayer::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::TURN_BASED, [](const ProjectEvent&) {});
}

#include "managers/manager_achieves.hpp"

#include "events/EventCentral.hpp"

void manager_achieves::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [](const ProjectEvent&) {});
}

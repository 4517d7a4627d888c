#include "managers/manager_dailytime.hpp"

#include "events/EventCentral.hpp"

void manager_dailytime::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::TIME_DAILY_EVENT, [](const ProjectEvent&) {});
}

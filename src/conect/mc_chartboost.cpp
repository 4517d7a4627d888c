#include "conect/mc_chartboost.hpp"

#include "events/EventCentral.hpp"

void mc_chartboost::on_added_to_stage() {
    // No ad network yet: requests are heard and left alone.
    auto& bus = EventCentral::getInstance();
    bus.addEventListener(ProjectEvent::SET_ADS, [](const ProjectEvent&) {});
    bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [](const ProjectEvent&) {});
}

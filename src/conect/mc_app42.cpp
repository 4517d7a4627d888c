#include "conect/mc_app42.hpp"

#include "events/EventCentral.hpp"

void mc_app42::on_added_to_stage() {
    // The cloud store is not connected yet: commands are heard and left alone.
    EventCentral::getInstance().addEventListener(ProjectEvent::APP42_EVENTS, [](const ProjectEvent&) {});
}

#include "conect/mc_apprate.hpp"

#include "events/EventCentral.hpp"

void mc_apprate::on_added_to_stage() {
    // Store and contact links come with the links service; until then the ids are heard and left alone.
    EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [](const ProjectEvent&) {});
}

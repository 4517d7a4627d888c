#include "conect/mc_facebook.hpp"

#include "events/EventCentral.hpp"

void mc_facebook::on_added_to_stage() {
    // No social network on this device yet: requests are heard and left alone.
    EventCentral::getInstance().addEventListener(ProjectEvent::FACEBOOK, [](const ProjectEvent&) {});
}

#include "conect/mc_facebook.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"

void mc_facebook::on_added_to_stage() {
    // No social network on this device yet: requests are heard and left alone, except that a login
    // that leads nowhere still ends the caller's spinner, on a later frame as a real answer would.
    EventCentral::getInstance().addEventListener(ProjectEvent::FACEBOOK, [](const ProjectEvent& e) {
        if (e.id_text() != "conectar") return;
        engine::runtime::current().post(
            [] { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "close_alerts"); });
    });
}

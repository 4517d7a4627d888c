#include "conect/mc_flurry.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"

void mc_flurry::on_added_to_stage() {
    EventCentral::getInstance().addEventListener(ProjectEvent::FLURRY, [](const ProjectEvent& e) {
        if (e.id_text() != "set_flurry") return;
        const std::string name = e.param("user_info").as_text();
        if (!name.empty()) engine::runtime::current().services().analytics->log_event(name);
    });
}

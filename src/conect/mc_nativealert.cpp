/*
 * Listens for alert events and shows the box that belongs to the id; any other id shows nothing,
 * and pressing OK has no further effect in either box.
 */
#include "conect/mc_nativealert.hpp"

#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

void mc_nativealert::on_added_to_stage() {
    events::listen(ProjectEvent::NATIVE_ALERT, [](const ProjectEvent& e) {
        auto& alerts = *engine::runtime::current().services().alerts;
        const std::string id = e.id_text();
        if (id == "email") alerts.show("Invalid E-mail", "Enter a valid E-mail.", "OK", [] {});
        if (id == "no_friend") alerts.show("Match Friend", "The user no exist.", "OK", [] {});
    });
}

/*
 * Opens the store page or the web page on request and reports the request to analytics, using link
 * settings read once when the node joins the stage.
 */
#include "conect/mc_apprate.hpp"

#include "conect/mc_apprate_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

void mc_apprate::on_added_to_stage() {
    const auto& settings = *engine::runtime::current().services().settings;
    package_id_ = settings.key(engine::setting_names::store_package_id, engine::key_forms::package_id);
    web_page_ = settings.key(engine::setting_names::store_web_page, engine::key_forms::web_address);
    // Listening starts after both settings are read, so the handler never runs without them.
    events::listen(ProjectEvent::CHANGE_SCREEN, this, &mc_apprate::handle);
}

void mc_apprate::handle(const ProjectEvent& e) {
    const std::string id = e.id_text();
    const char* event_name = nullptr;
    std::optional<std::string> link;
    if (id == mc_apprate_ids::rate_app_game) {
        event_name = "RATE_GAME";
        if (package_id_) link = store_link_prefix + *package_id_;
    } else if (id == mc_apprate_ids::message_us) {
        event_name = "MESSAGE_TO_US";
        link = web_page_;
    } else {
        // Leaving here for other ids also guarantees that `event_name` is set when the report is
        // sent.
        return;
    }
    // Without a configured link nothing opens, but the request is still reported.
    if (link) engine::runtime::current().services().links->open_url(*link);
    EventCentral::getInstance().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                                     {{mc_flurry_fields::user_info, event_name}});
}

/*
 * Fills in the start options, starts the analytics client and then logs an event for each named
 * `set_flurry`.
 */
#include "conect/mc_flurry.hpp"

#include "conect/mc_flurry_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/listen.hpp"

void mc_flurry::on_added_to_stage() {
    auto& services = engine::runtime::current().services();
    engine::analytics_start start;
    // Only Android devices are given a key; the client decides what it does without one.
    start.android_api_key =
        services.settings->key(engine::setting_names::analytics_android_key, engine::key_forms::analytics_key);
    start.app_version = app_version;
    start.diagnostic_log = true;
    start.crash_reporting = true;
    // The client is started before the listener is registered, so no name is logged from here
    // ahead of the start.
    services.analytics->start(start);
    events::listen(ProjectEvent::FLURRY, [](const ProjectEvent& e) {
        if (e.id_text() != mc_flurry_ids::set_flurry) return;
        // An event without a name is dropped, since the name is all that is logged.
        const std::string name = e.param(mc_flurry_fields::user_info).as_text();
        if (!name.empty()) engine::runtime::current().services().analytics->log_event(name);
    });
}

/*
 * Turns two kinds of game event into requests to the ad network, both by one rule: show what is
 * already loaded, otherwise ask for it so that a later request may find it. The events are
 * listened to as soon as the node is on the stage, but the network starts only when both settings
 * have their form, so `started_` guards every request. An interstitial also needs the `show_ads`
 * flag; the more-apps page does not.
 */
#include "conect/mc_chartboost.hpp"

#include "conect/mc_chartboost_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"

namespace {
engine::ad_network& network() {
    return *engine::runtime::current().services().ads;
}
const std::string location = engine::ad_network::default_location;
}  // namespace

void mc_chartboost::on_added_to_stage() {
    events::listen(ProjectEvent::SET_ADS, this, [](mc_chartboost& me, const ProjectEvent& e) {
        if (e.id_text() == mc_chartboost_ids::ads_banner) me.ads_banner();
    });
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](mc_chartboost& me, const ProjectEvent& e) {
        if (e.id_text() == mc_chartboost_ids::showMoreApp) me.show_more_app();
    });
    const auto& settings = *engine::runtime::current().services().settings;
    auto app_id = settings.key(engine::setting_names::ads_app_id, engine::key_forms::hex_24);
    auto signature = settings.key(engine::setting_names::ads_app_signature, engine::key_forms::hex_40);
    // Without both keys the network is never started and every request is left alone.
    if (!app_id || !signature) return;
    network().start(*app_id, *signature, this);
    started_ = true;
}

bool mc_chartboost::should_display_more_apps(const std::string&) {
    return true;
}

void mc_chartboost::ads_banner() {
    const auto& datos = GlobalObjects::datos;
    const std::int64_t level = datos.get_int(manager_levels_keys::current_level, 0);
    // The first two tests below exclude each other, so at most two steps run: level 5 on path 1
    // with `show_ads_challenges` set runs two, level 2 on path 1 without it none.
    const std::int64_t path = datos.get_int(manager_levels_keys::current_path, 1);
    // Three tests, each on its own: two that pass run the step twice.
    if (level > 2 && path == 1) show_or_fetch();
    if (path > 1) show_or_fetch();
    if (datos.get_bool(match_keys::show_ads_challenges)) show_or_fetch();
}

void mc_chartboost::show_or_fetch() {
    // Interstitials are on unless the bag says otherwise: the default here is true.
    if (!started_ || !GlobalObjects::datos.get_bool(mc_chartboost_keys::show_ads, true)) return;
    if (network().has_interstitial(location))
        network().show_interstitial(location);
    else
        network().cache_interstitial(location);
}

void mc_chartboost::show_more_app() {
    if (!started_) return;
    if (network().has_more_apps(location))
        network().show_more_apps(location);
    else
        network().cache_more_apps(location);
}

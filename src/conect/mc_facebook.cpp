/*
 * Turns requests arriving on the FACEBOOK event into calls to the social network, and its answers
 * into bag writes and further events. Stage entry decides whether the network runs; after that,
 * each request passes through `handle`, which routes it by id. A login leads to a profile request,
 * whose answer is written to the shared data bag before other components are told, because they
 * get the new identity from there. Friend requests share one fetch and differ in the event that
 * carries the list on. Network answers come back through callbacks that hold the connector weakly,
 * so one arriving after its removal finds nothing to call.
 */
#include "conect/mc_facebook.hpp"

#include <string>
#include <vector>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/social_profile.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"

namespace {

namespace ids = mc_facebook_ids;
namespace keys = mc_facebook_keys;

// The first permission borrows the bag key's text, so renaming that key would also change what the
// login asks for.
const std::vector<std::string> permissions = {mc_app42_keys::email, "user_friends"};
constexpr const char* profile_fields = "picture.height(100),name,first_name,id,email";
constexpr const char* friends_fields = "picture.height(100),name,first_name,id";
constexpr const char* invitation_title = "Glimora";
constexpr const char* invitation_message = "Play Glimora";
// Limits the invitation dialog to friends who do not have the app yet.
constexpr const char* invitation_filter = "app_non_users";
// Where the settings give no usable mail domain, made-up addresses end in one that no mail reaches,
// as the cloud connector's do.
constexpr const char* fallback_mail_domain = "wendrake.invalid";

engine::social_network& network() {
    return *engine::runtime::current().services().social;
}

}  // namespace

// Must run on an object owned by a shared pointer, since `shared_from_this` throws otherwise.
void mc_facebook::on_added_to_stage() {
    const auto& settings = *engine::runtime::current().services().settings;
    // Without an app id of its form the network is never started, as on a device without it.
    const auto app_id = settings.key(engine::setting_names::social_app_id, engine::key_forms::social_app_id);
    mail_domain_ = settings.text(engine::setting_names::cloud_mail_domain).value_or("");
    if (!social_profile::usable_domain(mail_domain_)) mail_domain_ = fallback_mail_domain;
    if (app_id && network().supported()) {
        network().start(*app_id, false);
        network().set_gpu_drawing(true);
        network().activate_app();
        network().fetch_deferred_app_link([](const engine::value&) {});
        on_ = true;
    }
    // Registered even when the network stays off, because `handle` must still answer a login
    // request then.
    events::listen(ProjectEvent::FACEBOOK, std::static_pointer_cast<mc_facebook>(shared_from_this()),
                   &mc_facebook::handle);
}

void mc_facebook::handle(const ProjectEvent& e) {
    // Built once on the first event and shared by all instances, as the rows hold methods and the
    // object is passed at dispatch. `friends`, which this class sends on the same event, has no
    // row here.
    static const events::id_table<mc_facebook> actions = {
        {ids::conectar, events::route<&mc_facebook::conectar>},
        {ids::get_friends_levels, events::route<&mc_facebook::get_friends_levels>},
        {ids::share_facebook_levels, events::route<&mc_facebook::share_friends>},
        {ids::share_friends, events::route<&mc_facebook::share_friends>},
        {ids::traer_amigos, events::route<&mc_facebook::traer_amigos>},
    };
    if (!on_) {
        // The caller opened a spinner before asking; a login that cannot happen ends it, on a
        // later frame as an answer would.
        if (e.id_text() == ids::conectar) engine::runtime::current().post(close_spinner);
        return;
    }
    events::dispatch(actions, *this, e);
}

// Static, so it can be posted or called from a callback without keeping a connector alive.
void mc_facebook::close_spinner() {
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
}

// An existing login skips the permission dialog and goes straight to the profile.
void mc_facebook::conectar() {
    if (network().logged_in()) return request_profile();
    std::weak_ptr<engine::node> self = weak_from_this();
    network().login(permissions, [self](const engine::social_network::login_result& r) {
        auto me = self.lock();
        if (!me) return;
        if (r.success)
            static_cast<mc_facebook&>(*me).request_profile();
        else
            close_spinner();
    });
}

// Failure is not told apart here: whatever comes back goes to `take_profile`, which rejects what
// yields no identity.
void mc_facebook::request_profile() {
    std::weak_ptr<engine::node> self = weak_from_this();
    network().graph_request("/me", {{"fields", profile_fields}}, "GET", [self](const engine::value& profile) {
        if (auto me = self.lock()) static_cast<mc_facebook&>(*me).take_profile(profile);
    });
}

// The run's flag is set only once an identity is found, so a failed attempt leaves a later login
// free to succeed and earn the coins.
void mc_facebook::take_profile(const engine::value& profile) {
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    // Once per run; a second login, a failed request or a profile that cannot be an identity
    // changes nothing, and the caller's spinner still ends.
    if (datos.get_bool(keys::login_facebbok)) return close_spinner();
    const auto identity = social_profile::identity_from(profile, mail_domain_);
    if (!identity) return close_spinner();
    datos.set(keys::login_facebbok, true);
    // Must come before `key` is overwritten. With key "a1" and profile id "77", the bag ends with
    // old_key "a1" and key "77"; in the opposite order both would be "77" and the earlier key
    // would be lost.
    datos.set(mc_app42_keys::old_key, datos.get_text(mc_app42_keys::key));
    datos.set(mc_app42_keys::key, identity->id);
    datos.set(mc_facebook_keys::username, identity->first_name);
    datos.set(mc_app42_keys::email, identity->email);
    datos.set(mc_facebook_keys::photo, identity->picture);
    datos.set(mc_facebook_keys::connect_facebook, true);
    // Events start after the last bag write, so a listener that reads the bag finds the whole new
    // identity.
    bus.send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_username);
    bus.send(ProjectEvent::CHANGE_SCREEN, manager_coins_ids::gana_coins, {{manager_coins_fields::gana, login_coins}});
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::coin);
    // Any value other than CHALLENGES, including none at all, opens the levels.
    if (datos.get_text(keys::facebook_connect_type) == ids::CHALLENGES)
        bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::change_username_to_facebook);
    else
        bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "CONNECT_WITH_FACEBOOK"}});
}

// Without a login it returns silently and starts none. `then` runs only if the connector still
// exists and the answer's `data` is a list; an empty list counts and is passed on.
void mc_facebook::request_friends(void (mc_facebook::*then)(const engine::value& friends)) {
    if (!network().logged_in()) return;
    std::weak_ptr<engine::node> self = weak_from_this();
    network().graph_request("/me/friends", {{"fields", friends_fields}}, "GET",
                            [self, then](const engine::value& answer) {
                                auto me = self.lock();
                                const engine::value data = answer.field("data");
                                if (me && data.is_list()) (static_cast<mc_facebook&>(*me).*then)(data);
                            });
}

void mc_facebook::traer_amigos() {
    request_friends(&mc_facebook::send_friends);
}

// The reply travels on the same event the request came by, under a different id.
void mc_facebook::send_friends(const engine::value& friends) {
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, ids::friends, {{keys::datos, friends}});
}

void mc_facebook::get_friends_levels() {
    request_friends(&mc_facebook::send_friends_to_cloud);
}

// The cloud connector's ids name this field under their own `datos` constant; the two spellings
// must stay equal for the list to be found.
void mc_facebook::send_friends_to_cloud(const engine::value& friends) {
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::load_progress_friends,
                                     {{keys::datos, friends}});
}

// Serves both share ids in the table, so a change here affects the level share as well.
void mc_facebook::share_friends() {
    // What the dialog answers is not used: nothing is counted, stored or sent after it.
    network().dialog("apprequests",
                     {{"title", invitation_title},
                      {"message", invitation_message},
                      {"filters", engine::value::make_list({invitation_filter})}},
                     [](const engine::value&) {});
}

#include "conect/mc_app42.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app_stage_wendrake_ids.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "cloud/secure_random.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/social_profile.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "engine/runtime.hpp"
#include "engine/services/service_settings.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/match_keys.hpp"
#include "match/cloud_values.hpp"
#include "match/match_record.hpp"

namespace ids = mc_app42_ids;
namespace keys = mc_app42_keys;
namespace m = match_keys;

namespace {

constexpr const char* db = cloud::database_name;
// Where the settings name no mail domain: a reserved name that reaches nobody.
constexpr const char* fallback_mail_domain = "wendrake.invalid";
constexpr const char* waiting_opponent = "Opponent";
constexpr const char* new_player_name = "Player";
// A push that rides on a match write goes under the write's own key with this ending, so the
// store takes it once however often the write is answered again.
constexpr const char* push_key_suffix = "-push";

engine::bag& datos() {
    return GlobalObjects::datos;
}
std::string text(const char* key) {
    return datos().get_text(key);
}
void send(const char* channel, const char* id, engine::record more = {}) {
    EventCentral::getInstance().send(channel, id, std::move(more));
}

std::string setting(const char* name) {
    if (!engine::runtime::exists()) return {};
    const auto& settings = engine::runtime::current().services().settings;
    return settings ? settings->text(name).value_or("") : std::string();
}

std::string mail_domain() {
    std::string d = setting(engine::setting_names::cloud_mail_domain);
    return d.empty() ? fallback_mail_domain : d;
}

// A password for one user creation alone: never kept, shown or used again.
std::string one_time_password() {
    return cloud::random_hex(24);
}

nlohmann::json player_document() {
    namespace p = cloud::player_fields;
    return {{p::key, text(keys::localPlayer_id)},
            {p::nombre, social_profile::clean_name(text(keys::localPlayer_alias))},
            {p::foto, text(keys::localPlayer_photo)}};
}

nlohmann::json progress_document() {
    namespace p = cloud::player_fields;
    auto paths = nlohmann::json::array();
    for (int path = 1; path <= cloud::path_count; ++path)
        paths.push_back(datos().get_int(engine::key(alert_game_status_keys::current_pos_path_, path).c_str()));
    return {{p::key, text(keys::key)},
            {p::nombre, social_profile::clean_name(text(mc_facebook_keys::username))},
            {p::foto, text(mc_facebook_keys::photo)},
            {p::paths, paths}};
}

// A friend's progress as the level map may take it: the four fields, each valid.
std::optional<engine::value> checked_progress(const nlohmann::json& doc) {
    namespace p = cloud::player_fields;
    if (cloud::check_document(cloud::levels_collection, doc)) return std::nullopt;
    for (const auto& level : doc.at(p::paths))
        if (!level.is_number_integer() || level.get<std::int64_t>() < 1 ||
            level.get<std::int64_t>() > cloud::levels_per_path)
            return std::nullopt;
    return cloud_values::from_json({{p::key, doc.at(p::key)},
                                    {p::nombre, doc.at(p::nombre)},
                                    {p::foto, doc.at(p::foto)},
                                    {p::paths, doc.at(p::paths)}});
}

// A field of a record that came from the bag, the store or a file, read without trusting its
// type: a text field that is not text reads as "", a flag that is not a flag as false.
std::string text_field(const nlohmann::json& doc, const char* field) {
    if (!doc.is_object()) return {};
    const auto it = doc.find(field);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool flag_field(const nlohmann::json& doc, const char* field) {
    if (!doc.is_object()) return false;
    const auto it = doc.find(field);
    return it != doc.end() && it->is_boolean() && it->get<bool>();
}

// Any value of a field, or null: for comparing two records field by field.
nlohmann::json any_field(const nlohmann::json& doc, const char* field) {
    if (!doc.is_object()) return nullptr;
    const auto it = doc.find(field);
    return it != doc.end() ? *it : nlohmann::json();
}

// The player who is not `me` in the document.
std::string other_side(const nlohmann::json& doc, const std::string& me) {
    const std::string first = text_field(doc, m::player_1_id);
    return me == first ? text_field(doc, m::player_2_id) : first;
}

nlohmann::json to_json(const mc_app42::match_write& w) {
    return {{mc_app42_outbox_fields::insert, w.insert},       {mc_app42_outbox_fields::doc, w.doc},
            {mc_app42_outbox_fields::match_id, w.match_id},   {mc_app42_keys::key, w.idempotency_key},
            {mc_app42_outbox_fields::player, w.player},       {mc_app42_outbox_fields::push_to, w.push_to},
            {mc_app42_outbox_fields::push_text, w.push_text}, {mc_app42_outbox_fields::counts_win, w.counts_win}};
}

std::optional<mc_app42::match_write> write_from_json(const nlohmann::json& j) {
    try {
        mc_app42::match_write w;
        w.insert = j.at(mc_app42_outbox_fields::insert).get<bool>();
        w.doc = j.at(mc_app42_outbox_fields::doc);
        w.match_id = j.at(mc_app42_outbox_fields::match_id).get<std::string>();
        w.idempotency_key = j.at(mc_app42_keys::key).get<std::string>();
        w.player = j.at(mc_app42_outbox_fields::player).get<std::string>();
        w.push_to = j.at(mc_app42_outbox_fields::push_to).get<std::string>();
        w.push_text = j.at(mc_app42_outbox_fields::push_text).get<std::string>();
        w.counts_win = j.at(mc_app42_outbox_fields::counts_win).get<bool>();
        if (!w.doc.is_object() || w.idempotency_key.empty()) return std::nullopt;
        return w;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Gives an empty array when nothing is stored, the array itself, or null when the text is not a
// JSON array. Parsing runs with exceptions off, so broken text comes back as a discarded value and
// ends as null too.
nlohmann::json read_outbox() {
    const std::string stored = text(keys::cloud_outbox);
    if (stored.empty()) return nlohmann::json::array();
    auto j = nlohmann::json::parse(stored, nullptr, false);
    return j.is_array() ? j : nlohmann::json();
}

// One line on stderr for a cloud failure the player is not shown.
void tell(const char* what, const cloud::cloud_error& e) {
    std::fprintf(stderr, "wendrake: %s: %s (%s)\n", what, e.message.c_str(), cloud::failure_name(e.kind));
}

// A user creation that finds the user there is the answer of a returning player, not a failure.
void tell_unless_exists(const char* what, const cloud::cloud_error& e) {
    if (e.kind != cloud::failure_kind::conflict) tell(what, e);
}

// Whether the store's rules judged a call: one that never reached them, or got no session, was not.
bool judged(const cloud::cloud_error& e) {
    return e.kind != cloud::failure_kind::unavailable && !e.no_session;
}

// The player document is made for the user the client acts as.
void make_player_document() {
    send(ProjectEvent::APP42_EVENTS, ids::crear_perfil_usuario);
}

// An empty outbox is stored as an empty string, which read_outbox takes for an empty array. The
// event asks for the new text to be saved.
void save_outbox(const nlohmann::json& box) {
    datos().set(keys::cloud_outbox, box.empty() ? std::string() : box.dump());
    send(ProjectEvent::SHARED_EVENT, ids::save_cloud_outbox);
}

}  // namespace

std::string mc_app42::make_user_key() {
    return cloud::random_text(key_length, key_alphabet);
}

void mc_app42::on_added_to_stage() {
    events::listen(ProjectEvent::APP42_EVENTS, self(), &mc_app42::handle);
    events::listen(ProjectEvent::CHANGE_SCREEN, self(), &mc_app42::screen_changed);
    datos().set(keys::dbName, db);
}

void mc_app42::screen_changed(const ProjectEvent& e) {
    namespace nav = app_stage_wendrake_ids;
    const std::string id = e.id_text();
    for (const char* away : {nav::open_home, nav::open_levels, nav::open_game, nav::open_prizes, nav::open_tutorial})
        if (id == away) ++visit_;
}

void mc_app42::handle(const ProjectEvent& e) {
    static const events::id_table<mc_app42> table = {
        {ids::actualizar_player_level, events::route<&mc_app42::actualizar_player_level>},
        {ids::actualizar_usuario, events::route<&mc_app42::actualizar_usuario>},
        {ids::cargar_oponente_amigo, events::route<&mc_app42::cargar_oponente_amigo>},
        {ids::cargar_random, events::route<&mc_app42::cargar_random>},
        {ids::cargar_turnos, events::route<&mc_app42::cargar_turnos>},
        {ids::change_username_to_facebook, events::route<&mc_app42::change_username_to_facebook>},
        {ids::conect_App42, events::route<&mc_app42::conect_App42>},
        {ids::create_new_player, events::route<&mc_app42::create_new_player>},
        {ids::crear_device_token, events::route<&mc_app42::crear_device_token>},
        {ids::crear_perfil_usuario, events::route<&mc_app42::crear_perfil_usuario>},
        {ids::crear_player_level, events::route<&mc_app42::crear_player_level>},
        {ids::delete_match, events::route<&mc_app42::delete_match>},
        {ids::enviar_notificacion, events::route<&mc_app42::enviar_notificacion>},
        {ids::enviar_notificacion_level, events::route<&mc_app42::enviar_notificacion_level>},
        {ids::load_progress_friends, events::route<&mc_app42::load_progress_friends>},
        {ids::save_current_match, events::route<&mc_app42::save_current_match>},
        {ids::save_new_match, events::route<&mc_app42::save_new_match>},
        {ids::start_Match, events::route<&mc_app42::start_Match>},
        {ids::start_Rematch, events::route<&mc_app42::start_Rematch>},
    };
    events::dispatch(table, *this, e);
}

// Null when the services are gone or hold no client, so callers test it. The lock ends with this
// call: use the pointer at once and ask again inside a callback rather than capturing it.
cloud::cloud_client* mc_app42::client() const {
    auto s = cloud_.lock();
    return s ? s->client.get() : nullptr;
}

template <class Ok, class Fail>
cloud::result_handler mc_app42::answer(Ok ok, Fail fail) {
    // The handlers hold the object weakly: an answer that comes after it is gone does nothing, and
    // a waiting call does not keep it alive. Callers get the live object as an argument and need
    // not capture this.
    std::weak_ptr<mc_app42> weak = self();
    return {[weak, ok = std::move(ok)](const cloud::answer& a) {
                if (auto s = weak.lock()) ok(*s, a);
            },
            [weak, fail = std::move(fail)](const cloud::cloud_error& e) {
                if (auto s = weak.lock()) fail(*s, e);
            }};
}

// Gives a call that cannot be made the same failure path as one that failed in the store. The
// error is posted to the runtime instead of being called from here; without a runtime or a failure
// handler nothing happens.
void mc_app42::fail_later(const cloud::result_handler& h, cloud::failure_kind kind, const char* why) {
    if (!engine::runtime::exists() || !h.on_failure) return;
    engine::runtime::current().post([fail = h.on_failure, e = cloud::cloud_error{kind, why}] { fail(e); });
}

// --- identity, sign-in and push

void mc_app42::create_new_player(const ProjectEvent&) {
    const std::string key = make_user_key();
    datos().set(keys::key, key);
    datos().set(mc_facebook_keys::username, new_player_name);
    datos().set(keys::email, key + "@" + mail_domain());
    send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_username);
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
}

void mc_app42::conect_App42(const ProjectEvent& e) {
    // Once per run: a second sign-in would only load the list again.
    if (datos().get_bool(keys::serverconect)) {
        load_list(true);
        return;
    }
    const std::string key = e.param(keys::key).as_text();
    // No player yet (the screen reached without the DUEL button): nothing to sign in with, and
    // the sign-in stays to be made once there is one.
    if (key.empty()) {
        load_list(true);
        return;
    }
    // A switch on its way decides which key signs in; the sign-in follows it.
    if (identity_busy_) {
        connect_when_settled_ = true;
        send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
        return;
    }
    sign_in(key, e.param(keys::nombre).as_text(), e.param(keys::email).as_text(), e.param(keys::foto).as_text());
}

void mc_app42::sign_in(const std::string& key, const std::string& name, const std::string& email,
                       const std::string& photo) {
    datos().set(keys::serverconect, true);
    act_as(key, name, photo);
    // A user that exists (or whose creation failed) has its player document updated, or made.
    auto done =
        answer([](mc_app42&, const cloud::answer&) { send(ProjectEvent::APP42_EVENTS, ids::crear_perfil_usuario); },
               [](mc_app42&, const cloud::cloud_error& e) {
                   tell_unless_exists("the cloud user could not be made", e);
                   send(ProjectEvent::APP42_EVENTS, ids::actualizar_usuario);
               });
    if (auto* c = client()) c->create_user(key, one_time_password(), email, std::move(done));
    // Beside the user creation, not after it.
    send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
    load_list(true);
    send_outbox();
}

void mc_app42::crear_perfil_usuario(const ProjectEvent&) {
    auto done =
        answer([](mc_app42&, const cloud::answer&) { send(ProjectEvent::APP42_EVENTS, ids::crear_device_token); },
               [](mc_app42&, const cloud::cloud_error& e) { tell("the player document could not be written", e); });
    if (auto* c = client()) c->insert(db, cloud::players_collection, player_document(), std::move(done));
}

void mc_app42::actualizar_usuario(const ProjectEvent&) {
    // A user whose creation was never answered may have no player document yet.
    auto done =
        answer([](mc_app42&, const cloud::answer&) { send(ProjectEvent::APP42_EVENTS, ids::crear_device_token); },
               [](mc_app42&, const cloud::cloud_error& e) {
                   if (e.kind == cloud::failure_kind::not_found)
                       send(ProjectEvent::APP42_EVENTS, ids::crear_perfil_usuario);
                   else
                       tell("the player document could not be written", e);
               });
    if (auto* c = client())
        c->update_by_key(db, cloud::players_collection, text(keys::localPlayer_id), player_document(), std::move(done));
}

void mc_app42::crear_device_token(const ProjectEvent&) {
    auto services = cloud_.lock();
    if (!services || !services->push || !services->push->supported()) return;
    std::weak_ptr<mc_app42> weak = self();
    cloud::push_extension::listener on;
    on.token_registered = [weak](const std::string& token) {
        auto s = weak.lock();
        if (!s) return;
        datos().set(keys::device_token, token);
        // Without it no message reaches this device; the player goes on without them.
        if (auto* c = s->client())
            c->store_device_token(text(keys::localPlayer_id), token, cloud::platform_device_type(),
                                  s->answer([](mc_app42&, const cloud::answer&) {},
                                            [](mc_app42&, const cloud::cloud_error& e) {
                                                tell("this device could not be registered for messages", e);
                                            }));
    };
    // A reload that a message causes leaves the panel that shows where it is.
    on.received = [weak](const cloud::push_message&) {
        if (auto s = weak.lock()) s->reload_for_push();
    };
    on.resumed = on.received;
    services->push->start(setting(engine::setting_names::cloud_push_sender), false, std::move(on));
}

void mc_app42::change_username_to_facebook(const ProjectEvent&) {
    // The login's spinner closes once the identity has settled, switched or not.
    close_when_settled_ = true;
    settle_identity();
}

void mc_app42::actualizar_player_level(const ProjectEvent&) {
    // The progress is written by the identity it names: a new key switches first.
    progress_when_settled_ = true;
    settle_identity();
}

// --- the player's cloud identity

void mc_app42::act_as(const std::string& user, const std::string& alias, const std::string& photo) {
    acting_ = user;
    datos().set(keys::localPlayer_id, user);
    datos().set(keys::localPlayer_alias, social_profile::clean_name(alias));  // as documents keep it
    datos().set(keys::localPlayer_photo, photo);
    if (auto* c = client()) c->set_user(user);
}

void mc_app42::settle_identity() {
    if (identity_busy_) return;  // the step on its way comes back here
    const std::string key = text(keys::key);
    if (key.empty() || !client() || acting_ == key) return identity_settled();
    if (acting_.empty()) {
        // Not signed in yet in this run: as the key the store knows this player by, which is the
        // old one when the player logged in to the social network in this run.
        const std::string old = text(keys::old_key);
        return sign_in_quietly(!old.empty() && old != key ? old : key);
    }
    switch_identity();
}

void mc_app42::identity_settled() {
    if (connect_when_settled_) {
        connect_when_settled_ = false;
        if (!datos().get_bool(keys::serverconect) && !text(keys::key).empty())
            sign_in(text(keys::key), text(mc_facebook_keys::username), text(keys::email),
                    text(mc_facebook_keys::photo));
    }
    if (close_when_settled_) {
        close_when_settled_ = false;
        send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    }
    if (progress_when_settled_) {
        progress_when_settled_ = false;
        send(ProjectEvent::APP42_EVENTS, ids::crear_device_token);
        // One write at a time: a save made meanwhile writes again when it is done, with the
        // values of that moment, so two quick saves never race two inserts.
        if (progress_in_flight_)
            progress_again_ = true;
        else
            write_progress();
    }
}

void mc_app42::identity_step_done() {
    identity_busy_ = false;
    settle_identity();
}

void mc_app42::sign_in_quietly(const std::string& user) {
    auto* c = client();
    identity_busy_ = true;
    act_as(user, text(mc_facebook_keys::username), text(mc_facebook_keys::photo));
    // The user is made, or exists, and has its player document before anything is written or
    // switched for it.
    c->create_user(user, one_time_password(), text(keys::email),
                   answer([](mc_app42& s, const cloud::answer&) { s.write_player_document(); },
                          [](mc_app42& s, const cloud::cloud_error& e) {
                              tell_unless_exists("the cloud user could not be made", e);
                              s.write_player_document();
                          }));
}

void mc_app42::write_player_document() {
    auto* c = client();
    if (!c) return identity_step_done();
    const auto done = [](mc_app42& s, auto&&) { s.identity_step_done(); };
    const auto failed = [done](mc_app42& s, const cloud::cloud_error& e) {
        tell("the player document could not be written", e);
        done(s, e);
    };
    c->update_by_key(db, cloud::players_collection, text(keys::localPlayer_id), player_document(),
                     answer(done, [done, failed](mc_app42& s, const cloud::cloud_error& e) {
                         auto* c = s.client();
                         if (e.kind != cloud::failure_kind::not_found || !c) return failed(s, e);
                         c->insert(db, cloud::players_collection, player_document(), s.answer(done, failed));
                     }));
}

void mc_app42::switch_identity() {
    identity_busy_ = true;
    // What the old key still has to send goes under the old key, before the switch.
    outbox_send_before_switch([](mc_app42& s) {
        auto* c = s.client();
        if (!c) return s.keep_old_identity({cloud::failure_kind::unavailable, "challenges are off"});
        // A store that makes the switch one step (the networked service) moves the device token
        // and the player documents itself, and refuses the separate steps: they write for a
        // key the caller does not hold yet.
        const bool one_step = c->switch_user(
            text(keys::key), s.answer([](mc_app42& s, const cloud::answer&) { s.switch_one_step_made(); },
                                      [](mc_app42& s, const cloud::cloud_error& e) { s.keep_old_identity(e); }));
        if (!one_step) s.switch_in_steps(*c);
    });
}

void mc_app42::switch_one_step_made() {
    take_new_identity();
    // The store moved the player document; it takes the social name and picture.
    write_player_document();
}

void mc_app42::switch_in_steps(cloud::cloud_client& c) {
    const std::string old = acting_;
    // The device's messages follow the player to the new key (none where it has no push token).
    if (!text(keys::device_token).empty())
        c.store_device_token(text(keys::key), text(keys::device_token), cloud::platform_device_type(),
                             answer([](mc_app42&, const cloud::answer&) {},
                                    [](mc_app42&, const cloud::cloud_error& e) {
                                        tell("this device could not be registered for messages to the new key", e);
                                    }));
    c.delete_user(
        old, answer(
                 [old](mc_app42& s, const cloud::answer&) {
                     s.take_new_identity();
                     auto* c = s.client();
                     if (!c) return s.identity_step_done();
                     c->create_user(
                         text(keys::key), one_time_password(), text(keys::email),
                         s.answer(
                             [old](mc_app42& s, const cloud::answer&) {
                                 namespace p = cloud::player_fields;
                                 // The player document moves to the new key.
                                 if (auto* c = s.client())
                                     c->update_by_key(
                                         db, cloud::players_collection, old,
                                         {{p::key, text(keys::key)},
                                          {p::nombre, social_profile::clean_name(text(mc_facebook_keys::username))},
                                          {p::foto, text(mc_facebook_keys::photo)}},
                                         s.answer([](mc_app42&, const cloud::answer&) {},
                                                  [](mc_app42&, const cloud::cloud_error& e) {
                                                      tell("the player document could not move to the new key", e);
                                                  }));
                                 s.identity_step_done();
                             },
                             [old](mc_app42& s, const cloud::cloud_error& e) {
                                 // A user of the new key exists: its player document is made anew.
                                 tell_unless_exists("the cloud user of the new key could not be made", e);
                                 if (auto* c = s.client())
                                     c->delete_by_key(
                                         db, cloud::players_collection, old,
                                         s.answer([](mc_app42&, const cloud::answer&) { make_player_document(); },
                                                  [](mc_app42&, const cloud::cloud_error& e) {
                                                      tell("the old key's player document could not be deleted", e);
                                                      make_player_document();
                                                  }));
                                 s.identity_step_done();
                             }));
                 },
                 [](mc_app42& s, const cloud::cloud_error& e) { s.keep_old_identity(e); }));
}

void mc_app42::take_new_identity() {
    const std::string old = acting_;
    act_as(text(keys::key), text(mc_facebook_keys::username), text(mc_facebook_keys::photo));
    send(ProjectEvent::CHANGE_SCREEN, ids::hide_bot_facebook);
    outbox_move(old, acting_);
}

void mc_app42::keep_old_identity(const cloud::cloud_error& e) {
    std::fprintf(stderr,
                 "wendrake: the switch to the social-network identity could not be made (%s, %s); the player "
                 "keeps their key\n",
                 e.message.c_str(), cloud::failure_name(e.kind));
    // The old key stays the player's key, in this run and the next: every record names it.
    datos().set(keys::key, acting_);
    send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_username);
    identity_step_done();
}

// --- level progress and friends

void mc_app42::write_progress() {
    auto* c = client();
    if (!c) return;
    progress_in_flight_ = true;
    progress_again_ = false;
    c->update_by_key(db, cloud::levels_collection, text(keys::key), progress_document(),
                     answer([](mc_app42& s, const cloud::answer&) { s.progress_written(); },
                            [](mc_app42& s, const cloud::cloud_error& e) {
                                if (e.kind == cloud::failure_kind::not_found)
                                    return send(ProjectEvent::APP42_EVENTS, ids::crear_player_level);
                                tell("the level progress could not be written", e);
                                s.progress_written();
                            }));
}

void mc_app42::crear_player_level(const ProjectEvent&) {
    auto* c = client();
    if (!c) return;
    progress_in_flight_ = true;
    c->insert(db, cloud::levels_collection, progress_document(),
              answer([](mc_app42& s, const cloud::answer&) { s.progress_written(); },
                     [](mc_app42& s, const cloud::cloud_error& e) {
                         // Inserted meanwhile by another device of this player: update it.
                         if (e.kind == cloud::failure_kind::conflict)
                             s.progress_again_ = true;
                         else
                             tell("the level progress could not be written", e);
                         s.progress_written();
                     }));
}

// Finished progress writes, stored or failed, must come through here; otherwise the in-flight flag
// stays up and later saves only raise progress_again_.
void mc_app42::progress_written() {
    progress_in_flight_ = false;
    if (progress_again_) write_progress();
}

void mc_app42::load_progress_friends(const ProjectEvent& e) {
    auto* c = client();
    const auto friends = e.param(keys::datos).as_list();
    if (!c || !friends) return;
    std::vector<std::string> ids_list;
    for (const auto& f : *friends) {
        const auto id = f.field("id");
        if (id.is_text() || id.is_number()) ids_list.push_back(id.as_text());
    }
    const auto q = cloud::friends_progress_query(ids_list);
    c->find(db, cloud::levels_collection, q.where, q.options,
            answer(
                [](mc_app42&, const cloud::answer& a) {
                    engine::list progress;
                    for (const auto& d : a.documents)
                        if (auto p = checked_progress(d.body)) progress.push_back(*p);
                    send(ProjectEvent::CARGAR_DATOS, ids::set_friends_progress, {{keys::progress, progress}});
                },
                [](mc_app42&, const cloud::cloud_error& e) {
                    // No friend with progress yet is no failure; the map shows none either way.
                    if (e.kind != cloud::failure_kind::not_found) tell("the friends' progress could not be read", e);
                }));
}

void mc_app42::enviar_notificacion_level(const ProjectEvent&) {
    push(text(keys::friend_to_send_notification),
         text(mc_facebook_keys::username) + " just passed you. Click to go win the race!");
}

void mc_app42::push(const std::string& to, const std::string& message, const std::string& idempotency_key) {
    auto* c = client();
    // Nobody to tell (a match still waiting for its second player), or nothing to say: no message.
    if (!c || to.empty() || message.empty()) return;
    c->send_push(to, message,
                 answer([](mc_app42&, const cloud::answer&) {},
                        [](mc_app42&, const cloud::cloud_error& e) { tell("a message could not be sent", e); }),
                 cloud::write_options{idempotency_key});
}

// --- matches

void mc_app42::cargar_turnos(const ProjectEvent&) {
    load_list(true);
}

void mc_app42::reload_for_push() {
    // A burst of messages costs one load in flight and one after it, not a load each.
    if (push_reload_in_flight_) {
        push_reload_again_ = true;
        return;
    }
    push_reload_in_flight_ = true;
    load_list(false, true);
}

void mc_app42::load_list(bool close_alerts, bool for_push) {
    const std::string me = text(keys::localPlayer_id);
    send(ProjectEvent::CARGAR_DATOS, ids::set_loader);
    // The list is the player's own matches and the challenges still waiting for them, asked for
    // apart: a flood of challenges from anyone cannot push the own ones out of the page.
    struct parts {
        int waiting = 2;
        std::vector<cloud::stored_document> own, challenges;
        std::optional<cloud::cloud_error> failure;
    };
    auto load = std::make_shared<parts>();
    // A list asked for before the player left the challenges is not shown: the next showing
    // loads its own.
    const auto settle = [load, for_push, visit = visit_](mc_app42& s) {
        if (--load->waiting > 0) return;
        const bool shown = visit == s.visit_;
        if (shown && load->failure) {
            s.list_failed(*load->failure);
        } else if (shown) {
            // The challenges, newest first, fill what the own matches leave of the page; the list
            // is then newest first, as one query would answer.
            cloud::answer a;
            a.documents = std::move(load->own);
            const std::size_t page = static_cast<std::size_t>(cloud::max_page_size);
            for (auto& d : load->challenges)
                if (a.documents.size() < page) a.documents.push_back(std::move(d));
            std::stable_sort(a.documents.begin(), a.documents.end(),
                             [](const auto& x, const auto& y) { return x.created_at_ms > y.created_at_ms; });
            s.crear_turnos(a);
        }
        if (for_push) {
            s.push_reload_in_flight_ = false;
            if (std::exchange(s.push_reload_again_, false)) s.reload_for_push();
        }
    };
    auto* c = client();
    // Each find and the part of the list its answer fills.
    const std::pair<cloud::named_find, std::vector<cloud::stored_document> parts::*> finds[] = {
        {cloud::own_matches_query(me), &parts::own}, {cloud::open_challenges_query(me), &parts::challenges}};
    for (const auto& [q, part] : finds) {
        const auto into = part;
        auto done = answer(
            [load, settle, into](mc_app42& s, const cloud::answer& a) {
                (*load).*into = a.documents;
                settle(s);
            },
            [load, settle](mc_app42& s, const cloud::cloud_error& e) {
                // Nothing found (or nobody to look for) is an answer: an empty list. A store that
                // failed leaves the list as it was.
                if (e.kind != cloud::failure_kind::not_found && e.kind != cloud::failure_kind::invalid_argument)
                    load->failure = e;
                settle(s);
            });
        // Without a key the query would match every match that waits for its second player.
        if (c && !me.empty())
            c->find(db, cloud::matches_collection, q.where, q.options, std::move(done));
        else
            fail_later(done, cloud::failure_kind::invalid_argument, "no player is signed in");
    }
    if (close_alerts) send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    // Turns that waited for a store that could not be reached go again with each later load.
    if (datos().get_bool(keys::serverconect)) send_outbox();
}

void mc_app42::list_failed(const cloud::cloud_error& e) {
    std::fprintf(stderr, "wendrake: the match list could not be loaded (%s); it keeps what it showed\n",
                 e.message.c_str());
    send(ProjectEvent::CARGAR_DATOS, ids::turnos_fallidos);
}

void mc_app42::crear_turnos(const cloud::answer& a) {
    settle_listed(a.documents);
    engine::list rows;
    for (const auto& d : a.documents)
        if (auto doc = match_record::checked(d)) rows.push_back(match_record::to_values(*doc));
    if (rows.empty())
        send(ProjectEvent::CARGAR_DATOS, ids::sin_turnos);
    else
        send(ProjectEvent::CARGAR_DATOS, ids::turnos, {{keys::turnos, std::move(rows)}});
}

void mc_app42::cargar_random(const ProjectEvent&) {
    searches_ = 0;
    search_visit_ = visit_;
    search();
}

void mc_app42::search(std::int64_t skipped) {
    if (skipped == 0) ++searches_;
    const std::string me = text(keys::localPlayer_id);
    auto q = cloud::random_open_match_query(me);
    q.options.offset = skipped;
    // The player who left the challenges meanwhile is not taken to a board.
    auto done = answer(
        [skipped](mc_app42& s, const cloud::answer& a) {
            if (!s.still_on_search()) return;
            if (a.documents.empty())
                s.new_waiting_match();
            else
                s.found_open_match(a.documents.front(), skipped);
        },
        [](mc_app42& s, const cloud::cloud_error& e) {
            // No open match is an answer; a store that failed leaves the player a match of their own
            // all the same.
            if (e.kind != cloud::failure_kind::not_found) tell("the open matches could not be searched", e);
            if (s.still_on_search()) s.new_waiting_match();
        });
    if (auto* c = client(); c && !me.empty())
        c->find(db, cloud::matches_collection, q.where, q.options, std::move(done));
    else
        fail_later(done, cloud::failure_kind::invalid_argument, "no player is signed in");
}

void mc_app42::found_open_match(const cloud::stored_document& d, std::int64_t skipped) {
    const auto checked = match_record::checked(d);
    // A match that cannot be played stays the oldest waiting one for everybody: look past it.
    if (!checked) {
        if (skipped + 1 < unreadable_skips)
            search(skipped + 1);
        else
            new_waiting_match();
        return;
    }
    // The same creator as the last claim: a match of one's own.
    if (text_field(*checked, m::player_1_id) == user_temp_) {
        user_temp_.clear();
        new_waiting_match();
        return;
    }
    match_write w;
    w.insert = false;
    w.claim = true;
    w.doc = match_record::claim(
        *checked, {text(keys::localPlayer_id), text(keys::localPlayer_alias), text(keys::localPlayer_photo)});
    w.match_id = d.id;
    store_match(std::move(w));
}

void mc_app42::claimed(const match_write& w) {
    // Confirmed after the player left the challenges: the match waits in their list, their turn,
    // and no board opens over the screen they went to.
    if (!still_on_search()) return;
    // The board opens only on a claim the store has confirmed: two joiners never share a match.
    user_temp_ = text_field(w.doc, m::player_1_id);
    datos().set(m::crearjuego, false);
    send(ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_Match,
         {{manager_multiplayer_keys::match, match_record::to_values(w.doc)}});
    send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
}

void mc_app42::claim_failed(const cloud::cloud_error& e) {
    // A claim is judged all the same, even one that got no session: it is never kept, and the
    // player looks for another match or makes one of their own.
    const bool refused = e.kind != cloud::failure_kind::unavailable;
    if (refused)
        std::fprintf(stderr, "wendrake: the cloud store refused the claim of an open match: %s\n", e.message.c_str());
    else
        std::fprintf(stderr, "wendrake: the cloud store could not take the claim of an open match (%s)\n",
                     e.message.c_str());
    if (!still_on_search()) return;
    // Someone else was quicker: the next open match, a few times; then a match of one's own.
    if (refused && searches_ < claim_searches)
        search();
    else
        new_waiting_match();
}

// The opponent has no key or picture yet, only a placeholder name, and the match is marked as
// waiting. Nothing is stored here; save_new_match does the insert.
void mc_app42::new_waiting_match() {
    datos().set(m::crearjuego, true);
    send(ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_new_Match,
         {{manager_multiplayer_keys::key, ""},
          {manager_multiplayer_keys::nombre, waiting_opponent},
          {manager_multiplayer_keys::foto, ""},
          {manager_multiplayer_keys::esperando, cloud::waiting_yes}});
}

void mc_app42::cargar_oponente_amigo(const ProjectEvent&) {
    datos().set(m::crearjuego, true);
    send(ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_new_Match,
         {{manager_multiplayer_keys::key, text(keys::match_friend_id)},
          {manager_multiplayer_keys::nombre, text(keys::match_friend_name)},
          {manager_multiplayer_keys::foto, text(keys::match_friend_pic)},
          {manager_multiplayer_keys::esperando, cloud::waiting_no}});
}

void mc_app42::start_Rematch(const ProjectEvent&) {
    datos().set(m::crearjuego, true);
    // The rival is whichever side is not the local player: for B in a match of A and B this is
    // false, and the player_1 entries are sent.
    const bool first = text(keys::localPlayer_id) == text(m::player_1_id);
    send(ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_new_Match,
         {{manager_multiplayer_keys::key, text(first ? m::player_2_id : m::player_1_id)},
          {manager_multiplayer_keys::nombre, text(first ? m::player_2_alias : m::player_1_alias)},
          {manager_multiplayer_keys::foto, text(first ? m::player_2_photo : m::player_1_photo)},
          {manager_multiplayer_keys::esperando, cloud::waiting_no}});
}

void mc_app42::start_Match(const ProjectEvent& e) {
    datos().set(m::crearjuego, false);
    send(ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_Match,
         {{manager_multiplayer_keys::match, e.param(keys::room)}});
}

void mc_app42::save_new_match(const ProjectEvent& e) {
    match_write w;
    w.insert = true;
    w.doc = cloud_values::to_json(e.param(manager_multiplayer_keys::match));
    store_match(std::move(w));
}

void mc_app42::save_current_match(const ProjectEvent& e) {
    match_write w;
    w.insert = false;
    w.doc = cloud_values::to_json(e.param(manager_multiplayer_keys::match));
    w.match_id = text_field(w.doc, m::match_id);
    // An end write must name the stored match it ends: without the id it could only fail later.
    if (w.match_id.empty()) {
        std::fprintf(stderr, "wendrake: a match record without its document id was not stored\n");
        return;
    }
    store_match(std::move(w));
}

void mc_app42::store_match(match_write w) {
    const std::string me = text(keys::localPlayer_id);
    if (w.player.empty()) w.player = me;
    if (w.idempotency_key.empty()) {
        w.idempotency_key = cloud::random_hex(16);
        if (!w.claim) {
            // The text was prepared for this write; it goes with it, and no later write reuses it.
            w.push_to = other_side(w.doc, me);
            w.push_text = text(m::pushNot_mensaje);
            datos().set(m::pushNot_mensaje, "");
            w.counts_win = flag_field(w.doc, m::isMatchEnded) && text_field(w.doc, m::Ganador) == me && !me.empty();
        }
    }
    if (!w.claim) {
        // Kept in the local store before it leaves: a write the store takes while the device dies
        // is found again at the next run, with its push and its win.
        outbox_keep(w);
        if (asked_.insert(w.idempotency_key).second) {
            ++writes_.asked;
            tell_record(ids::match_record_asked, w.idempotency_key);
        }
    }
    attempt(w);
}

void mc_app42::attempt(const match_write& w) {
    if (!w.claim) in_flight_.insert(w.idempotency_key);
    auto done = answer([w](mc_app42& s, const cloud::answer&) { s.written(w); },
                       [w](mc_app42& s, const cloud::cloud_error& e) { s.write_failed(w, e); });
    auto* c = client();
    if (!c) return fail_later(done, cloud::failure_kind::unavailable, "challenges are off");
    send_write(*c, w, std::move(done));
}

void mc_app42::send_write(cloud::cloud_client& c, const match_write& w, cloud::result_handler done) {
    const cloud::write_options opts{w.idempotency_key};
    if (w.insert)
        c.insert(db, cloud::matches_collection, w.doc, std::move(done), opts);
    else
        c.update_by_id(db, cloud::matches_collection, w.match_id, w.doc, std::move(done), opts);
}

void mc_app42::write_failed(const match_write& w, const cloud::cloud_error& e) {
    if (w.claim) return claim_failed(e);
    in_flight_.erase(w.idempotency_key);
    // The store was not reached, or gave no session, as often as the client tries: the write
    // itself was never judged, so it stays in the outbox for a later list load or sign-in.
    if (!judged(e)) {
        std::fprintf(stderr, "wendrake: the cloud store could not take a match write (%s); it waits\n",
                     e.message.c_str());
        if (asked_.erase(w.idempotency_key)) {
            ++writes_.kept;
            tell_record(ids::match_record_kept, w.idempotency_key);
        }
        return;
    }
    std::fprintf(stderr, "wendrake: the cloud store refused a match write: %s\n", e.message.c_str());
    outbox_drop(w.idempotency_key);
    if (asked_.erase(w.idempotency_key)) {
        ++writes_.refused;
        tell_record(ids::match_record_refused, w.idempotency_key);
    }
}

void mc_app42::written(const match_write& w) {
    if (w.claim) return claimed(w);
    in_flight_.erase(w.idempotency_key);
    // A write answered twice (a replay under its key, or its match seen ended in a list first)
    // tells and counts once in a run; across runs its outbox entry is the mark, since the win and
    // the entry's removal reach the local store in one commit.
    if (counted_.insert(w.idempotency_key).second) {
        if (!w.push_to.empty() && !w.push_text.empty())
            push(w.push_to, w.push_text, w.idempotency_key + push_key_suffix);
        if (w.counts_win) count_win();
    }
    outbox_drop(w.idempotency_key);
    if (asked_.erase(w.idempotency_key)) {
        ++writes_.stored;
        tell_record(ids::match_record_stored, w.idempotency_key);
    }
}

void mc_app42::tell_record(const char* id, const std::string& idempotency_key) {
    send(ProjectEvent::TURN_BASED, id, {{keys::record, idempotency_key}});
}

void mc_app42::count_win() {
    auto& d = datos();
    d.set(m::challenge_won, d.get_int(m::challenge_won) + 1);
    send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_challenge_won);
    send(ProjectEvent::CHANGE_SCREEN, ids::update_wins);
    if (d.get_int(m::challenge_won) > 4) d.set(manager_achieves_keys::achieve_get_15, true);
    send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_achieves);
}

void mc_app42::delete_match(const ProjectEvent&) {
    auto done =
        answer([](mc_app42&,
                  const cloud::answer&) { send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges); },
               // The status panel stays as it was; the line is for the maintainer.
               [](mc_app42&, const cloud::cloud_error& e) { tell("the match could not be deleted", e); });
    if (auto* c = client()) c->delete_by_id(db, cloud::matches_collection, text(m::match_id), std::move(done));
}

void mc_app42::enviar_notificacion(const ProjectEvent&) {
    const bool first = text(keys::localPlayer_id) == text(m::player_1_id);
    push(text(first ? m::player_2_id : m::player_1_id), text(m::pushNot_mensaje));
    // Cleared so that the next store_match does not attach the text just sent to its own write.
    datos().set(m::pushNot_mensaje, "");
}

// --- the outbox

void mc_app42::outbox_keep(const match_write& w) {
    nlohmann::json box = read_outbox();
    if (!box.is_array()) box = nlohmann::json::array();  // unreadable: cleared at the sign-in
    for (const auto& entry : box)
        if (text_field(entry, mc_app42_keys::key) == w.idempotency_key) return;
    // No cap: a refused write leaves at once, so every entry is a finished turn still unanswered,
    // a small document each, and at most one a turn played.
    box.push_back(to_json(w));
    save_outbox(box);
}

void mc_app42::outbox_drop(const std::string& idempotency_key) {
    nlohmann::json box = read_outbox();
    if (!box.is_array()) return;
    const auto before = box.size();
    for (auto it = box.begin(); it != box.end();)
        it = text_field(*it, mc_app42_keys::key) == idempotency_key ? box.erase(it) : it + 1;
    if (box.size() != before) save_outbox(box);
}

std::vector<mc_app42::match_write> mc_app42::outbox_of_player(const std::string& player) {
    const nlohmann::json box = read_outbox();
    if (!box.is_array()) {
        std::fprintf(stderr, "wendrake: the unsent match writes in the local store cannot be read; they are cleared\n");
        save_outbox(nlohmann::json::array());
        return {};
    }
    std::vector<match_write> mine;
    for (const auto& entry : box)
        if (auto w = write_from_json(entry); w && !player.empty() && w->player == player) mine.push_back(std::move(*w));
    return mine;
}

void mc_app42::send_outbox() {
    // Only the writes made as the player now signed in: on a shared device another player's
    // turns wait for that player's own sign-in.
    for (const auto& w : outbox_of_player(text(keys::localPlayer_id)))
        if (!in_flight_.contains(w.idempotency_key)) attempt(w);
}

void mc_app42::settle_listed(const std::vector<cloud::stored_document>& listed) {
    // An end write the store took in an earlier run whose device died before it could note so:
    // its match is listed as ended as that write made it. It is settled here, before the list's
    // own wins rule sees the match, so that rule and the outbox never both count that win.
    for (const auto& w : outbox_of_player(text(keys::localPlayer_id))) {
        if (w.insert) continue;
        for (const auto& d : listed)
            if (d.id == w.match_id && flag_field(d.body, m::isMatchEnded) &&
                text_field(d.body, m::Ganador) == text_field(w.doc, m::Ganador) &&
                any_field(d.body, m::player_2_words) == any_field(w.doc, m::player_2_words)) {
                written(w);
                break;
            }
    }
}

void mc_app42::outbox_send_before_switch(std::function<void(mc_app42&)> then) {
    const std::vector<match_write> waiting = outbox_of_player(acting_);
    auto* c = client();
    if (waiting.empty() || !c) return then(*this);
    // The switch waits for every answer, so that no write of the old key is on its way while
    // the client changes user.
    auto left = std::make_shared<std::size_t>(waiting.size());
    auto then_shared = std::make_shared<std::function<void(mc_app42&)>>(std::move(then));
    for (const auto& w : waiting) {
        auto one_done = [left, then_shared](mc_app42& s) {
            if (--*left == 0) (*then_shared)(s);
        };
        auto done = answer(
            [w, one_done](mc_app42& s, const cloud::answer&) {
                s.written(w);
                one_done(s);
            },
            [w, one_done](mc_app42& s, const cloud::cloud_error& e) {
                // Still waiting when the store cannot be reached or gave no session: it moves
                // with the player.
                if (judged(e)) {
                    tell("the cloud store refused a match write", e);
                    s.outbox_drop(w.idempotency_key);
                } else {
                    tell("the cloud store could not take a match write before the switch; it waits", e);
                }
                one_done(s);
            });
        send_write(*c, w, std::move(done));
    }
}

void mc_app42::outbox_move(const std::string& from, const std::string& to) {
    nlohmann::json box = read_outbox();
    if (!box.is_array() || from.empty() || from == to) return;
    std::vector<match_write> moved;
    for (auto& entry : box) {
        auto w = write_from_json(entry);
        if (!w || w->player != from) continue;
        w->player = to;
        for (const char* field : {m::player_1_id, m::player_2_id, m::Turno, m::Ganador})
            if (auto it = w->doc.find(field); it != w->doc.end() && it->is_string() && *it == from) *it = to;
        entry = to_json(*w);
        moved.push_back(std::move(*w));
    }
    if (moved.empty()) return;
    save_outbox(box);
    for (const auto& w : moved) attempt(w);
}

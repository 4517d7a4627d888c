#include "managers/manager_multiplayer.hpp"

#include <cstdio>
#include <string_view>
#include <unordered_map>

#include "app_stage_wendrake_ids.hpp"
#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"
#include "conect/cloud_values.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/social_profile.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace k = match_keys;
namespace ids = manager_multiplayer_ids;
namespace fields = manager_multiplayer_keys;

const char* const manager_multiplayer::record_fields[19] = {
    k::isNewMatch,     k::isMatchEnded,    k::match_id,        k::id,
    k::match_config,   k::Turno,           k::Ganador,         k::Rendido,
    k::Esperando,      k::player_1_activo, k::player_1_id,     k::player_1_alias,
    k::player_1_photo, k::player_1_words,  k::player_2_activo, k::player_2_id,
    k::player_2_alias, k::player_2_photo,  k::player_2_words,
};

namespace {

engine::value bag(const char* key) {
    return GlobalObjects::datos.get(key);
}
std::string text(const char* key) {
    return GlobalObjects::datos.get_text(key);
}

// The fields both documents carry from the record.
void copy_players(engine::record& doc) {
    for (const char* f : {k::player_1_activo, k::player_1_id, k::player_1_alias, k::player_1_photo, k::player_1_words,
                          k::player_2_activo, k::player_2_id, k::player_2_alias, k::player_2_photo, k::player_2_words})
        doc[f] = bag(f);
}

engine::value config_copy() {
    // A new array: a later change of the options must not reach a match already made.
    const auto c = GlobalObjects::datos.get_list(k::match_config);
    return c ? engine::value(*c).deep_copy() : engine::value::make_list();
}

}  // namespace

void manager_multiplayer::on_added_to_stage() {
    events::listen(ProjectEvent::TURN_BASED, std::static_pointer_cast<manager_multiplayer>(shared_from_this()),
                   &manager_multiplayer::handle);
}

void manager_multiplayer::handle(const ProjectEvent& e) {
    using handler = void (manager_multiplayer::*)(const ProjectEvent&);
    static const std::unordered_map<std::string_view, handler> table = {
        {ids::start_new_Match, &manager_multiplayer::start_new_Match},
        {ids::start_Match, &manager_multiplayer::start_Match},
        {ids::advance, &manager_multiplayer::advance},
        {ids::end_match, &manager_multiplayer::end_match},
    };
    const std::string id = e.id_text();
    if (auto it = table.find(id); it != table.end()) (this->*it->second)(e);
}

// The challenge board opens only for a player on the challenge side: a match asked for there
// and answered after the player went elsewhere opens nothing.
bool manager_multiplayer::on_challenge_side() {
    if (GlobalObjects::datos.get_text(manager_levels_keys::board_type_game) == zamp_game_multiplayer_ids::MULTIPLAYER)
        return true;
    std::fprintf(stderr, "wendrake: a match was not opened: the player has left the challenges\n");
    return false;
}

void manager_multiplayer::start_new_Match(const ProjectEvent& e) {
    if (!on_challenge_side()) return;
    auto& datos = GlobalObjects::datos;
    datos.set(k::isNewMatch, true);
    datos.set(k::isMatchEnded, false);
    datos.set(k::match_id, "");
    datos.set(k::id, engine::value());
    datos.set(k::match_config,
              engine::value::make_list({datos.get_int(k::challenge_time), datos.get_int(k::challenge_letters)}));
    datos.set(k::Turno, text(mc_app42_keys::localPlayer_id));
    datos.set(k::Ganador, "");
    datos.set(k::Rendido, "");
    datos.set(k::Esperando, e.param(fields::esperando).as_text());
    datos.set(k::player_1_activo, true);
    datos.set(k::player_1_id, text(mc_app42_keys::localPlayer_id));
    datos.set(k::player_1_alias, social_profile::clean_name(text(mc_app42_keys::localPlayer_alias)));
    datos.set(k::player_1_photo, text(mc_app42_keys::localPlayer_photo));
    datos.set(k::player_1_words, 0);
    datos.set(k::player_2_activo, true);
    datos.set(k::player_2_id, e.param(fields::key).as_text());
    datos.set(k::player_2_alias, social_profile::clean_name(e.param(fields::nombre).as_text()));
    datos.set(k::player_2_photo, e.param(fields::foto).as_text());
    datos.set(k::player_2_words, 0);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
}

std::optional<engine::record> manager_multiplayer::checked_match(const engine::value& m) {
    const auto src = m.as_record();
    if (!src) {
        std::fprintf(stderr, "wendrake: a match that is not a document was not opened\n");
        return std::nullopt;
    }
    // Only the record's own fields: anything else a document holds never reaches the bag.
    nlohmann::json doc = nlohmann::json::object();
    for (const char* f : record_fields)
        if (auto it = src->find(f); it != src->end()) doc[f] = cloud_values::to_json(it->second);
    if (auto why = cloud::check_document(cloud::matches_collection, doc)) {
        std::fprintf(stderr, "wendrake: a stored match was skipped: %s\n", why->message.c_str());
        return std::nullopt;
    }
    auto id = src->find(k::id);
    if (id == src->end() || !id->second.is_text() || id->second.as_text().empty()) {
        std::fprintf(stderr, "wendrake: a stored match without its document id was skipped\n");
        return std::nullopt;
    }
    engine::record out;
    for (const char* f : record_fields)
        if (auto it = doc.find(f); it != doc.end()) out[f] = cloud_values::from_json(*it);
    return out;
}

void manager_multiplayer::start_Match(const ProjectEvent& e) {
    if (!on_challenge_side()) return;
    auto checked = checked_match(e.param(fields::match));
    if (!checked) return;
    auto& datos = GlobalObjects::datos;
    engine::record& m = *checked;
    for (const char* f : record_fields) datos.set(f, m.count(f) ? m[f] : engine::value());
    datos.set(k::isNewMatch, false);
    datos.set(k::match_id, m[k::id]);
    datos.set(k::Esperando, cloud::waiting_no);
    // The match's settings hold for its turns, and stay for the run's next new match; not saved.
    const auto config = m[k::match_config];
    datos.set(k::challenge_time, config.at(0));
    datos.set(k::challenge_letters, config.at(1));
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
}

engine::record manager_multiplayer::insert_document() {
    engine::record doc;
    doc[k::isNewMatch] = true;
    doc[k::isMatchEnded] = false;
    doc[k::match_config] = config_copy();
    doc[k::Turno] = bag(k::player_2_id);
    doc[k::Ganador] = "";
    doc[k::Rendido] = "";
    doc[k::Esperando] = bag(k::Esperando);
    copy_players(doc);
    doc[k::player_1_id] = text(mc_app42_keys::localPlayer_id);
    doc[k::player_1_alias] = text(mc_app42_keys::localPlayer_alias);
    doc[k::player_1_photo] = text(mc_app42_keys::localPlayer_photo);
    doc[k::player_2_words] = 0;
    return doc;
}

engine::record manager_multiplayer::end_document() {
    engine::record doc;
    doc[k::isNewMatch] = false;
    doc[k::isMatchEnded] = true;
    doc[k::match_id] = bag(k::match_id);
    doc[k::match_config] = config_copy();
    doc[k::Turno] = "";
    doc[k::Ganador] = bag(k::Ganador);
    doc[k::Rendido] = bag(k::Rendido);
    doc[k::Esperando] = cloud::waiting_no;
    copy_players(doc);
    return doc;
}

void manager_multiplayer::advance(const ProjectEvent&) {
    GlobalObjects::datos.set(k::crearjuego, false);
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::save_new_match,
                                     {{fields::match, insert_document()}});
}

void manager_multiplayer::end_match(const ProjectEvent&) {
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::save_current_match,
                                     {{fields::match, end_document()}});
}

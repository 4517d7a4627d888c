/*
 * Moves match data between TURN_BASED events, the match record in the data bag and the cloud
 * connector. The two start handlers fill the record first and ask for the game screen last, so the
 * screen opens on a finished record. The other two turn the record back into a document and send
 * it on as an APP42_EVENTS event. The node has no state of its own; the bag is what links one
 * event to the next.
 */
#include "managers/manager_multiplayer.hpp"

#include <cstdio>
#include <string_view>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/match_keys.hpp"
#include "match/match_record.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace k = match_keys;
namespace ids = manager_multiplayer_ids;
namespace fields = manager_multiplayer_keys;

namespace {

// The signed-in player, as the connector keeps them.
match_record::player local_player() {
    const auto& datos = GlobalObjects::datos;
    return {datos.get_text(mc_app42_keys::localPlayer_id), datos.get_text(mc_app42_keys::localPlayer_alias),
            datos.get_text(mc_app42_keys::localPlayer_photo)};
}

}  // namespace

void manager_multiplayer::on_added_to_stage() {
    // shared_from_this yields the base node type, hence the cast. The manager must already be
    // owned by a shared_ptr when it joins the stage.
    events::listen(ProjectEvent::TURN_BASED, std::static_pointer_cast<manager_multiplayer>(shared_from_this()),
                   &manager_multiplayer::handle);
}

void manager_multiplayer::handle(const ProjectEvent& e) {
    static const events::id_table<manager_multiplayer> table = {
        {ids::start_new_Match, events::route<&manager_multiplayer::start_new_Match>},
        {ids::start_Match, events::route<&manager_multiplayer::start_Match>},
        {ids::advance, events::route<&manager_multiplayer::advance>},
        {ids::end_match, events::route<&manager_multiplayer::end_match>},
    };
    events::dispatch(table, *this, e);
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
    // Checked before the record is touched, so a late request leaves the match already there as it
    // was.
    if (!on_challenge_side()) return;
    auto& datos = GlobalObjects::datos;
    match_record::start_new(
        datos, local_player(),
        {e.param(fields::key).as_text(), e.param(fields::nombre).as_text(), e.param(fields::foto).as_text()},
        e.param(fields::esperando).as_text(), datos.get_int(k::challenge_time), datos.get_int(k::challenge_letters));
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
}

// The match comes checked from the connector, which checked it where it came from the store.
void manager_multiplayer::start_Match(const ProjectEvent& e) {
    if (!on_challenge_side()) return;
    auto& datos = GlobalObjects::datos;
    // A match that cannot be loaded ends here, before the settings change or the screen is asked
    // for.
    if (!match_record::start_loaded(datos, e.param(fields::match))) return;
    // The match's settings hold for its turns, and stay for the run's next new match; not saved.
    const auto config = datos.get(k::match_config);
    // Time comes first, letters second: a config of 60 and 7 sets challenge_time to 60 and
    // challenge_letters to 7.
    datos.set(k::challenge_time, config.at(0));
    datos.set(k::challenge_letters, config.at(1));
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
}

void manager_multiplayer::advance(const ProjectEvent&) {
    // Cleared before the document is built, so insert_document gets the bag with the flag already
    // false.
    GlobalObjects::datos.set(k::crearjuego, false);
    EventCentral::getInstance().send(
        ProjectEvent::APP42_EVENTS, mc_app42_ids::save_new_match,
        {{fields::match, match_record::insert_document(GlobalObjects::datos, local_player())}});
}

void manager_multiplayer::end_match(const ProjectEvent&) {
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::save_current_match,
                                     {{fields::match, match_record::end_document(GlobalObjects::datos)}});
}

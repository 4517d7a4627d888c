#include "app/play_turn.hpp"

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

void play_turn(int seconds, int letters) {
    auto& d = GlobalObjects::datos;
    // The match options, and the challenges screen's board.
    d.set(match_keys::challenge_time, seconds);
    d.set(match_keys::challenge_letters, letters);
    d.set(manager_levels_keys::board_type_game, zamp_game_multiplayer_ids::MULTIPLAYER);
    // A random search that found no open match: a match of one's own, waiting for an opponent.
    namespace keys = manager_multiplayer_keys;
    EventCentral::getInstance().send(
        ProjectEvent::TURN_BASED, manager_multiplayer_ids::start_new_Match,
        {{keys::key, ""}, {keys::nombre, "Opponent"}, {keys::foto, ""}, {keys::esperando, "true"}});
}

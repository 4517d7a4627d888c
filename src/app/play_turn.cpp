#include "app/play_turn.hpp"

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

void play_turn(int seconds, int letters) {
    auto& d = GlobalObjects::datos;
    // The match options.
    d.set(match_keys::challenge_time, seconds);
    d.set(match_keys::challenge_letters, letters);
    // The challenges screen's board, and the record of a new match made by the local player.
    d.set("board_type_game", zamp_game_multiplayer_ids::MULTIPLAYER);
    d.set(match_keys::isNewMatch, true);
    d.set(match_keys::match_config, engine::value::make_list({seconds, letters}));
    d.set(match_keys::player_1_id, d.get_text(match_keys::localPlayer_id));
    d.set(match_keys::player_1_alias, d.get_text("username", "You"));
    d.set(match_keys::player_1_words, 0);
    d.set(match_keys::player_2_id, "");
    d.set(match_keys::player_2_alias, "Opponent");
    d.set(match_keys::player_2_words, 0);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_game");
}

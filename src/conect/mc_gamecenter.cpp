#include "conect/mc_gamecenter.hpp"

#include "events/EventCentral.hpp"

void mc_gamecenter::on_added_to_stage() {
    // No game-services client yet, so no sign-in is ever started and "set_score" reports nothing.
    EventCentral::getInstance().addEventListener(ProjectEvent::GAME_CENTER, [](const ProjectEvent&) {});
}

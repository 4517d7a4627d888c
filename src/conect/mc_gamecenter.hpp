#pragma once
// the game-services (leaderboard) connector: registers on its channel when added, before any screen exists.
#include "engine/display/node.hpp"

class mc_gamecenter : public engine::node {
protected:
    void on_added_to_stage() override;
};

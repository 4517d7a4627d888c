#pragma once
// The game-services connector: one sign-in per run, the game's one leaderboard shown on request
// and reported to after each won level once the sign-in has been asked for.
#include <cstdint>
#include <string>

#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class mc_gamecenter : public engine::node {
public:
    // What the leaderboard receives: the four paths' totals added up. (`total_score` is never
    // written after start-up, so reporting it would always send 0.)
    static std::int64_t leaderboard_score();

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);

    std::string leaderboard_id_;
    bool off_ = false;  // the settings name a leaderboard in a form no service takes
};

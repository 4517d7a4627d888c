#pragma once
// The match manager: keeps the match open on this device as the match record (one bag key per
// field of the match document, see match/match_record.hpp), opens the challenge board for it, and
// hands the documents that store it to the cloud connector. It never talks to the cloud itself.
#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class manager_multiplayer : public engine::node {
protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);
    static bool on_challenge_side();
    void start_new_Match(const ProjectEvent& e);
    void start_Match(const ProjectEvent& e);
    void advance(const ProjectEvent& e);
    void end_match(const ProjectEvent& e);
};

#pragma once
// The match manager: keeps the match open on this device as the match record (one bag key per
// field of the match document), opens the challenge board for it, and builds the documents that
// store it, which it hands to the cloud connector. It never talks to the cloud itself.
#include <optional>
#include <string>

#include "engine/display/node.hpp"
#include "engine/value.hpp"
#include "events/ProjectEvent.hpp"

class manager_multiplayer : public engine::node {
public:
    // The record's fields in the order the documents are built.
    static const char* const record_fields[19];

    // The loaded match `m` as the record takes it: only the record's fields, each of its type and
    // in its range; null, and a line on stderr, when the document does not hold a valid match.
    static std::optional<engine::record> checked_match(const engine::value& m);

    // The insert after the creator's turn, and the end write after the second player's, from the
    // record as it stands.
    static engine::record insert_document();
    static engine::record end_document();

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

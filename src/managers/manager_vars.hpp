#pragma once
// The constants manager: fills the data bag once, when it first joins the stage, with every fixed
// table of the game (letters and their values, colours, scratch-card contents, the level tables)
// and the first value of the run-time state that the other components share. It must be added to
// the stage before the local store loads, so that every later component finds the entries.
#include <memory>

#include "engine/assets/asset_store.hpp"
#include "engine/bag.hpp"
#include "engine/display/node.hpp"

class manager_vars : public engine::node {
public:
    // The asset store gives the shared ball texture "globos"; without one (or without the
    // texture) `texture_globos` stays absent and the rest is written all the same.
    explicit manager_vars(const engine::asset_store* assets = nullptr);

    // Every entry but the texture, into any bag: the start values, the letter, colour and prize
    // tables and the level tables. The game writes them through armaIntro; tests and tools
    // that need the tables without a stage call this directly.
    static void write_entries(engine::bag& datos);

protected:
    void on_added_to_stage() override;

private:
    void armaIntro();

    const engine::asset_store* assets_;
};

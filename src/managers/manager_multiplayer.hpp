#pragma once
// The match record; challenges are not built yet, so it only listens.
#include "engine/display/node.hpp"

class manager_multiplayer : public engine::node {
protected:
    void on_added_to_stage() override;
};

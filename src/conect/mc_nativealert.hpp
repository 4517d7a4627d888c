#pragma once
// Two alert boxes that any component may call up by id.
#include "engine/display/node.hpp"

class mc_nativealert : public engine::node {
protected:
    void on_added_to_stage() override;
};

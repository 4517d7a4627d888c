#pragma once
// The analytics connector: every "set_flurry" logs one event named by `user_info`.
#include "engine/display/node.hpp"

class mc_flurry : public engine::node {
protected:
    void on_added_to_stage() override;
};

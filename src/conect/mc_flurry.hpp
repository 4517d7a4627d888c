#pragma once
// The analytics connector: starts the analytics client once and logs one event, named by
// `user_info`, for every "set_flurry".
#include "engine/display/node.hpp"

class mc_flurry : public engine::node {
public:
    static constexpr const char* app_version = "1.15";

protected:
    void on_added_to_stage() override;
};

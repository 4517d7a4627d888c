#pragma once
// Stands between the navigator and the challenges screen: the screen opens only with a network.
#include "engine/display/node.hpp"

class mc_networkinfo : public engine::node {
protected:
    void on_added_to_stage() override;
};

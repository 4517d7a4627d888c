#pragma once
// the store-rating and contact-link connector: registers on its channel when added, before any screen exists.
#include "engine/display/node.hpp"

class mc_apprate : public engine::node {
protected:
    void on_added_to_stage() override;
};

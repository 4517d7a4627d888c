#pragma once
// The end-of-path box: a sign hanging from a hinge at its origin, with the "more paths" and
// "maybe later" buttons. On "show_endpath_box" it swings down on its hinge and settles.
#include <memory>

#include "display/botones/mc_boton.hpp"

class mc_endbox : public engine::node {
public:
    mc_endbox(float x, float y);

    // Restarts the swing: from 10 rad (held within one turn) and transparent, to upright.
    void show_box();

    std::shared_ptr<mc_boton> bot_end_sure, end_bot_may;

protected:
    void on_added_to_stage() override;
};

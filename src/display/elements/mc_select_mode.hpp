#pragma once
// The single-player mode chooser: a dimmed curtain over the whole screen and a card with the
// relaxed and timed buttons (the timed one locked until bought). It has no close control.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "engine/display/image.hpp"

class mc_select_mode : public engine::node {
public:
    mc_select_mode(float x, float y);

    // Shows the chooser with the timed button as `timemode_locked` says and pops the card in.
    void init();

    std::shared_ptr<engine::quad> curtain;
    std::shared_ptr<engine::node> holder;
    std::shared_ptr<mc_image> dots;
    std::shared_ptr<mc_boton> bot_relaxed, bot_timed, bot_timed_locked;

protected:
    void on_added_to_stage() override;
};

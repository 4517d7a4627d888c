#pragma once
// The rating prompt's answer box, hanging from its hinge: for one to three stars a button to
// write to us, for four or five the rate, no and later buttons. It swings in on every star tap.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"
#include "engine/display/node.hpp"

class mc_ratebox : public engine::node {
public:
    mc_ratebox(float x, float y);

    std::shared_ptr<mc_image> box_low;   // "rate_2a": one to three stars
    std::shared_ptr<mc_image> box_high;  // "rate_2b": four or five
    std::shared_ptr<mc_image> hinge;
    std::shared_ptr<mc_boton> bot_yes, bot_no, bot_may, bot_message;

protected:
    void on_added_to_stage() override;

private:
    void show_rate_box(int stars);
    void answer(bool save, const char* then);
};

#pragma once
// The map's social button, top right below the top bar: connect while not signed in, share once
// signed in; on the first map display of a run, not signed in, a tip grows at the screen centre
// and flies into the button.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"

class mc_facebook_levels : public engine::node {
public:
    mc_facebook_levels() = default;

    void init();

    std::shared_ptr<mc_image> bot_facebook_levels_ini;  // the tip
    std::shared_ptr<mc_boton> bot_connect;
    std::shared_ptr<mc_boton> bot_share;

    bool first_display_done() const { return first_done_; }
    bool tip_shown() const { return tip_shown_; }

protected:
    void on_added_to_stage() override;

private:
    void settle();
    void first_wait_over();
    void stop();

    float sw_ = 0, sh_ = 0;
    bool first_done_ = false, tip_shown_ = false;
};

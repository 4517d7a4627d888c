#pragma once
// The rating prompt of the alert layer: one to five stars, then an answer box. Every way out,
// the close button included, goes on to the achievement check ("set_achieves").
#include <memory>

#include "display/alertas/mc_ratebox.hpp"
#include "display/alertas/mc_star_rate.hpp"
#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"
#include "engine/display/node.hpp"

class alert_game_rate : public engine::node {
public:
    alert_game_rate();
    // Each opening starts with no star and no answer box.
    void init();

    std::shared_ptr<mc_ratebox> ratebox;
    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_star_rate> star_rate;
    std::shared_ptr<mc_boton> bot_close;

protected:
    void on_added_to_stage() override;
};

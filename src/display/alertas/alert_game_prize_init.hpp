#pragma once
// The daily prize's intro panel: how to play, and Play ("init_game_prizes"). No way back.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"

class alert_game_prize_init : public engine::node {
public:
    // Where the blue band stands on the daily prize's card, in both of its panels.
    static constexpr float band_y = 125;

    alert_game_prize_init() = default;
    void init() {}

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_image> band;
    std::shared_ptr<mc_image> txt_scratch8;
    std::shared_ptr<mc_boton> bot_play;

protected:
    void on_added_to_stage() override;
};

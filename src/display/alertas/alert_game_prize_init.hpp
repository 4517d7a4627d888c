#pragma once
// The daily prize's intro panel: how to play, and Play ("init_game_prizes"). No way back.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"

class alert_game_prize_init : public engine::node {
public:
    alert_game_prize_init() = default;
    void init() {}

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_image> txt_scratch8;
    std::shared_ptr<mc_boton> bot_play;

protected:
    void on_added_to_stage() override;
};

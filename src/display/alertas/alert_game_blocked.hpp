#pragma once
// The locked-level notice: "Locked!" and why, with a close button and nothing else.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"

class alert_game_blocked : public engine::node {
public:
    alert_game_blocked() = default;
    void init() {}

    std::shared_ptr<mc_boton> bot_close;
    std::shared_ptr<mc_texto_myriad_50> body;

protected:
    void on_added_to_stage() override;
};

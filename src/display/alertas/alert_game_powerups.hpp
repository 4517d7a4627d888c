#pragma once
// The power-up refill panel, opened when a power-up at count 0 is tapped: packs of five of each
// kind for coins. Opening it pauses the game without its pause panel; closing it, or a buy, hands
// back to the pause panel, from where play goes on.
#include <array>
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"

class alert_game_powerups : public engine::node {
public:
    void init();

    std::shared_ptr<mc_texto_soopa_90> txt_title;
    // Top to bottom: hint, slow-down, alphabet board.
    std::array<std::shared_ptr<mc_boton>, 3> bots_get;
    std::shared_ptr<mc_boton> bot_close;

protected:
    void on_added_to_stage() override;
};

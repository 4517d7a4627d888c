#pragma once
// The pause panel of a single-player level: the level's help text again, with the ways to leave,
// go on or start the level over.
#include <memory>

#include "display/alertas/alert_game_level_card.hpp"
#include "display/botones/mc_boton.hpp"

class alert_game_pause : public alert_game_level_card {
public:
    void init();

    std::shared_ptr<mc_boton> bot_menu, bot_play, bot_reset;

protected:
    void on_added_to_stage() override;
};

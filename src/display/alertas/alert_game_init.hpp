#pragma once
// The level intro: the level's number and help text before play starts, with the way back to
// the map and the play button; the replay button is shown dimmed, for the row's sake.
#include <memory>

#include "display/alertas/alert_game_level_card.hpp"
#include "display/botones/mc_boton.hpp"

class alert_game_init : public alert_game_level_card {
public:
    void init();

    std::shared_ptr<mc_boton> bot_menu, bot_play, bot_reset;

protected:
    void on_added_to_stage() override;
};

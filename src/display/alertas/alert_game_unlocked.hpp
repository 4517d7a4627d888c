#pragma once
// The unlock offer: "Locked!" with the price button of the timed mode or of one locked path, as
// `unlock_item_type` names it. Its buttons only send their ids; the coin manager does the buying.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"

class alert_game_unlocked : public engine::node {
public:
    alert_game_unlocked() = default;

    // Shows exactly one price button and its line for `unlock_item_type`.
    void init();

    std::shared_ptr<mc_boton> bot_close, bot_time, bot_path_2, bot_path_3, bot_path_4;
    std::shared_ptr<mc_texto_soopa_90> title;
    std::shared_ptr<mc_texto_myriad_50> body;

protected:
    void on_added_to_stage() override;
};

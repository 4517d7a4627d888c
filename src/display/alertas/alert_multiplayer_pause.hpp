#pragma once
// The pause panel of a challenge turn: the rules of the match being played, resume and resign,
// beside a delete button that is always dimmed and takes no touch.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"

class alert_multiplayer_pause : public engine::node {
public:
    void init();

    std::shared_ptr<mc_boton> bot_delete, bot_play, bot_resign;
    std::shared_ptr<mc_texto_soopa_90> txt_title;
    std::shared_ptr<mc_texto_myriad> txt_info;

protected:
    void on_added_to_stage() override;
};

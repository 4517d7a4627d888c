#pragma once
// The opponent choice of the duel: a random opponent, and either the social-network friends
// (logged in) or the social-network login (not logged in), never both.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"

class alert_multiplayer_sel_opponent : public engine::node {
public:
    void init();

    std::shared_ptr<mc_boton> bot_close, bot_random, bot_friends, bot_connect_facebook;
    std::shared_ptr<mc_texto_soopa_90> txt_title;
    std::shared_ptr<mc_texto_myriad> txt_info;

protected:
    void on_added_to_stage() override;

private:
    // After a login from the challenge side: the friends in place of the login, at once.
    void hide_bot_facebook();
};

#pragma once
// The friends screen: slides up over the challenge panels with the list of the player's
// social-network friends; a tapped friend starts a new match against them, and the invite button
// opens the network's invitation dialog. Closed by its close button or by a chosen friend.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "menus/menu_friends.hpp"
#include "screens/zamp_module.hpp"

class zamp_friends : public zamp_module {
public:
    static constexpr float slide_seconds = 0.6f;
    static constexpr std::uint32_t curtain_tint = 0x20B6CF;

    zamp_friends() : zamp_module("zamp_friends") {}
    void init() override;
    // Slides down and hides; on a hidden screen it slides again, unseen.
    void close_friends();

    std::shared_ptr<menu_friends> menu;
    std::shared_ptr<mc_boton> bot_close;

protected:
    void on_added_to_stage() override;

private:
    float screen_w_ = 0, screen_h_ = 0;
};

#pragma once
// The coins slot of the prize footer: the coins won in this game (`prize_coins_get`).
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"

class mc_item_prize_coins : public engine::node {
public:
    mc_item_prize_coins(float x, float y);

    void init();
    // Shows the new total with the coin sound.
    void set_prize();

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_texto_myriad_50> txt_coins;

protected:
    void on_added_to_stage() override;
};

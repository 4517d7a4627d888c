#pragma once
// The paths offer: the three path prices in a column, offered whatever the state of the paths.
#include <memory>

#include "display/botones/mc_boton.hpp"

class alert_game_shop_paths : public engine::node {
public:
    alert_game_shop_paths() = default;
    void init() {}

    std::shared_ptr<mc_boton> bot_close, bot_path_2, bot_path_3, bot_path_4;

protected:
    void on_added_to_stage() override;
};

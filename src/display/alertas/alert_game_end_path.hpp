#pragma once
// The end-of-path panel, shown over the map after the last level of a path: a banner, the
// swinging box that offers the other paths, and a close button back to the map.
#include <memory>

#include "display/alertas/mc_endbox.hpp"

class alert_game_end_path : public engine::node {
public:
    alert_game_end_path() = default;

    // Starts the box's swing.
    void init();

    std::shared_ptr<mc_endbox> endbox;
    std::shared_ptr<mc_boton> bot_close;

protected:
    void on_added_to_stage() override;
};

#pragma once
// Where the alert layer's panels stand: at the centre of the design stage.
#include "Main_ids.hpp"
#include "engine/display/node.hpp"
#include "events/GlobalObjects.hpp"

inline void place_at_screen_centre(engine::node& panel) {
    const auto& datos = GlobalObjects::datos;
    panel.set_position(static_cast<float>(datos.get_int(Main_keys::screenWidth)) / 2,
                       static_cast<float>(datos.get_int(Main_keys::screenHeight)) / 2);
}

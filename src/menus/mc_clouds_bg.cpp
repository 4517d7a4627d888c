/*
 * Gives a cloud a random size, speed and starting x, then shifts it left on each call to move.
 */
#include "menus/mc_clouds_bg.hpp"

#include "Main_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"

mc_clouds_bg::mc_clouds_bg(float, float y) {
    auto& rnd = engine::runtime::current().random();
    sw_ = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    clouds_bg = engine::make<mc_image>(0.0f, 0.0f, "clouds_bg", true);
    add_child(clouds_bg);
    set_touchable(false);
    speed = static_cast<float>(0.1 + rnd.next_double() * 0.2);
    set_scale(static_cast<float>(0.3 + rnd.next_double() * 1));
    set_position(static_cast<float>(rnd.next_double() * sw_), y);
}

void mc_clouds_bg::move() {
    set_x(x() - speed);
    // With a screen 800 wide, a cloud that passes -100 reappears at 900, beyond the right edge.
    if (x() < -100) set_x(sw_ + 100);
}

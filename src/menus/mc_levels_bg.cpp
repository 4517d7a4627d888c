#include "menus/mc_levels_bg.hpp"

#include <algorithm>

#include "Main_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "menus/menu_levels_path.hpp"

mc_levels_bg::mc_levels_bg() {
    const auto sw = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    const auto sh = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenHeight));
    set_touchable(false);
    // Below the gradient the day sky goes on, so that a stage taller than the devices' own still
    // shows sky when the list rests at its lowest.
    const float lowest_scroll = std::max(menu_levels_path::initial_scroll, menu_levels_path::scroll_in_start);
    const float day_height = std::max(0.0f, sh + lowest_scroll / 10 - sky_height) + 1;
    day = engine::make<engine::quad>(sw, day_height);
    day->set_color(day_colour);
    day->set_y(sky_height - 1);
    add_child(day);
    gradient = engine::make<engine::quad>(sw, sky_height);
    gradient->set_vertical_gradient(0x191D32, day_colour);
    add_child(gradient);
    stars_bg = engine::make<mc_image>(0.0f, 0.0f, "stars_bg", false);
    // The stars span any stage's width.
    const float stars_w = stars_bg->Imagen->frame_width();
    if (stars_w > 0 && sw > stars_w) stars_bg->set_scale(sw / stars_w);
    stars_bg->set_x(sw / 2 - stars_bg->width() / 2);
    add_child(stars_bg);
    for (int i = 0; i < 10; ++i) {
        auto c = engine::make<mc_clouds_bg>(0.0f, 1300.0f + 250.0f * static_cast<float>(i));
        c->set_alpha(0.4f);
        add_child(c);
        clouds.push_back(c);
    }
}

void mc_levels_bg::move_clouds() {
    for (auto& c : clouds) c->move();
}

#include "menus/mc_levels_bg.hpp"

#include "events/GlobalObjects.hpp"

mc_levels_bg::mc_levels_bg() {
    const auto sw = static_cast<float>(GlobalObjects::datos.get_int("screenWidth"));
    set_touchable(false);
    gradient = engine::make<engine::quad>(sw, sky_height);
    gradient->set_vertical_gradient(0x191D32, 0x4ED1E7);
    add_child(gradient);
    stars_bg = engine::make<mc_image>(0.0f, 0.0f, "stars_bg", false);
    stars_bg->set_x(sw / 2 - stars_bg->Imagen->frame_width() / 2);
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

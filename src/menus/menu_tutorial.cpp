/*
 * Lays four screen-wide pages along a sideways scroll panel: the constructor fixes the page and
 * content sizes, and entering the stage fills the pages.
 */
#include "menus/menu_tutorial.hpp"

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "events/GlobalObjects.hpp"

namespace {
float sw() {
    return static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth, 654));
}
float sh() {
    return static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenHeight, 1163));
}
}  // namespace

menu_tutorial::menu_tutorial() : engine::scroll_panel(sw(), sh()) {
    set_horizontal_scrolling(true);
    set_vertical_scrolling(false);
    set_elastic(true);
    set_page_size(sw(), 0);
    set_pixel_snapping(true);
    set_content_size(4 * sw(), sh());
}

void menu_tutorial::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    const float w = sw(), h = sh();
    // Every x is a page's middle, with the first picture shifted 10 to the left: on a width of 654
    // they are 317, 981, 1635 and 2289.
    content()->add_child(engine::make<mc_image>(w / 2 - 10, h / 2, "tuto_1", true));
    content()->add_child(engine::make<mc_image>(w / 2 + w, h / 2, "tuto_2", true));
    content()->add_child(engine::make<mc_image>(w / 2 + 2 * w, h / 2, "tuto_3", true));
    bot_play = engine::make<mc_boton>(w / 2 + 3 * w, h / 2, "tuto_bot_play", app_stage_wendrake_ids::open_home);
    content()->add_child(bot_play);
}

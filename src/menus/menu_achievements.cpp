#include "menus/menu_achievements.hpp"

menu_achievements::menu_achievements(float width, float height) : engine::scroll_panel(width, height) {
    set_horizontal_scrolling(false);
    set_vertical_scrolling(true);
    set_elastic(true);
    set_content_size(width, first_row_y + row_spacing * (listed - 1) + first_row_y);
}

void menu_achievements::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    // Built after the store has loaded: trophies earned in earlier runs are seen here, so they never pop.
    for (int i = 0; i < listed; ++i) {
        items[i] =
            engine::make<mc_item_achieve>(viewport_width() / 2, first_row_y + row_spacing * static_cast<float>(i));
        content()->add_child(items[i]);
        items[i]->init(i + 1);
    }
}

void menu_achievements::init() {
    for (int i = 0; i < listed; ++i) items[i]->init(i + 1);
}

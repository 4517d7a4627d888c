/*
 * Fills a horizontal strip with numbered path items and keeps them current: init runs once they
 * are built and again on a CHANGE_SCREEN event with the update id, and the owner can call it too.
 * On POS_HOLDER it writes to the shared bag whether the strip is scrolling.
 */
#include "menus/menu_paths.hpp"

#include "Main_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "menus/menu_paths_ids.hpp"

namespace {
constexpr int item_count = 8;
constexpr float item_step = 160;
}  // namespace

menu_paths::menu_paths()
    : engine::scroll_panel(static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth, 654)), 150.0f) {
    set_horizontal_scrolling(true);
    set_vertical_scrolling(false);
    set_elastic(true);
    // The strip's extent is the items' slots, not the pictures' outlines.
    set_content_size(item_step * item_count, 150.0f);
}

void menu_paths::on_added_to_stage() {
    engine::scroll_panel::on_added_to_stage();
    GlobalObjects::datos.set(menu_paths_keys::path_item_activo, false);
    for (int i = 1; i <= item_count; ++i) {
        // Each item is centred in its 160 px slot: 80, 240 and so on up to 1200, inside a content
        // width of 1280.
        auto item = engine::make<mc_item_paths>(80.0f + item_step * static_cast<float>(i - 1), 65.0f);
        items.push_back(item);
        content()->add_child(item);
    }
    init();
    events::listen(ProjectEvent::CHANGE_SCREEN, this, [](menu_paths& me, const ProjectEvent& e) {
        if (e.id_text() == menu_paths_ids::update_paths_buttons) me.init();
    });
    events::listen(ProjectEvent::POS_HOLDER, this, [](menu_paths& me, const ProjectEvent&) {
        GlobalObjects::datos.set(menu_paths_keys::scrolling_paths, me.is_scrolling());
    });
}

void menu_paths::init() {
    // Item numbers start at 1; before the strip is on stage the list is empty and nothing happens.
    for (std::size_t i = 0; i < items.size(); ++i) items[i]->init(static_cast<int>(i) + 1);
}

#pragma once
// The path selector: a sideways-scrolling strip of eight items, the four paths and four
// placeholders. It tells the items, through `scrolling_paths`, whether the finger drags the strip.
#include <memory>
#include <vector>

#include "engine/ui/scroll_panel.hpp"
#include "menus/mc_item_paths.hpp"

class menu_paths : public engine::scroll_panel {
public:
    menu_paths();

    // Re-initialises the eight items (also on "update_paths_buttons", after a path was bought).
    void init();

    std::vector<std::shared_ptr<mc_item_paths>> items;

protected:
    void on_added_to_stage() override;
};

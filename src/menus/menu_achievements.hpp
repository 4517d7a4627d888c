#pragma once
// The achievements list: a vertical scroll panel with elastic edges holding one row for each of
// achievements 1 to 19.
#include <array>
#include <memory>

#include "display/elements/mc_item_achieve.hpp"
#include "engine/ui/scroll_panel.hpp"

class menu_achievements : public engine::scroll_panel {
public:
    static constexpr int listed = 19;
    static constexpr float first_row_y = 100, row_spacing = 160;

    // As wide as the screen, from `top` down to the screen's bottom.
    menu_achievements(float width, float height);
    // Fills every row again.
    void init();

    std::array<std::shared_ptr<mc_item_achieve>, listed> items;

protected:
    void on_added_to_stage() override;
};

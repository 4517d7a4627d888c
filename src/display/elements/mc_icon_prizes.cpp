/*
 * Makes three pictures on entering the stage and lets `init` show the one the data bag names, so
 * `init` must come after stage entry.
 */
#include "display/elements/mc_icon_prizes.hpp"

#include <string>

#include "display/huds/hud_prize_ids.hpp"
#include "events/GlobalObjects.hpp"

mc_icon_prizes::mc_icon_prizes(float x, float y) {
    set_position(x, y);
    set_touchable(false);
}

void mc_icon_prizes::on_added_to_stage() {
    static constexpr const char* names[3] = {"icon_won_1", "icon_won_2", "icon_won_3"};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i] = engine::make<mc_image>(0.0f, 0.0f, names[i], true);
        add_child(icons[i]);
    }
}

void mc_icon_prizes::init() {
    const auto n = GlobalObjects::datos.get_int(hud_prize_keys::show_icon_prize, 1);
    // A missing entry counts as 1; a number outside 1 to 3 hides all three.
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->set_visible(static_cast<std::int64_t>(i + 1) == n);
}

/*
 * Builds a path's progress meter from a tinted track, a white bar and two end dots, and sizes the
 * bar from the word counts in the bag. The constructor assembles it at full length; set_progress
 * then recounts one path, leaves the width in the bag and stretches the bar. meter_path_colour
 * supplies a tint that a caller can hand to set_tint.
 */
#include "menus/mc_meter_path.hpp"

#include "engine/bag.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/level_tables_keys.hpp"
#include "menus/menu_paths_ids.hpp"

std::uint32_t meter_path_colour(int path) {
    switch (path) {
        case 1:
            return 0x4DA600;
        case 2:
            return 0x6B00C5;
        case 3:
            return 0xB8185C;
        case 4:
            return 0xC68115;
        default:
            return 0xFFFFFF;
    }
}

mc_meter_path::mc_meter_path() {
    meter_bg = engine::make<mc_image>(0.0f, 0.0f, "meter_bg", false);
    add_child(meter_bg);
    bar = engine::make<engine::quad>(bar_w_, 14.0f, 0xFFFFFF);
    bar->set_position(10.0f, 3.5f);
    add_child(bar);
    const float mid = meter_bg->Imagen->frame_height() / 2;
    dot_start = engine::make<mc_image>(11.0f, mid, "meter_dot", true);
    dot_end = engine::make<mc_image>(bar_w_ + 11.0f, mid, "meter_dot", true);
    add_child(dot_start);
    add_child(dot_end);
}

float mc_meter_path::track_width() const {
    return meter_bg->Imagen->frame_width();
}

void mc_meter_path::set_tint(std::uint32_t rgb) {
    meter_bg->Imagen->set_color(rgb);
}

// Ten completed levels give 10 * 2.2 = 22, so the bar becomes 22 px wide and the end dot moves to
// x = 33.
void mc_meter_path::set_progress(int p) {
    auto& datos = GlobalObjects::datos;
    const std::string key = engine::key(menu_paths_keys::path_, p, menu_paths_keys::_progres);
    double progres = 0;
    // Written before the count, so a path with no completed level stores 0 instead of keeping an
    // earlier width.
    datos.set(key, progres);
    for (int l = 1; l <= 50; ++l) {
        // Completed here means the level's best words reached its goal.
        if (datos.get_int(level_tables_keys::of(p, level_tables_keys::_words_, l)) >= level_state::goal(p, l)) {
            progres += 2.2;
            datos.set(key, progres);
        }
    }
    bar_w_ = static_cast<float>(progres);
    bar->set_size(bar_w_, 14.0f);
    dot_end->set_x(bar_w_ + 11.0f);
}

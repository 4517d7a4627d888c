/*
 * Makes eight pictures up front, all hidden, and shows the one at index n - 3 for a streak of n.
 */
#include "display/elements/mc_inrow.hpp"

#include <cmath>
#include <string>

#include "engine/runtime.hpp"

mc_inrow::mc_inrow(float x, float y) {
    set_position(x, y);
    set_touchable(false);
    for (std::size_t i = 0; i < banners.size(); ++i) {
        const std::string name = "inrow_" + std::to_string(i + 3);
        banners[i] = engine::make<mc_image>(0.0f, 0.0f, name, true);
        banners[i]->set_visible(false);
        add_child(banners[i]);
    }
}

void mc_inrow::set_row(int n) {
    for (auto& b : banners) b->set_visible(false);
    int m = n;
    // A draw of 0.5 gives floor(3.0) + 5 = 8; draws under 0.1 give 5, those from 0.9 up give 10.
    if (n >= 10) {
        // Halves round up, so 5 and 10 come half as often as 6 to 9.
        m = static_cast<int>(std::floor(5.0 * engine::runtime::current().random().next_double() + 0.5)) + 5;
    }
    // Below 3 there is no picture, so nothing is shown.
    if (m >= 3 && m <= 10) banners[static_cast<std::size_t>(m - 3)]->set_visible(true);
}

int mc_inrow::shown() const {
    for (std::size_t i = 0; i < banners.size(); ++i)
        if (banners[i]->visible()) return static_cast<int>(i) + 3;
    return 0;
}

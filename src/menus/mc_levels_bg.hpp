#pragma once
// The map's sky: a night-to-day gradient 2500 high with stars at the top and drifting clouds
// lower down; the map moves it at a tenth of the list's scroll.
#include <cstdint>
#include <memory>
#include <vector>

#include "display/mc_image.hpp"
#include "engine/display/image.hpp"
#include "menus/mc_clouds_bg.hpp"

class mc_levels_bg : public engine::node {
public:
    static constexpr float sky_height = 2500;
    static constexpr std::uint32_t day_colour = 0x4ED1E7;

    mc_levels_bg();
    // One frame: every cloud drifts.
    void move_clouds();

    std::shared_ptr<engine::quad> day, gradient;
    std::shared_ptr<mc_image> stars_bg;
    std::vector<std::shared_ptr<mc_clouds_bg>> clouds;
};

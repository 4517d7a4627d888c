#pragma once
// A path's progress meter: a tinted track with a white bar that grows 2.2 px per completed level
// of the path (110 px for all 50) and a dot at each end of the bar.
#include <cstdint>
#include <memory>

#include "display/mc_image.hpp"
#include "engine/display/image.hpp"

class mc_meter_path : public engine::node {
public:
    mc_meter_path();

    void init() {}
    // Recounts the completed levels of path p into `path_<p>_progres` and redraws the bar.
    void set_progress(int p);
    void set_tint(std::uint32_t rgb);

    // The track's own width, by which the item centres the meter.
    float track_width() const;
    float bar_width() const { return bar_w_; }

    std::shared_ptr<mc_image> meter_bg;
    std::shared_ptr<engine::quad> bar;
    std::shared_ptr<mc_image> dot_start, dot_end;

private:
    float bar_w_ = 110;
};

// The meter tint of path 1 to 4 (white for anything else).
std::uint32_t meter_path_colour(int path);

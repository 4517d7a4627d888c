#pragma once
// Resampling of CPU pixels: a picture scaled, keeping its aspect, to cover a box of another
// size, centred, with what overhangs cut off (a photo into a round frame).
#include "engine/display/pixmap.hpp"

namespace engine {

pixmap scaled_to_cover(const pixmap& src, int width, int height);

}  // namespace engine

#pragma once
// The words of the desktop's service boxes (alert boxes, the leaderboard), drawn in the game's own
// bitmap fonts: the packaged "myriad" size nearest to the one asked for, scaled to it.
#include "engine/services/service_overlay.hpp"

// A label maker for engine::service_overlay. Fonts are looked up when a box opens, so it can be
// handed over before the assets have loaded; with no font loaded the box shows without words.
engine::service_overlay::label_maker service_labels();

#pragma once
// The look of the desktop's service boxes (alert boxes, the leaderboard): the game's own card,
// title face and button, with words in the game's bitmap fonts (the packaged "myriad" size
// nearest to the one asked for, scaled to it).
#include <cstdint>

#include "engine/services/service_overlay.hpp"

// A label maker for engine::service_overlay. Fonts are looked up when a box opens, so it can be
// handed over before the assets have loaded; with no font loaded the box shows without words.
engine::service_overlay::label_maker service_labels();

// The game's look for the boxes. Pictures and fonts are looked up when a box opens; a box that
// opens before they have loaded shows the card and button without them.
engine::service_overlay::look service_look();

// The colours of the boxes' words, each readable on what it stands on.
inline constexpr std::uint32_t service_title_rgb = 0x1C8FA8;   // on the white card
inline constexpr std::uint32_t service_text_rgb = 0x4A5A63;    // on the white card
inline constexpr std::uint32_t service_button_rgb = 0xFFFFFF;  // on the teal button

#pragma once
// The panels that slide up over the screen that opened them (options, achievements, friends):
// their full-screen cover with its top band and title, the entrance from below with the close
// button's pop, and the exit.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/display/node.hpp"

namespace zamp_slide {

// The curtain over the whole screen (tinted when `tint` is given), the band across the top and
// the title centred on it at `title_y`.
void add_cover(engine::node& panel, float screen_w, float screen_h, const char* band, const char* title, float title_y,
               std::optional<std::uint32_t> tint = std::nullopt);

// Puts the panel just below the screen and slides it up; the close button, hidden meanwhile,
// pops in once the panel is up.
void slide_in(engine::node& panel, const std::shared_ptr<engine::node>& bot_close, float screen_h, float seconds);

// Hides the close button and slides the panel to `to_y`, where it is hidden.
void slide_out(engine::node& panel, const std::shared_ptr<engine::node>& bot_close, float to_y, float seconds);

}  // namespace zamp_slide

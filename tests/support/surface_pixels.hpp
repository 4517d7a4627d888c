#pragma once
// The colour of one pixel of a 32-bit software surface, without its alpha.
#include <SDL.h>

#include <cstdint>

namespace test_support {

inline std::uint32_t surface_rgb(const SDL_Surface* s, int x, int y) {
    return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xFFFFFF;
}

}  // namespace test_support

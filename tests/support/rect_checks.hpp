#pragma once
// How layout tests compare boxes measured from the built fonts and pictures.
#include <string>

#include "engine/display/geometry.hpp"

namespace test_support {

inline bool overlap(const engine::rect& a, const engine::rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool inside(const engine::rect& inner, const engine::rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A box as a failure message shows it, in whole design pixels.
inline std::string describe(const engine::rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
           std::to_string(static_cast<int>(r.width)) + " x " + std::to_string(static_cast<int>(r.height));
}

}  // namespace test_support

#pragma once
// Anything with named float properties can be tweened: display nodes, the music channel,
// a scroll position.
#include <string_view>

namespace engine {

class tweenable {
public:
    virtual ~tweenable() = default;
    // False when the object has no such property.
    virtual bool get_property(std::string_view name, float& out) const = 0;
    virtual bool set_property(std::string_view name, float v) = 0;
};

}  // namespace engine

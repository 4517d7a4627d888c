/*
 * Places a container and gives it one coloured quad as its child.
 */
#include "display/mc_rectangle.hpp"

mc_rectangle::mc_rectangle(float x, float y, float width, float height, std::uint32_t colour) {
    set_position(x, y);
    plane = engine::make<engine::quad>(width, height, colour);
    add_child(plane);
}

#pragma once
// A flat rectangle of one 24-bit colour whose top-left corner is the container's origin.
#include <cstdint>
#include <memory>

#include "engine/display/image.hpp"

class mc_rectangle : public engine::node {
public:
    mc_rectangle(float x, float y, float width, float height, std::uint32_t colour);

    std::shared_ptr<engine::quad> plane;
};

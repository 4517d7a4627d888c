#pragma once
// A star of a level button: the empty picture or the filled one; a new star is off.
#include <memory>

#include "display/mc_image.hpp"

class mc_star : public engine::node {
public:
    mc_star(float x, float y);
    void star_on();
    void star_off();
    bool is_on() const { return star_1->visible(); }

    std::shared_ptr<mc_image> star_0;
    std::shared_ptr<mc_image> star_1;
};

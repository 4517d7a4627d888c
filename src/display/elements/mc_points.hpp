#pragma once
// The "+N" pop-up of an accepted word's points: it swells over the answer row, rises a little
// and flies shrinking into the score at the right.
#include <memory>

#include "display/textos/mc_texto_myriad_200.hpp"

class mc_points : public engine::node {
public:
    mc_points();

    // Shows "+" and `word_points` and plays the pop-up; it hides itself at the end.
    void set_points();

    std::shared_ptr<mc_texto_myriad_200> txt_points;
};

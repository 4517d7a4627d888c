#pragma once
// The streak banner: one picture "inrow_<n>" for n words in a row, at most one shown.
#include <array>
#include <memory>

#include "display/mc_image.hpp"

class mc_inrow : public engine::node {
public:
    mc_inrow(float x, float y);

    // Shows the banner for n words in a row; from 10 on a random one of 5 to 10.
    void set_row(int n);
    // The number of the banner shown, 0 when none.
    int shown() const;

    std::array<std::shared_ptr<mc_image>, 8> banners;  // inrow_3 .. inrow_10
};

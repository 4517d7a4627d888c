#pragma once
// The prize icon of the prize result panel: coins (1), power-ups (2) or the day-7 reward (3),
// chosen by `show_icon_prize`.
#include <array>
#include <memory>

#include "display/mc_image.hpp"

class mc_icon_prizes : public engine::node {
public:
    mc_icon_prizes(float x, float y);
    void init();

    std::array<std::shared_ptr<mc_image>, 3> icons{};

protected:
    void on_added_to_stage() override;
};

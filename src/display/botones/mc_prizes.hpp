#pragma once
// The BONUS button of the level map ("open_prizes"). On the run's first map it first pops up
// large in the middle of the screen and flies to its corner; on every map it then pops in there.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"

class mc_prizes : public engine::node {
public:
    static constexpr float corner_x = 60, corner_y = 250;
    mc_prizes() = default;

    void init();
    bool first_shown() const { return first_shown_; }

    std::shared_ptr<mc_image> bot_bonus;
    std::shared_ptr<mc_boton> bot_bonus_2;

protected:
    void on_added_to_stage() override;

private:
    void button_step();
    bool first_shown_ = false;
};

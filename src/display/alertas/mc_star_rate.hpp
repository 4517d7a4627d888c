#pragma once
// The rating prompt's row of five stars: a tap on star n fills stars 1 to n, shows caption n and
// asks the answer box to drop down for n stars.
#include <array>
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"
#include "engine/display/node.hpp"

class mc_star_rate : public engine::node {
public:
    mc_star_rate(float x, float y);

    // Hides every filled star and caption.
    void stars_off();
    // Whether star n (1 to 5) is filled, and which caption shows (0 for none).
    bool star_on(int n) const;
    int caption_shown() const;

    std::array<std::shared_ptr<mc_boton>, 5> botones;
    std::array<std::shared_ptr<mc_image>, 5> stars;
    std::array<std::shared_ptr<mc_image>, 5> captions;

protected:
    void on_added_to_stage() override;

private:
    void choose(int n);
};

#pragma once
// The tutorial aid of the power-up bar: a bobbing pointer over a newly introduced button, and one
// explanation picture per kind, each shown at most once per run. Takes no touches.
//
// The pictures follow the order in which the first levels introduce the kinds: picture 1 explains
// the hint (kind 3), picture 2 the slow-down (kind 1), picture 3 the alphabet board (kind 2).
#include <array>
#include <memory>

#include "display/mc_image.hpp"

class mc_powerup_help : public engine::node {
public:
    mc_powerup_help(int x, int y);

    // Shows the aid with the pointer bobbing 45 px right of the slot at x.
    void init(int x);
    // Shows explanation picture n (1 to 3), unless it has been shown in this run; hides it 4 s later.
    void show_help(int n);
    // Hides the pictures and the aid and stops the pointer.
    void help_off();

    bool shown(int n) const { return n >= 1 && n <= 3 && shown_[static_cast<std::size_t>(n - 1)]; }

    std::shared_ptr<mc_image> pointer;
    std::array<std::shared_ptr<mc_image>, 3> pictures;

protected:
    void on_added_to_stage() override;

private:
    void bob_up();
    void bob_down();
    void stop_pointer();
    void hide_all();

    std::array<bool, 3> shown_{};
};

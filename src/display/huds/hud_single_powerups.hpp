#pragma once
// The power-up bar of the single-player level: three buttons at the foot of the screen with their
// count badges, the rules of the counts (spend, refill, save), the tutorial gating of the first
// levels of path 1 and its aid. The level HUD makes one and drives it through `reset`, `init` and
// `help_off`; the effects of a spend belong to the level screen.
#include <memory>

#include "display/elements/mc_powerup_help.hpp"
#include "display/huds/hud_bots_powerups.hpp"
#include "display/huds/powerup_bar.hpp"

class hud_single_powerups : public powerup_bar {
public:
    hud_single_powerups() = default;

    // Slots stowed below the screen, aid hidden: at every level set-up.
    void reset() override;
    // Slots slide in for play, counts shown and saved, the first levels of path 1 gated.
    void init() override;
    // The aid goes at once: at the level end.
    void help_off() override;

    // Spends one use of kind n (1 to 3), or asks for the refill panel when none is left.
    void check_powerup(int n);

    // The slot that shows a kind (1 slow-down, 2 alphabet board, 3 hint).
    std::shared_ptr<hud_bots_powerups> slot(int kind) const;

    std::shared_ptr<hud_bots_powerups> bot_hint, bot_time, bot_board;
    std::shared_ptr<mc_powerup_help> help;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const class ProjectEvent& e);
    void add_uses(int kind, std::int64_t count);
    void show_counts();
    void set_slot(hud_bots_powerups& s, bool on);
    void gate_tutorial();

    float play_y_ = 0, stowed_y_ = 0;
};

#pragma once
// One power-up button with its count badge. Each instance holds the buttons of all three kinds and
// shows the one chosen by `set_bot`; every instance hears the enable and disable commands of every
// kind, whichever board it belongs to.
//
// Two layers decide whether a button can be tapped: the whole slot (tappable, opacity, badge),
// switched by the bar that owns it, and the kind (the button of kind N inside every slot), switched
// by "active_powerup_N" and "desactive_powerup_N". Their opacities multiply.
#include <array>
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_25.hpp"

class hud_bots_powerups : public engine::node {
public:
    hud_bots_powerups(int x, int y);

    // Kinds: 1 slow-down, 2 alphabet board, 3 hint.
    void set_bot(int n);
    // The badge shows `powerup_<n>`.
    void set_count(int n);
    void active_dot();
    void deactive_dot();

    // The button of a kind, 1 to 3 (null before the slot joins the stage).
    std::shared_ptr<mc_boton> button(int kind) const;
    int kind() const { return kind_; }

    std::shared_ptr<mc_boton> bot_time, bot_board, bot_hint;
    std::shared_ptr<mc_image> power_count;
    std::shared_ptr<mc_texto_myriad_25> txt_count;

    // The opacity of a greyed-out button or slot.
    static constexpr float dimmed = 0.5f;

protected:
    void on_added_to_stage() override;

private:
    void set_kind_enabled(int kind, bool on);

    int kind_ = 0;
    int count_kind_ = 0;
    bool dot_ = true;
};

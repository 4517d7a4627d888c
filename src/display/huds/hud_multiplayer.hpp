#pragma once
// The heads-up display of the challenge board: bars, both players' word counts, the turn's timer
// bar, the pause button, the answer rings, the power-up bar and the feedback layer. Its timer bar
// decides when the turn ends: a tween, so that a pause holds it.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/huds/hud_alert.hpp"
#include "display/huds/hud_aros.hpp"
#include "display/huds/hud_multiplayer_powerups.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "engine/tween/tween_engine.hpp"

class hud_multiplayer : public engine::node {
public:
    // At every set-up: score labels, feedback hidden, multiplier badge hidden, timer bar parked,
    // power-up bar stowed.
    void init();
    // The rings take their places and are emptied.
    void set_aros_resp();
    // At the turn start: the power-up bar slides in and the timer bar starts its run.
    void init_time();
    // After every accepted word: the own label shows the new count and pops.
    void set_points();
    // At the turn end: the timer bar's run, if any is left, ends without its end.
    void stop_time();

    static constexpr float band_height = 196;
    static constexpr std::uint32_t band_colour = 3223857;

    std::shared_ptr<mc_image> top_bar;
    std::shared_ptr<mc_image> footer_bar;
    std::shared_ptr<mc_texto_myriad_40> txt_local;
    std::shared_ptr<mc_texto_myriad_40> txt_oponent;
    std::shared_ptr<mc_rectangle> franja_timer;
    std::shared_ptr<hud_aros> Aros_resp;
    // Picked letters on their way to the rings, drawn above the top bar (carry_into_flight_layer).
    std::shared_ptr<engine::node> flights;
    std::shared_ptr<hud_multiplayer_powerups> powerups;
    std::shared_ptr<mc_boton> bot_pausa;
    std::shared_ptr<hud_alert> Alert;

protected:
    void on_added_to_stage() override;

private:
    void time_up();

    engine::tween_engine::id timer_ = 0;
};

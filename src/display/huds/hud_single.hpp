#pragma once
// The heads-up display of the single-player level: bars, level, goal and score labels, the time
// band of the timed mode, the pause button, and the places of the answer rings, the points
// pop-up, the bonus banners, the power-up bar and the feedback layer. It runs the timed mode's
// clock, adds the same-colour bonus and starts the level-end chain.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/elements/mc_hidden.hpp"
#include "display/elements/mc_points.hpp"
#include "display/huds/hud_alert.hpp"
#include "display/huds/hud_aros.hpp"
#include "display/huds/powerup_bar.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"

class hud_single : public engine::node {
public:
    // The bar is placed among the children when the display first joins the stage; none given
    // takes a stand-in that does nothing.
    explicit hud_single(std::shared_ptr<powerup_bar> bar = nullptr);

    // At every level set-up: texts, feedback hidden, power-up bar parked, band parked.
    void init();
    // After `init`: the rings laid out for the level's first word.
    void set_aros_resp();
    // At the start of play: the power-up bar slides in; in the timed mode the band starts.
    void init_time();
    // After every accepted word, once the feedback layer has scored it.
    void set_points();
    // At the level end: the band stops and 1 s later the rating prompt or the achievements check.
    void game_over();

    // The height of the time band and of the top bar it covers.
    static constexpr float band_height = 196;

    std::shared_ptr<mc_image> top_bar;
    std::shared_ptr<mc_image> footer_bar;
    std::shared_ptr<mc_texto_myriad_40> txt_level;
    std::shared_ptr<mc_texto_myriad_40> txt_goal;
    std::shared_ptr<mc_texto_myriad_40> txt_points;
    std::shared_ptr<mc_rectangle> franja_timer;
    std::shared_ptr<hud_aros> Aros_resp;
    // Picked letters on their way to the rings, drawn above the top bar (carry_into_flight_layer).
    std::shared_ptr<engine::node> flights;
    std::shared_ptr<mc_points> Points;
    std::shared_ptr<mc_hidden> Hidden;
    std::shared_ptr<powerup_bar> powerups;
    std::shared_ptr<mc_boton> bot_pausa;
    std::shared_ptr<hud_alert> Alert;

protected:
    void on_added_to_stage() override;

private:
    void time_up();
    void show_texts();
    // The three labels at one size that keeps them apart on the stage's width.
    void fit_labels();
    std::int64_t goal() const;
};

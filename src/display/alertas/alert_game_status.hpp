#pragma once
// The level result panel of the alert layer: the last step of every single-player level. It
// decides win or loss, shows the stars, score, best score and coins, credits the coins, keeps the
// level's best results, moves the path position on and has the progress saved.
#include <array>
#include <memory>
#include <string_view>

#include "display/botones/mc_boton.hpp"
#include "display/efectos/mc_effect_coins.hpp"
#include "display/elements/mc_win_coins.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "display/textos/mc_texto_soopa_90.hpp"
#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class alert_game_status : public engine::node {
public:
    static constexpr float star_spacing = 118;
    static constexpr float button_spacing = 180;
    static constexpr float dimmed_alpha = 0.4f;

    alert_game_status();
    void init();

    // The running value of the coin count-up (tweenable as "coins_win"; every store drops the
    // fraction) and the coins credited for this level end.
    int coins_win = 0;
    int coins_earn = 0;

    bool get_property(std::string_view name, float& out) const override;
    bool set_property(std::string_view name, float v) override;

    std::shared_ptr<mc_texto_soopa_90> txt_title;
    std::array<std::shared_ptr<mc_image>, 3> stars_won;
    std::array<std::shared_ptr<mc_effect_coins>, 3> effects;
    std::shared_ptr<engine::node> row_score, row_best;
    std::shared_ptr<mc_texto_myriad_90> txt_score_1, txt_score_2;
    std::shared_ptr<mc_texto_myriad_50> txt_best_1, txt_best_2;
    std::shared_ptr<mc_win_coins> win_coins;
    std::shared_ptr<mc_boton> bot_menu, bot_next, bot_reset;

protected:
    void on_added_to_stage() override;

private:
    void on_command(const ProjectEvent& e);
    void enable_buttons(bool menu, bool next, bool reset);
    void show_coins();
    void grow_star(int index, float at);
};

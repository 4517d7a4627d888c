#pragma once
// The level map: one of the four paths as a scrolling list of level buttons over a parallax sky,
// the social button, and a bottom bar with the coins, the path's total score, home and
// achievements. The navigator shows it on "open_levels".
//
// Pieces that other parts of the game bring (each has its slot below, in drawing order):
//  - the top bar with the path selector (`mc_levels_top_bar`) at slot 5; it sends
//    "open_level_path", which is handled here;
//  - the word-of-the-day splash (`mc_wordday`), slot 6: hidden on every `init`, never started;
//  - the daily prize's BONUS button (`mc_prizes`), slot 8: started by every `init`.
#include <array>
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/botones/mc_facebook_levels.hpp"
#include "display/botones/mc_prizes.hpp"
#include "display/elements/mc_lives_coins.hpp"
#include "display/elements/mc_wordday.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "engine/runtime.hpp"
#include "menus/mc_levels_bg.hpp"
#include "menus/mc_levels_top_bar.hpp"
#include "menus/menu_levels_path.hpp"
#include "screens/zamp_module.hpp"

class ProjectEvent;

class zamp_levels : public zamp_module {
public:
    zamp_levels() : zamp_module("zamp_levels") {}
    ~zamp_levels() override;

    void init() override;
    void open_path(int p, int mode);

    // The scroller of path 1 to 4.
    const std::shared_ptr<menu_levels_path>& scroller(int path) const {
        return scrollers_[static_cast<std::size_t>(path - 1)];
    }

    std::shared_ptr<mc_levels_bg> bg;
    std::shared_ptr<mc_rectangle> light_strip;
    std::shared_ptr<mc_rectangle> bottom_bar;
    std::shared_ptr<mc_lives_coins> lives_coins;
    std::shared_ptr<mc_levels_top_bar> top_bar;  // slot 5: the top bar and path selector
    std::shared_ptr<mc_wordday> wordday;         // slot 6: the word-of-the-day splash
    std::shared_ptr<mc_facebook_levels> facebook_levels;
    std::shared_ptr<mc_prizes> prizes;  // slot 8: the BONUS button
    std::shared_ptr<mc_image> txt_score;
    std::shared_ptr<mc_image> score_bg;
    std::shared_ptr<mc_texto_myriad_50> txt_total;
    std::shared_ptr<mc_boton> bot_achivl;
    std::shared_ptr<mc_boton> bot_menu;

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void on_frame();
    void trophy();
    void trophy_cycle();
    void init_top_bar();
    void init_prizes();

    float sw_ = 0, sh_ = 0;
    std::array<std::shared_ptr<menu_levels_path>, 4> scrollers_{};
    engine::runtime::frame_listener_id frame_ = 0;
    engine::tween_engine::id trophy_wait_ = 0;
};

#pragma once
// One level of a path on the level map: locked, open, completed and current, its best words and
// score and up to three stars; a tap opens the level or the locked-level notice. Also the flash
// and burst of the map's advance animation, and the current-level marker.
#include <array>
#include <memory>

#include "display/botones/mc_boton_level_ids.hpp"
#include "display/efectos/mc_effect_explota_bot_level.hpp"
#include "display/elements/mc_star.hpp"
#include "display/elements/row_tap.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "menus/menu_levels_path_ids.hpp"

class mc_boton_level : public engine::node {
public:
    mc_boton_level(float x, float y);

    void set_item(int level);
    void init(int level, int path);
    void set_anim_color();
    void set_current_next_level();

    int id = 0;
    int path = 1;
    int dir = 1;  // 1: right-hand column, 2: left-hand column

    bool is_open() const { return open_; }
    bool is_turning() const { return turning_; }
    bool pays_coins() const { return coins_; }
    bool marker_shown() const { return bot_icon_play && bot_icon_play->visible(); }

    std::shared_ptr<mc_image> levelbot_bg;
    std::shared_ptr<mc_image> levelbot_over;
    std::shared_ptr<mc_image> levelbot_2_bg;
    std::shared_ptr<mc_image> single_globs;
    std::shared_ptr<mc_image> single_globs_2;
    std::shared_ptr<mc_image> bot_icon_play;
    std::array<std::shared_ptr<mc_star>, 3> stars;
    std::shared_ptr<mc_texto_myriad_90> txt_level;
    std::shared_ptr<mc_texto_myriad_30> txt_best;
    std::shared_ptr<mc_texto_myriad_30> txt_points;
    std::shared_ptr<mc_effect_explota_bot_level> explota;

protected:
    void on_added_to_stage() override;

private:
    void build();
    void turn_ring();
    void on_touch(engine::touch_event& e);
    void open_game();

    bool open_ = false, turning_ = false, coins_ = true;
    // Only a scroll of the map turns a press into no tap, however far the finger goes.
    row_tap tap_{mc_boton_level_keys::scrolling, menu_levels_path_ids::posy, row_tap::any_distance};
};

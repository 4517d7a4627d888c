#pragma once
// The vertical list of the 50 level buttons of one path: level 50 at the top, level 1 at the
// bottom. It finds and centres the current level, plays the advance animation after the current
// level was won, and places the signed-in player's and the friends' pictures.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/botones/mc_boton_level.hpp"
#include "display/elements/mc_player_levels.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/value.hpp"

class menu_levels_path : public engine::scroll_panel {
public:
    static constexpr int levels = 50;
    static constexpr float initial_scroll = 14156;
    static constexpr float scroll_in_start = 15000;

    explicit menu_levels_path(int path);

    void init(int mode);
    void level_off();
    bool shown() const { return visible(); }
    int path() const { return path_; }

    // Button of level 1 to 50.
    const std::shared_ptr<mc_boton_level>& button(int level) const { return buttons_[static_cast<std::size_t>(level)]; }
    static float button_x(int level, float screen_width);
    static float button_y(int level) { return 350.0f + 300.0f * static_cast<float>(levels - level); }

    std::shared_ptr<mc_image> footer_menu;
    // The colour of the hills' lowest band, filling the stage below them.
    static constexpr std::uint32_t ground_colour = 0x47A92B;
    std::shared_ptr<mc_rectangle> ground;
    std::shared_ptr<mc_image> bot_icon_play;  // the moving marker of the advance
    std::shared_ptr<mc_player_levels> player_levels;
    std::vector<std::shared_ptr<mc_player_levels>> friends;

protected:
    void on_added_to_stage() override;

private:
    void build();
    void advance(int c);
    void set_friends_progress(const engine::value& progress);
    void check_pos_friend();
    void stop_scroll_tweens();

    int path_;
    float sw_ = 0, sh_ = 0;
    std::array<std::shared_ptr<mc_boton_level>, levels + 1> buttons_{};
    engine::value friends_progress_;  // absent until a list arrives
};

class menu_levels_path_1 : public menu_levels_path {
public:
    menu_levels_path_1() : menu_levels_path(1) {}
};
class menu_levels_path_2 : public menu_levels_path {
public:
    menu_levels_path_2() : menu_levels_path(2) {}
};
class menu_levels_path_3 : public menu_levels_path {
public:
    menu_levels_path_3() : menu_levels_path(3) {}
};
class menu_levels_path_4 : public menu_levels_path {
public:
    menu_levels_path_4() : menu_levels_path(4) {}
};

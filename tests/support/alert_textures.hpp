#pragma once
// The alert layer's pictures with sizes, so that its panels and buttons can be hit-tested in
// tests that run without a renderer.
#include "engine/assets/asset_store.hpp"

namespace test_support {

inline void add_alert_textures(engine::asset_store& store) {
    struct size {
        const char* name;
        int w, h;
    };
    static const size sizes[] = {
        {"prompts_bg", 600, 660}, {"prompt_line", 500, 4},  {"prompt_underline", 360, 12}, {"bot_menu_2", 112, 112},
        {"bot_play", 136, 136},   {"bot_reset", 112, 112},  {"bot_close", 80, 80},         {"bot_get_power_1", 200, 92},
        {"txt_5", 90, 64},        {"icon_power_1", 96, 96}, {"icon_power_2", 96, 96},      {"icon_power_3", 96, 96},
    };
    for (const auto& s : sizes) {
        auto t = std::make_shared<engine::texture>();
        t->name = s.name;
        t->width = s.w;
        t->height = s.h;
        store.add_texture(s.name, t);
    }
}

}  // namespace test_support

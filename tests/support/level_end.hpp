#pragma once
// What the level-end tests share: the harness with the panels' pictures known by size, the
// packaged particle settings, and a stand-in for the alert layer's openings, which only calls
// the panel's `init` for the id that opens it and logs the openings in order.
#include <memory>
#include <string>
#include <vector>

#include "Root_app.hpp"
#include "display/keyboard/word_files.hpp"
#include "engine/bag.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace test_support {

struct level_end_assets {
    level_end_assets() : previous_root(word_files::root()) {
        auto store = install_fake_assets();
        auto tex = [&](const char* name, int w, int h) {
            auto t = std::make_shared<engine::texture>();
            t->name = name;
            t->width = w;
            t->height = h;
            store->add_texture(name, t);
        };
        for (auto [name, w, h] : std::vector<std::tuple<const char*, int, int>>{
                 {"prompts_bg", 620, 760},      {"prompt_underline", 420, 8}, {"prompt_line", 520, 4},
                 {"prompts_star_0", 110, 110},  {"prompts_star_1", 110, 110}, {"prompt_icon_coin", 56, 56},
                 {"bot_menu_2", 124, 128},      {"bot_next", 124, 128},       {"bot_reset", 124, 128},
                 {"bot_close", 80, 84},         {"particle_coin", 32, 32},    {"rate_1", 600, 460},
                 {"rate_2a", 560, 230},         {"rate_2b", 560, 230},        {"rate_hinge", 60, 60},
                 {"rate_star_0", 90, 90},       {"rate_star_1", 90, 90},      {"rate_bot_yes", 160, 84},
                 {"rate_bot_no", 140, 84},      {"rate_bot_may", 170, 84},    {"rate_bot_message", 300, 84},
                 {"icon_win_achieve", 100, 100}, {"icon_win_achieve_2", 260, 260}, {"fin_alert_bg", 64, 64},
                 {"txt_achiv_bg", 720, 300},    {"txt_achievements", 560, 90}, {"achiv_item_bg", 640, 140}})
            tex(name, w, h);
        for (int i = 1; i <= 5; ++i) tex(engine::key("rate_txt_", i).c_str(), 420, 60);
        word_files::set_root(std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets");
    }
    ~level_end_assets() {
        word_files::set_root(previous_root);
        Root_app::set_assets(nullptr);
    }
    std::filesystem::path previous_root;
};

}  // namespace test_support

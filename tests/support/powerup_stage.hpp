#pragma once
// A headless stage for the power-up bar and the alphabet tiles: the design size, the built pictures
// at their real sizes, the letter and colour tables, and a recorder of the bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/runtime.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace test_support {

struct powerup_stage : ::testing::Test {
    static constexpr int W = 720, H = 1280;
    harness h{W, H};
    recorder bus{{"ProjectEvent.SOUNDS_ACTIONS", "ProjectEvent.CHANGE_SCREEN", "ProjectEvent.SELECT_FICHA",
                  "ProjectEvent.FLURRY", "ProjectEvent.SHARED_EVENT", "ProjectEvent.EXPLODE_FICHA"}};

    powerup_stage() {
        install_built_textures();
        auto& d = h.datos();
        manager_vars::write_entries(d);
        d.set(Main_keys::screenWidth, W);
        d.set(Main_keys::screenHeight, H);
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        for (int k = 1; k <= 3; ++k) d.set(engine::key(hud_single_powerups_keys::powerup_, k), 6);
        d.set(manager_levels_keys::current_path, 2);
        d.set(manager_levels_keys::current_level, 1);
    }
    ~powerup_stage() override { engine::runtime::set_assets(nullptr); }

    // What was heard since the last clear, as "CHANNEL:id", with an analytics name after a colon.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bus.events.size(); ++i) {
            std::string s = bus.log[i];
            if (auto u = bus.events[i].param(mc_flurry_fields::user_info); u.is_text()) s += ":" + u.as_text();
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace test_support

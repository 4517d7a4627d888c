#pragma once
// A headless stage for the power-up bar and the alphabet tiles: the design size, the built pictures
// at their real sizes, the letter and colour tables, and a recorder of the bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"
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
        d.set("screenWidth", W);
        d.set("screenHeight", H);
        d.set("board_type_game", "SINGLE");
        for (int k = 1; k <= 3; ++k) d.set(engine::key("powerup_", k), 6);
        d.set("current_path", 2);
        d.set("current_level", 1);
    }
    ~powerup_stage() override { engine::runtime::set_assets(nullptr); }

    // What was heard since the last clear, as "CHANNEL:id", with an analytics name after a colon.
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bus.events.size(); ++i) {
            std::string s = bus.log[i];
            if (auto u = bus.events[i].param("user_info"); u.is_text()) s += ":" + u.as_text();
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace test_support

/*
 * Sets up a known starting state for each HUD test: fake textures, bag values and a recorder on
 * four bus channels. A test derives from the fixture, steps or taps through its harness, then
 * compares what `heard` returns. Bag and bus are global, so the harness empties both before and
 * after each test, and the asset store is dropped at the end.
 */
#pragma once
// A headless stage for the game HUD's pieces: the design size, the widgets' fake assets plus the
// HUD's pictures, the packaged particle settings, the ball colours and a recorder of the bus.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "engine/runtime.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace test_support {

inline const std::vector<std::string>& hud_texture_names() {
    static const std::vector<std::string> names = {"aro_resp2",  "icon_delete",   "inrow_3",       "inrow_4",
                                                   "inrow_5",    "inrow_6",       "inrow_7",       "inrow_8",
                                                   "inrow_9",    "inrow_10",      "multiplier_bg", "multiplier_aro",
                                                   "box_alert",  "txt_hiden_1_a", "txt_hiden_1_b", "top_bar",
                                                   "footer_bar", "bot_pausa",     "particle_star", "particle_puff"};
    return names;
}

struct hud_stage : ::testing::Test {
    static constexpr int W = 720, H = 1280;
    // Stays the first member: its constructor resets the bus, which would drop the recorder's
    // listeners if it ran after them. Being destroyed last, it also clears the listeners that hold
    // the recorder's address.
    harness h{W, H};
    source_word_lists lists;
    recorder bus{{"ProjectEvent.SOUNDS_ACTIONS", "ProjectEvent.CHANGE_SCREEN", "ProjectEvent.SELECT_FICHA",
                  "ProjectEvent.FLURRY"}};

    hud_stage() {
        auto store = install_fake_assets();
        for (const auto& n : hud_texture_names()) {
            auto t = std::make_shared<engine::texture>();
            t->name = n;
            // Gives 64 x 196 for top_bar, 100 x 140 for footer_bar and 100 x 100 for the rest.
            t->width = n == "top_bar" ? 64 : 100;
            t->height = n == "top_bar" ? 196 : (n == "footer_bar" ? 140 : 100);
            store->add_texture(n, t);
        }
        auto& d = h.datos();
        d.set(Main_keys::screenWidth, W);
        d.set(Main_keys::screenHeight, H);
        d.set(manager_vars_keys::general_colors, engine::value::make_list({0x3598DC, 0x2FCC71, 0xE84C3D, 0xF1C40F,
                                                                           0x9C59B8, 0x34495E, 0xE77E23, 0x808B8D}));
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        d.set(hud_alert_keys::rowns, 0);
        d.set(hud_alert_keys::multiplier, 1);
        d.set(manager_levels_keys::level_score, 0);
        d.set(manager_levels_keys::word_points, 0);
    }
    ~hud_stage() override { engine::runtime::set_assets(nullptr); }

    // The events heard since the last clear, as "CHANNEL:id", sounds named by their `sound`.
    std::vector<std::string> heard() const {
        // The recorder pushes to `events` and `log` together and clears them together, so one
        // index serves both.
        std::vector<std::string> out;
        for (std::size_t i = 0; i < bus.events.size(); ++i) {
            std::string s = bus.log[i];
            if (auto snd = bus.events[i].param(manager_sound_fields::sound); snd.is_text()) s += ":" + snd.as_text();
            out.push_back(s);
        }
        return out;
    }
    // Matches whole entries: an event carrying a text sound counts only when `entry` ends with ":"
    // and that sound.
    int count_heard(const std::string& entry) const {
        int n = 0;
        for (auto& e : heard()) n += e == entry;
        return n;
    }
};

}  // namespace test_support

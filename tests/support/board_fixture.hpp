#pragma once
// A single-player board on the headless harness: the constant and level tables, a 720 x 1280
// design stage, the fake assets, one `mc_world` on the stage and the launch beside it, with the
// board's `loop` run once per frame as the level screen runs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "display/elements/mc_world.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_game_single_launch.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace test_support {

class board_fixture : public ::testing::Test {
protected:
    static constexpr int W = 720, H = 1280;

    board_fixture() : h(W, H) {
        install_fake_assets();
        auto& d = h.datos();
        manager_vars::write_entries(d);
        d.set(Main_keys::screenWidth, W);
        d.set(Main_keys::screenHeight, H);
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        d.set(manager_levels_keys::current_level, 1);
        d.set(manager_levels_keys::rotate_mode, false);
        d.set(manager_levels_keys::pause, false);
        d.set(manager_levels_keys::verificando, false);
        d.set(zamp_game_single_keys::power_board_active, false);
        d.set(manager_levels_keys::letters_added, 0);
        d.set(manager_levels_keys::num_letters, 5);
        d.set(manager_levels_keys::word_points, 0);
        d.set(manager_levels_keys::total_letters, engine::value::make_list());
        screen = engine::make<engine::node>();
        h.stage().add_child(screen);
        board = engine::make<mc_world>();
        screen->add_child(board);
        launch = std::make_unique<zamp_game_single_launch>(board, screen);
        launch->listen();
        h.rt.add_frame_listener([this](float) {
            if (looping) board->loop();
        });
    }

    // A level of this mechanic and word, set up as the level definitions and the screen do.
    void level(const std::string& mechanic, const std::string& word = "WORDS", int balls = 10) {
        auto& d = h.datos();
        d.set(manager_levels_keys::mechanics, mechanic);
        engine::list letters, row;
        for (char c : word) letters.emplace_back(std::string(1, c)), row.emplace_back("");
        d.set(manager_levels_keys::anagram_letters, engine::value(letters));
        d.set(manager_levels_keys::word_letters, engine::value(row));
        d.set(manager_levels_keys::num_letters, static_cast<int>(word.size()));
        d.set(manager_levels_keys::level_letters, balls);
        d.set(manager_levels_keys::set_letters_board, 0);
        d.set(manager_levels_keys::porcent_miss, 0);
        d.set(manager_levels_keys::letters_added, 0);
        d.set(manager_levels_keys::jugando, false);
        board->init();
        launch->restart_ids();
    }

    // Every ball of the board's list that still has a body in the space.
    std::vector<mc_world_ficha> live_bodies() const {
        std::vector<mc_world_ficha> out;
        for (auto& f : board->ficha)
            if (f.body && f.body->in_space()) out.push_back(f);
        return out;
    }

    harness h;
    std::shared_ptr<engine::node> screen;
    std::shared_ptr<mc_world> board;
    std::unique_ptr<zamp_game_single_launch> launch;
    bool looping = true;
};

}  // namespace test_support

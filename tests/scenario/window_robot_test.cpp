// The robot of a game window, which waits for the challenge turns the player opens: it presses a
// start panel's play button through hit-testing, and never starts a turn where the panel offers
// none (an ended match opened from the list shows its result, with rematch and delete).
#include <gtest/gtest.h>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "support/game_harness.hpp"

namespace {

using test_support::game_harness;

class window_robot : public ::testing::Test {
protected:
    window_robot() : board(find_module<zamp_game_multiplayer>(*g.app)) {
        robot_player::options opts;
        opts.wait_for_play_button = true;
        robot = std::make_unique<robot_player>(g.rt, board, g.alerts, opts);
    }
    ~window_robot() override { robot.reset(); }

    // A match of "me" and "bo" as the match manager leaves it before the board opens.
    void open_match(bool ended) {
        auto& d = g.datos();
        d.set(mc_app42_keys::localPlayer_id, "me");
        d.set(match_keys::isNewMatch, !ended);
        d.set(match_keys::isMatchEnded, ended);
        d.set(match_keys::challenge_time, 60);
        d.set(match_keys::challenge_letters, 3);
        d.set(match_keys::match_config, engine::value::make_list({60, 3}));
        d.set(match_keys::match_id, ended ? "m1" : "");
        d.set(match_keys::id, ended ? engine::value("m1") : engine::value());
        d.set(match_keys::Turno, ended ? "" : "me");
        d.set(match_keys::Ganador, ended ? "me" : "");
        d.set(match_keys::Rendido, "");
        d.set(match_keys::Esperando, "false");
        d.set(match_keys::player_1_id, "me");
        d.set(match_keys::player_1_alias, "Me");
        d.set(match_keys::player_1_words, ended ? 5 : 0);
        d.set(match_keys::player_2_id, "bo");
        d.set(match_keys::player_2_alias, "Bo");
        d.set(match_keys::player_2_words, ended ? 3 : 0);
        d.set(manager_levels_keys::board_type_game, "MULTIPLAYER");
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            robot->before_frame();
            g.frame();
        }
    }

    game_harness g;
    std::shared_ptr<zamp_game_multiplayer> board;
    std::unique_ptr<robot_player> robot;
};

TEST_F(window_robot, WaitsOnAnEndedMatchAndPlaysTheTurnOpenedAfterIt) {
    open_match(true);
    run(240);
    EXPECT_FALSE(board->turn_started());
    EXPECT_EQ(robot->taps(), 0);
    // The rematch (a new match) opens its start panel with the play button.
    open_match(false);
    run(240);
    EXPECT_TRUE(board->turn_started());
    EXPECT_GE(robot->taps(), 1);
    EXPECT_FALSE(robot->finished());
}

TEST_F(window_robot, LeavesALevelsIntroToThePlayer) {
    play_level(1, 1, "relax");
    run(240);
    EXPECT_EQ(robot->taps(), 0);
    EXPECT_FALSE(test_support::written(g.datos(), manager_levels_keys::jugando).as_bool());
}

}  // namespace

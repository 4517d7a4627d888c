// Whole single-player levels played headless through the real game: the robot plays a level of
// every mechanic to its end, and the scenarios below drive the level screen's paths one by one,
// each in a fresh game.
#include <gtest/gtest.h>

#include <algorithm>

#include "display/alertas/alert_game_pause.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/game_harness.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::game_harness;

// Has the robot play one level per listed mechanic from start to goal and checks that the level
// ends exactly once. The watch steps the game frame by frame and notes when the level ended, when
// the follow-up events began and how many balls existed then. The test goes on stepping for three
// seconds after the robot finishes, so that a second ending or a late ball would show against
// those notes.
int count(const std::vector<std::string>& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

std::int64_t goal_of(int path, int level) {
    return GlobalObjects::datos.get_int(level_tables_keys::of(path, level_tables_keys::_goal_, level));
}

// The frame on which a level ended, the frame of its one achievements check, and the balls made.
struct level_watch {
    game_harness& g;
    // Frames of -1 mean "not seen yet", so frame 0 remains a real value.
    int frame = 0, ended_at = -1, chain_at = -1, chain_steps = 0;
    int balls_at_end = -1;

    explicit level_watch(game_harness& game) : g(game) {
        EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [this](const ProjectEvent& e) {
            const auto id = e.id_text();
            if (id == "set_achieves" || id == "init_game_rate") {
                ++chain_steps;
                // Only the first event sets the frame, while chain_steps counts every one, so a
                // repeat is noticed without moving the measured start.
                if (chain_at < 0) chain_at = frame;
            }
        });
    }
    void step() {
        // Events fire inside the frame, before the counter rises, while the end is noted after it.
        // An end noted as 100 and an event in the 161st frame, seen as 160, differ by 60; the
        // test's tolerance of 1 allows for this offset.
        g.frame();
        ++frame;
        if (ended_at < 0 && g.game->level_over()) {
            ended_at = frame;
            balls_at_end = g.game->World->id_ficha;
        }
    }
    bool until_finished(int max_frames) {
        // Stops when the robot is done or the frames run out; in the second case the result is
        // false.
        for (int i = 0; i < max_frames && !g.robot->finished(); ++i) step();
        return g.robot->finished();
    }
};

struct mechanic_case {
    int path, level;
    const char* mechanic;
    bool backwards = false;
};

class whole_level : public ::testing::TestWithParam<mechanic_case> {};

TEST_P(whole_level, TheRobotPlaysItToItsGoalAndTheLevelEndsOnce) {
    const auto c = GetParam();
    game_harness g;
    g.open(c.path, c.level);
    ASSERT_EQ(g.datos().get_text(manager_levels_keys::mechanics), c.mechanic);
    ASSERT_EQ(g.datos().get_bool(manager_levels_keys::backwards), c.backwards);
    // Backwards levels are expected to rotate as well, so the one flag in the case covers both
    // settings.
    ASSERT_EQ(g.datos().get_bool(manager_levels_keys::rotate_mode), c.backwards);
    auto& robot = g.start_robot();
    level_watch w(g);
    // 60 * 60 * 10 is 36000 frames, ten minutes of game time.
    ASSERT_TRUE(w.until_finished(60 * 60 * 10)) << "taps " << robot.taps();
    // Some more game time: nothing further happens on the ended level.
    for (int i = 0; i < 180; ++i) w.step();
    auto& d = g.datos();
    EXPECT_EQ(d.get_text(zamp_game_single_keys::type_end_game), "COMPLETE");
    EXPECT_EQ(d.get_int(manager_levels_keys::level_words), goal_of(c.path, c.level));
    EXPECT_GT(d.get_int(manager_levels_keys::level_score), 0);
    EXPECT_EQ(w.chain_steps, 1);
    EXPECT_NEAR(w.chain_at - w.ended_at, 60, 1) << "the chain starts a second after the end";
    EXPECT_EQ(g.game->World->id_ficha, w.balls_at_end) << "no ball is made after the end";
    EXPECT_FALSE(test_support::written(d, manager_levels_keys::jugando).as_bool());
    EXPECT_EQ(count(robot.events(), "VERIFICA_WORD:bien"), goal_of(c.path, c.level));
    EXPECT_EQ(count(robot.events(), "LIVES_EVENT:remove_live"), 1);
}

INSTANTIATE_TEST_SUITE_P(each_mechanic, whole_level,
                         ::testing::Values(mechanic_case{1, 1, "NORMAL"}, mechanic_case{1, 5, "ANAGRAM"},
                                           mechanic_case{1, 6, "DROP"}, mechanic_case{1, 11, "BUBBLES"},
                                           mechanic_case{1, 16, "SHOOTING"}, mechanic_case{1, 21, "HERO"},
                                           mechanic_case{1, 26, "FIREWORKS"}, mechanic_case{2, 50, "ANAGRAM", true},
                                           mechanic_case{3, 1, "BUBBLES"}, mechanic_case{4, 1, "NORMAL"}),
                         [](const ::testing::TestParamInfo<mechanic_case>& i) {
                             // Builds names such as path_1_level_5_ANAGRAM. GoogleTest needs them
                             // unique and made of letters, digits and underscores.
                             return engine::key("path_", i.param.path, "_level_", i.param.level, "_", i.param.mechanic);
                         });

}  // namespace

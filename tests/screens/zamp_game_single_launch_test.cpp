// The ball launch: first balls, chains at their intervals, replacements and the A-Z board gate.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "display/elements/mc_world_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/board_fixture.hpp"

using test_support::board_fixture;

namespace {

struct launch_test : board_fixture {
    // id_ficha after each of these seconds from now, one sample per entry.
    std::vector<int> counts_at(std::initializer_list<double> times) {
        std::vector<int> out;
        double now = 0;
        for (double t : times) {
            h.seconds(t - now);
            now = t;
            out.push_back(launch->id_ficha);
        }
        return out;
    }
};

}  // namespace

TEST_F(launch_test, NormalStartsEveryBallAtOnceFromTheCentre) {
    level("NORMAL", "WORDS", 8);
    launch->lanzar_fichas();
    EXPECT_TRUE(h.datos().get_bool(manager_levels_keys::jugando));
    ASSERT_EQ(launch->id_ficha, 8);
    ASSERT_EQ(board->id_ficha, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(launch->ficha[static_cast<std::size_t>(i)], board->ficha[static_cast<std::size_t>(i)].picture);
        EXPECT_EQ(launch->ficha[static_cast<std::size_t>(i)]->id, i);
        auto p = board->ficha[static_cast<std::size_t>(i)].body->position();
        EXPECT_FLOAT_EQ(p.x, W / 2.0f);
        EXPECT_FLOAT_EQ(p.y, H / 2.0f);
    }
}

TEST_F(launch_test, DropFirstBallComesAfterItsIntervalAndTheChainCountsReplacements) {
    level("DROP", "CAT", 30);
    launch->lanzar_fichas();  // play is not yet on: the first step makes nothing
    EXPECT_FALSE(test_support::written(h.datos(), manager_levels_keys::jugando).as_bool());
    EXPECT_EQ(launch->id_ficha, 0);
    h.datos().set(manager_levels_keys::jugando, true);
    EXPECT_EQ(counts_at({0.25, 0.35, 8.95, 9.05, 9.5}), (std::vector<int>{0, 1, 29, 30, 30}));

    // A replacement counts: with 3 balls, a pick's replacement leaves the chain one step short.
    level("DROP", "CAT", 3);
    h.datos().set(manager_levels_keys::jugando, true);
    launch->lanzar_fichas();  // on after the A-Z board: the first ball at once
    EXPECT_EQ(launch->id_ficha, 1);
    launch->addBall_physic();  // as "add" does for a pick
    EXPECT_EQ(counts_at({0.35, 1.0}), (std::vector<int>{3, 3}));
}

TEST_F(launch_test, ChainsRunAtTheirIntervalsReadWhenScheduled) {
    struct row {
        const char* mechanic;
        double interval;
    };
    for (const row& c : {row{"HERO", 0.4}, row{"FIREWORKS", 0.3}, row{"BUBBLES", 0.4}}) {
        level(c.mechanic);
        h.datos().set(mc_world_keys::create_fire, 0.3);
        std::vector<int> steps;
        int seen = 0;
        launch->lanzar_fichas();
        for (int f = 0; f < 150; ++f) {
            if (launch->id_ficha != seen) steps.push_back(f), seen = launch->id_ficha;
            h.frames(1);
        }
        ASSERT_GE(steps.size(), 5u) << c.mechanic;
        EXPECT_EQ(steps[0], 0) << c.mechanic;  // the first step at once
        const int frames = static_cast<int>(std::lround(c.interval * 60));
        for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], frames, 1) << c.mechanic;
    }
    // The end of slow motion (or a pause) makes fireworks come every 0.4 s for good.
    level("FIREWORKS");
    board->remove_slow();
    launch->lanzar_fichas();
    const int first = launch->id_ficha;
    h.seconds(0.35);
    EXPECT_EQ(launch->id_ficha, first);
    h.seconds(0.1);
    EXPECT_EQ(launch->id_ficha, first + 1);
}

TEST_F(launch_test, RelaunchReplacesThePendingStepAndTheAzBoardSkipsSteps) {
    level("BUBBLES");
    launch->lanzar_fichas();
    h.seconds(0.2);
    launch->lanzar_fichas();  // a second chain: its step now, the old pending one (at 0.4 s) is gone
    EXPECT_EQ(launch->id_ficha, 2);
    EXPECT_EQ(counts_at({0.3, 0.45}), (std::vector<int>{2, 3}));
    // Steps go on but make nothing while the A-Z board is up.
    h.datos().set(zamp_game_single_keys::power_board_active, true);
    EXPECT_EQ(counts_at({1.5}), (std::vector<int>{3}));
    h.datos().set(zamp_game_single_keys::power_board_active, false);
    EXPECT_EQ(counts_at({0.1}), (std::vector<int>{4}));
    // A pause holds the pending step (0.35 s to go).
    h.rt.tweens().pause_all();
    h.datos().set(manager_levels_keys::pause, true);
    EXPECT_EQ(counts_at({5}), (std::vector<int>{4}));
    h.datos().set(manager_levels_keys::pause, false);
    h.rt.tweens().resume_all();
    EXPECT_EQ(counts_at({0.3, 0.4}), (std::vector<int>{4, 5}));
    // The level's end stops the chain at its next step, for good.
    h.datos().set(manager_levels_keys::jugando, false);
    EXPECT_EQ(counts_at({1}), (std::vector<int>{5}));
    h.datos().set(manager_levels_keys::jugando, true);
    EXPECT_EQ(counts_at({1}), (std::vector<int>{5}));
}

TEST_F(launch_test, HeroStepsNeverShareALane) {
    level("HERO");
    h.datos().set(manager_levels_keys::jugando, true);
    int pairs = 0, steps = 400;
    for (int i = 0; i < steps; ++i) {
        const int before = launch->id_ficha;
        launch->addBall_physic();
        const int made = launch->id_ficha - before;
        ASSERT_TRUE(made == 1 || made == 2);
        std::set<float> lanes;
        for (int k = before; k < launch->id_ficha; ++k) {
            auto& b = launch->ficha[static_cast<std::size_t>(k)];
            lanes.insert(b->x());
            EXPECT_TRUE(b->x() == W / 2.0f - 200 || b->x() == W / 2.0f || b->x() == W / 2.0f + 200) << b->x();
            EXPECT_FLOAT_EQ(b->y(), 100);
        }
        EXPECT_EQ(lanes.size(), static_cast<std::size_t>(made));
        pairs += made == 2;
    }
    const int half = steps / 2, slack = steps / 8;
    EXPECT_NEAR(pairs, half, slack);
}

TEST_F(launch_test, ShootingVolleysComeOnlyFromTheClockWhilePlayRuns) {
    level("SHOOTING");
    launch->lanzar_fichas();
    EXPECT_EQ(launch->id_ficha, 0);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::lanzar_balls_shooting);
    EXPECT_EQ(launch->id_ficha, 4);
    h.datos().set(manager_levels_keys::pause, true);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::lanzar_balls_shooting);
    h.datos().set(manager_levels_keys::pause, false);
    h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::lanzar_balls_shooting);
    EXPECT_EQ(launch->id_ficha, 4);
}

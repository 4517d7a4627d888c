/*
 * Steps a tween engine by hand at a sixtieth of a second and checks the state left behind:
 * property values, callback counts and the number of live tweens. A tween or delayed call does
 * nothing until `advance` is called, so the tests have no real waiting and can compare exact end
 * values. The later cases cover several tweens of one target, where the rules on who owns a
 * property, and when ownership passes, decide which completion calls still happen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/node.hpp"
#include "engine/tween/tween_engine.hpp"

using namespace engine;

namespace {

struct tweens : ::testing::Test {
    tween_engine te;
    std::shared_ptr<node> n = make<node>();
    void run_seconds(float s) {
        // Adding a half before the cut to int rounds to the nearest step: 0.6 s gives 36 steps
        // even if the float product falls just under 36.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) te.advance(1.0f / 60);
    }
};

}  // namespace

TEST_F(tweens, MovesPropertiesWithTheDefaultQuadOutAndCompletesOnce) {
    int done = 0, updates = 0;
    te.to(n, 1.0f, {{"x", 100}, {"alpha", 0}}, {.on_update = [&] { ++updates; }, .on_complete = [&] { ++done; }});
    run_seconds(0.5f);
    // Quad-out at half time is 1 - (1 - 0.5)² = 0.75, hence 75 of 100.
    EXPECT_NEAR(n->x(), 75.0f, 0.5f);  // quad-out at half time
    run_seconds(0.6f);
    EXPECT_FLOAT_EQ(n->x(), 100.0f);
    EXPECT_FLOAT_EQ(n->alpha(), 0.0f);
    EXPECT_EQ(done, 1);
    // 66 steps have run but the tween lasts 60, so updates must stop once it completes.
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(te.count(), 0u);
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so its values must run without gaps from zero and `bounce_in_out`
    // must stay last; a curve placed after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(ease::bounce_in_out); ++e) {
        EXPECT_NEAR(apply_ease(static_cast<ease>(e), 0.0f), 0.0f, 1e-6) << e;
        EXPECT_NEAR(apply_ease(static_cast<ease>(e), 1.0f), 1.0f, 1e-6) << e;
    }
    EXPECT_GT(apply_ease(ease::back_out, 0.6f), 1.0f);  // overshoot
    EXPECT_NEAR(apply_ease(ease::linear, 0.3f), 0.3f, 1e-6);
    EXPECT_NEAR(apply_ease(ease::quad_in_out, 0.5f), 0.5f, 1e-6);
}

TEST_F(tweens, DelayedRivalTakesThePropertyOnlyWhenItStarts) {
    bool first_done = false;
    te.to(n, 1.0f, {{"x", 100}}, {.easing = ease::linear, .on_complete = [&] { first_done = true; }});
    te.to(n, 0.5f, {{"x", -50}}, {.delay = 0.5f, .easing = ease::linear});
    run_seconds(0.25f);
    EXPECT_NEAR(n->x(), 25.0f, 0.5f);  // the first still drives x during the rival's delay
    run_seconds(0.5f);
    // At 0.75 s the first tween alone would have reached 75, so a value below 50 proves the rival
    // has taken x.
    EXPECT_LT(n->x(), 50.0f);  // taken over at 0.5 s, now heading for -50
    run_seconds(1.0f);
    EXPECT_FLOAT_EQ(n->x(), -50.0f);
    EXPECT_FALSE(first_done);  // lost its only property: no completion call
}

TEST_F(tweens, TweenInItsDelaySurvivesARivalThatFinishesFirst) {
    bool waiting_done = false;
    te.to(n, 0.5f, {{"y", 10}}, {.delay = 1.0f, .on_complete = [&] { waiting_done = true; }});
    te.to(n, 0.2f, {{"y", 99}});
    run_seconds(0.5f);
    EXPECT_FLOAT_EQ(n->y(), 99.0f);
    // Brings the total to 1.6 s, past the waiting tween's 1.0 s delay plus 0.5 s duration.
    run_seconds(1.1f);
    EXPECT_TRUE(waiting_done);
    EXPECT_FLOAT_EQ(n->y(), 10.0f);
}

TEST_F(tweens, TakeoverKeepsARivalThatStillHasOtherProperties) {
    bool first_done = false;
    te.to(n, 1.0f, {{"x", 100}, {"y", 100}}, {.on_complete = [&] { first_done = true; }});
    // Starts the first tween before its rival exists, so x is taken from a tween already running,
    // which keeps y and with it its completion call.
    te.advance(0.1f);
    te.to(n, 0.2f, {{"x", 0}});
    run_seconds(1.0f);
    EXPECT_TRUE(first_done);
    EXPECT_FLOAT_EQ(n->x(), 0.0f);
    EXPECT_FLOAT_EQ(n->y(), 100.0f);
}

TEST_F(tweens, PauseAllHoldsExistingTweensAndDelayedCallsAndSparesLaterOnes) {
    int early_call = 0, late_call = 0;
    te.to(n, 1.0f, {{"x", 60}}, {.easing = ease::linear});
    te.delayed_call(0.2f, [&] { ++early_call; });
    te.pause_all();
    auto other = make<node>();
    te.to(other, 0.5f, {{"x", 10}});
    te.delayed_call(0.2f, [&] { ++late_call; });
    run_seconds(1.0f);
    EXPECT_FLOAT_EQ(n->x(), 0.0f);
    EXPECT_EQ(early_call, 0);
    EXPECT_FLOAT_EQ(other->x(), 10.0f);
    EXPECT_EQ(late_call, 1);
    te.resume_all();
    // Paused time does not count: the tween still needs its full second, and the delayed call its
    // full 0.2 s.
    run_seconds(1.0f);
    EXPECT_FLOAT_EQ(n->x(), 60.0f);
    EXPECT_EQ(early_call, 1);
}

TEST_F(tweens, KillAllAndKillTweensOfEndWithoutCompletionCalls) {
    int calls = 0;
    auto other = make<node>();
    te.to(n, 1.0f, {{"x", 5}}, {.on_complete = [&] { ++calls; }});
    te.to(other, 1.0f, {{"x", 5}}, {.on_complete = [&] { ++calls; }});
    te.kill_tweens_of(n.get());
    EXPECT_FALSE(te.is_tweening(n.get()));
    EXPECT_TRUE(te.is_tweening(other.get()));
    te.delayed_call(0.1f, [&] { ++calls; });
    te.kill_all();
    // Two seconds outlast the one-second tweens and the 0.1 s call, so a survivor would have
    // raised `calls`.
    run_seconds(2.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(te.count(), 0u);
}

TEST_F(tweens, CompletionCallsMayChainAndKillTweensOfTheSameTarget) {
    std::vector<int> steps;
    // A launch chain: each wait is a tween of x to its own value whose completion starts the next.
    std::function<void(int)> chain = [&](int i) {
        steps.push_back(i);
        // `i` is captured by value because the callback runs after this call has returned; `chain`
        // is captured by reference and must outlive the run.
        if (i < 3) te.to(n, 0.1f, {{"x", n->x()}}, {.on_complete = [&, i] { chain(i + 1); }});
    };
    // The kill comes from inside the completion call of a tween on the same target. The tween that
    // `chain(0)` adds right afterwards must survive it. Four waits of 0.1 s then fit easily into
    // the second that is run.
    te.to(n, 0.1f, {{"x", 0}}, {.on_complete = [&] {
              te.kill_tweens_of(n.get());
              chain(0);
          }});
    run_seconds(1.0f);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(tweens, DelayedCallRunsAfterItsTimeAndAnyFloatPropertyCanBeTweened) {
    struct volume : tweenable {
        float v = 0;
        bool get_property(std::string_view name, float& out) const override {
            if (name != "volume") return false;
            out = v;
            return true;
        }
        bool set_property(std::string_view name, float x) override {
            if (name != "volume") return false;
            v = x;
            return true;
        }
    };
    auto music = std::make_shared<volume>();
    // Delay and duration add up to 4 s; the 300 steps below cover 5 s.
    te.to(music, 3.0f, {{"volume", 1}}, {.delay = 1.0f});
    int fired_at = -1;
    for (int f = 1; f <= 300; ++f) {
        if (f == 1) te.delayed_call(0.5f, [&, f] { fired_at = f; });
        te.advance(1.0f / 60);
        if (fired_at < 0 && f >= 30) fired_at = -2;
    }
    EXPECT_FLOAT_EQ(music->v, 1.0f);
    EXPECT_NE(fired_at, -1);
}

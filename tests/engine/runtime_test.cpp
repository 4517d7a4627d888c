/*
 * Steps a runtime by hand on a manual clock and checks what one frame runs, in which order, and
 * what a stopped loop holds back. Each fixture test queues touches or registers timers, tweens and
 * listeners first, then calls step(), which carries the work out on the test's own thread, so no
 * test has to wait for real time. The last test checks the seeded random source by itself, without
 * a runtime.
 */
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/random.hpp"

using namespace engine;

namespace {
struct loop : ::testing::Test {
    // Declared before rt because members are built in declaration order and rt takes the clock in
    // its initialiser.
    std::shared_ptr<manual_wall_clock> clock = std::make_shared<manual_wall_clock>(1'000'000);
    runtime rt{720, 1280, clock};
};
}  // namespace

TEST_F(loop, FrameOrderIsInputTimersTweensThenFrameHandlers) {
    std::vector<std::string> log;
    auto q = make<quad>(100, 100);
    rt.stage().add_child(q);
    q->add_touch_listener([&](touch_event&) { log.push_back("touch"); });
    rt.timers().after(0, [&] { log.push_back("timer"); });
    rt.tweens().delayed_call(0, [&] { log.push_back("tween"); });
    rt.add_frame_listener([&](float) { log.push_back("frame"); });
    // The posted call and the touch are queued last yet must run first, so the order comes from
    // step() and not from the order of registration.
    rt.post([&] { log.push_back("io"); });
    rt.queue_touch(0, touch_phase::began, 10, 10);
    rt.step();
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "io", "timer", "tween", "frame"}));
}

TEST_F(loop, AStoppedLoopRunsNothingAndRestartsWhereItWas) {
    int frames = 0, touches = 0, delayed = 0;
    auto q = make<quad>(100, 100);
    rt.stage().add_child(q);
    q->add_touch_listener([&](touch_event&) { ++touches; });
    rt.add_frame_listener([&](float) { ++frames; });
    // 0.05 s is three frames at sixty a second, so the ten steps made while stopped would have
    // fired it had time passed.
    rt.tweens().delayed_call(0.05f, [&] { ++delayed; });
    rt.stop();
    const auto t0 = rt.now_ms();
    rt.queue_touch(0, touch_phase::began, 10, 10);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(rt.step());
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(rt.now_ms(), t0);
    rt.start();
    for (int i = 0; i < 10; ++i) rt.step();
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(touches, 0);  // input queued while stopped is dropped
}

TEST_F(loop, ManualClockMovesSixtyFramesToTheSecondAndDrivesTimers) {
    const auto t0 = rt.now_ms();
    int once = 0, repeats = 0;
    rt.timers().after(1000, [&] { ++once; });
    rt.timers().every(
        250, [&] { ++repeats; }, 3);
    // 3600 frames are exactly 60,000 ms although a frame is no whole number of milliseconds: steps
    // of 16 ms would give 57,600 and steps of 17 ms 61,200.
    for (int i = 0; i < 3600; ++i) rt.step();
    EXPECT_EQ(rt.now_ms() - t0, 60'000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(rt.timers().count(), 0u);
}

TEST_F(loop, FrameListenersCanRemoveThemselvesAndTheBackKeyAsksItsHandler) {
    int calls = 0;
    runtime::frame_listener_id id = 0;
    // The listener captures id by reference and reads it only when it runs, after this assignment
    // has filled it in.
    id = rt.add_frame_listener([&](float) {
        ++calls;
        rt.remove_frame_listener(id);
    });
    rt.step();
    rt.step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rt.back_key());
    rt.set_back_key_handler([] { return true; });
    EXPECT_TRUE(rt.back_key());
    // A lifecycle report before anyone listens reaches nobody and does no harm.
    rt.lifecycle(lifecycle_event::activate);
}

TEST_F(loop, ABackPressTheGameLeavesGoesToThePlatformWhoseBackSendsTheGameAway) {
    std::vector<lifecycle_event> heard;
    rt.set_lifecycle_handler([&](lifecycle_event e) { heard.push_back(e); });
    bool swallow = true;
    rt.set_back_key_handler([&] { return swallow; });
    rt.press_back();
    EXPECT_TRUE(heard.empty());
    swallow = false;
    rt.press_back();  // no platform action set: the application goes to the background
    EXPECT_EQ(heard, std::vector<lifecycle_event>{lifecycle_event::suspend});
    int platform = 0;
    rt.set_platform_back([&] { ++platform; });
    rt.press_back();
    EXPECT_EQ(platform, 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_FALSE(rt.quit_requested());
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
    // dice is a source of its own, so its draws do not shift the sequence of a against b.
    random_source a(7), b(7), c(8), dice(9);
    std::set<int> seen;
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        double x = a.next_double();
        EXPECT_EQ(x, b.next_double());
        differs = differs || x != c.next_double();
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        seen.insert(dice.next_int(6));
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5}));
    // The conversion is our own, so this value is the same with every standard library.
    random_source d(1);
    EXPECT_EQ(d.next_u64(), 12966619160104079557ull);
}

// The harness itself: taps go through hit-testing and the recorder sees the bus in order.
#include "support/harness.hpp"

#include <gtest/gtest.h>

#include "engine/display/image.hpp"

TEST(Harness, TapReachesTheNodeUnderTheFingerAndTheRecorderKeepsOrder) {
    test_support::harness h;
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS});
    auto button = engine::make<engine::quad>(100, 100);
    button->set_position(300, 600);
    button->add_touch_listener([](engine::touch_event& e) {
        // Other phases are dropped, so one tap sends one pair of messages, which the exact log
        // below relies on.
        if (e.t.phase != engine::touch_phase::ended) return;
        EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, "click");
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, "open_home");
    });
    h.stage().add_child(button);
    // The 100 by 100 button stands at (300, 600), far from (10, 10), so this tap must hit nothing
    // and send nothing.
    h.tap(10, 10);
    EXPECT_TRUE(rec.log.empty());
    h.tap(*button);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:open_home"}));
    const auto t0 = h.rt.now_ms();
    // One second has to move the runtime clock by exactly 1000 ms, with no rounding left over from
    // the frames.
    h.seconds(1.0);
    EXPECT_EQ(h.rt.now_ms() - t0, 1000);
}

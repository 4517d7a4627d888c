/*
 * Puts a scroll panel on the stage of a real runtime and plays fingers on it frame by frame,
 * checking position, limits, notices and drawing. Touches are queued and take effect at the next
 * step, so the number of moves between two points sets the speed of the finger, and with it
 * whether the panel glides or turns a page after the lift. The list tests share one fixture, whose
 * log collects the panel's begin, end and complete notices in order; the paging test builds its
 * own runtime and pager for each case.
 */
#include "engine/ui/scroll_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/image.hpp"
#include "engine/runtime.hpp"
#include "support/recording_render_target.hpp"

using namespace engine;

namespace {

// A vertical list of 20 rows of 100 px in a 400 x 500 viewport at (0, 100) on the stage.
struct ScrollPanelList : testing::Test {
    runtime rt{720, 1280};
    std::shared_ptr<scroll_panel> panel = make<scroll_panel>(400, 500);
    std::vector<std::shared_ptr<quad>> rows;
    std::vector<std::string> log;

    ScrollPanelList() {
        // Stage y is therefore row y plus 100 while the list is unscrolled: row 3 covers 400 to
        // 500.
        panel->set_y(100);
        for (int i = 0; i < 20; ++i) {
            auto r = make<quad>(400, 100);
            r->set_y(100.0f * static_cast<float>(i));
            panel->content()->add_child(r);
            rows.push_back(r);
        }
        rt.stage().add_child(panel);
        panel->add_begin_interaction_listener([this] { log.push_back("begin"); });
        panel->add_end_interaction_listener([this] { log.push_back("end"); });
        panel->add_scroll_complete_listener([this] { log.push_back("complete"); });
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.step();
    }
    // One finger from (x, y0) to (x, y1) in `moves` moves, one a frame, then lifted (or not).
    void drag(float x, float y0, float y1, int moves, bool lift = true, int finger = 1) {
        rt.queue_touch(finger, touch_phase::began, x, y0);
        rt.step();
        // With moves at 0 the loop is skipped, and the division with it, which leaves a finger
        // that is down and has not moved.
        for (int i = 1; i <= moves; ++i) {
            rt.queue_touch(finger, touch_phase::moved, x,
                           y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(moves));
            rt.step();
        }
        // The lift comes one frame after the last move with no rest between, so a fast drag ends
        // as a throw.
        if (lift) {
            rt.queue_touch(finger, touch_phase::ended, x, y1);
            rt.step();
        }
    }
};

}  // namespace

TEST_F(ScrollPanelList, RangeFollowsTheContentAndTheTopInset) {
    EXPECT_FLOAT_EQ(panel->max_vertical_scroll_position(), 2000 - 500);
    EXPECT_FLOAT_EQ(panel->max_horizontal_scroll_position(), 0);
    auto more = make<quad>(400, 100);
    more->set_y(2000);
    panel->content()->add_child(more);
    // The row added under the others makes 2100 px of content, less the 500 px viewport. The range
    // follows without any call to refresh it.
    EXPECT_FLOAT_EQ(panel->max_vertical_scroll_position(), 1600);
    panel->set_top_inset(40);
    EXPECT_FLOAT_EQ(panel->max_vertical_scroll_position(), 1640);
    EXPECT_FLOAT_EQ(panel->content()->y(), 40);
    panel->set_content_size(400, 600);
    // A size given by hand replaces the measured one, while the inset still counts: 600 + 40 - 500
    // = 140.
    EXPECT_FLOAT_EQ(panel->max_vertical_scroll_position(), 140);
}

TEST_F(ScrollPanelList, DragScrollsAndItemStillSeesItsPhases) {
    std::vector<std::pair<touch_phase, bool>> seen;  // phase, and whether the list was scrolling then
    // The panel's state is noted together with the phase, since is_scrolling() at the ended phase
    // is how an item tells a drag from a tap.
    rows[3]->add_touch_listener([&](touch_event& e) { seen.emplace_back(e.t.phase, panel->is_scrolling()); });
    drag(200, 450, 250, 10, false);  // on row 3 (y 350 + 100 on the stage), 200 px up
    // the content follows the finger once past the minimum distance (the first move of 20 px)
    EXPECT_NEAR(panel->vertical_scroll_position(), 200 - 20, 0.5);
    EXPECT_FLOAT_EQ(panel->content()->y(), -panel->vertical_scroll_position());
    rt.queue_touch(1, touch_phase::ended, 200, 250);
    rt.step();
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front().first, touch_phase::began);
    EXPECT_EQ(seen.back().first, touch_phase::ended);
    EXPECT_TRUE(seen.back().second) << "a drag is no tap";
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(ScrollPanelList, TapIsNoScroll) {
    bool scrolling_at_end = true;
    int ended = 0;
    rows[1]->add_touch_listener([&](touch_event& e) {
        if (e.t.phase == touch_phase::ended) {
            ++ended;
            scrolling_at_end = panel->is_scrolling();
        }
    });
    // 4 px in all, in two moves of 2, so the panel never starts to scroll and sends neither begin
    // nor end.
    drag(200, 250, 254, 2);  // a wobble under the minimum distance
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(scrolling_at_end);
    EXPECT_FLOAT_EQ(panel->vertical_scroll_position(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(ScrollPanelList, ElasticEdgeFollowsByAThirdAndSpringsBack) {
    struct row {
        bool elastic;
        float while_held, after;
    };
    // The finger goes 30 px a move and the first move is used up in starting the drag, so 270 px
    // count. Elastic, a third of that shows as about -89; without it the position stays at the
    // edge.
    for (row r : {row{true, -0.33f * 270, 0}, row{false, 0, 0}}) {
        panel->set_elastic(r.elastic);
        panel->set_vertical_scroll_position(0);
        drag(200, 300, 600, 10, false);  // pull down 300 px past the top, 270 after the first move
        EXPECT_NEAR(panel->vertical_scroll_position(), r.while_held, 1) << r.elastic;
        rt.queue_touch(1, touch_phase::ended, 200, 600);
        // One second is given for the way back; the case without elasticity has nowhere to go and
        // must simply stay at 0.
        frames(60);
        EXPECT_NEAR(panel->vertical_scroll_position(), r.after, 0.01) << r.elastic;
        EXPECT_FALSE(panel->is_scrolling());
    }
}

TEST_F(ScrollPanelList, ThrowGlidesDeceleratesAndStops) {
    std::vector<float> positions;
    drag(200, 550, 350, 4);  // fast: 50 px a frame, 3000 px/s
    float at_release = panel->vertical_scroll_position();
    EXPECT_TRUE(panel->is_scrolling());
    // Starts far above any real step so that the first comparison always passes.
    float last = at_release, last_step = 1e9f;
    for (int i = 0; i < 30; ++i) {
        rt.step();
        float step = panel->vertical_scroll_position() - last;
        EXPECT_GT(step, 0);
        EXPECT_LE(step, last_step + 1e-3);  // slowing down
        last_step = step;
        last = panel->vertical_scroll_position();
    }
    // At its release speed the list would cover 1500 px in these 30 frames; the bound asks only
    // for a clear glide.
    EXPECT_GT(last, at_release + 300);
    // Ten seconds, enough for the glide to run out and send its complete notice.
    frames(600);
    EXPECT_FALSE(panel->is_scrolling());
    EXPECT_EQ(log.back(), "complete");
    EXPECT_LE(panel->vertical_scroll_position(), panel->max_vertical_scroll_position() + 0.01f);

    // a finger on a gliding list stops it
    drag(200, 550, 350, 4);
    rt.queue_touch(2, touch_phase::began, 200, 300);  // a second finger is ignored
    rt.queue_touch(1, touch_phase::began, 200, 300);
    rt.step();
    // Read after the step in which the finger lands, since the touch has no effect before it. From
    // there five frames may not move the list at all.
    float held = panel->vertical_scroll_position();
    frames(5);
    EXPECT_FLOAT_EQ(panel->vertical_scroll_position(), held);
}

TEST_F(ScrollPanelList, AFingerHeldWhileTheLoopStopsLetsGoAndTheNextDragScrolls) {
    // Held still on the list, or held in the middle of a drag past the top edge.
    for (bool mid_drag : {false, true}) {
        SCOPED_TRACE(mid_drag ? "mid-drag" : "held still");
        log.clear();
        // The pass before ends with the list scrolled down, and the pull past the top needs it at
        // 0.
        panel->set_vertical_scroll_position(0);
        if (mid_drag)
            drag(200, 300, 450, 5, false);
        else
            drag(200, 300, 300, 0, false);
        rt.stop();
        // stop() itself lets the finger go. No step comes between, and a stopped loop would not
        // run one.
        EXPECT_FALSE(panel->is_dragging());
        // Only the drag had begun to scroll, so only it owes an end; the finger held still must
        // leave the log empty.
        const std::vector<std::string> drag_ended{"begin", "end"};
        EXPECT_EQ(log, mid_drag ? drag_ended : std::vector<std::string>{});
        rt.start();
        // The way back from the edge happens here, after the restart, because a stopped loop moves
        // nothing.
        frames(60);
        EXPECT_NEAR(panel->vertical_scroll_position(), 0, 0.01) << "sprung back from the edge";
        // Finger 1 was never reported as lifted, so a panel still waiting for it would ignore
        // finger 2. The drag is 200 px with 20 used up at its start, which leaves the bound of 150
        // some room.
        drag(200, 500, 300, 10, true, 2);
        frames(120);
        EXPECT_GT(panel->vertical_scroll_position(), 150) << "a new finger drives the list";
    }
}

TEST_F(ScrollPanelList, ScrollPositionIsTweenableAndNotifies) {
    int scrolls = 0;
    panel->add_scroll_listener([&] { ++scrolls; });
    rt.tweens().to(panel, 1.0f, {{"verticalScrollPosition", 900}}, {.easing = ease::linear});
    // Half of the second at a linear pace, hence half of 900. The 31 frames that follow are one
    // more than needed, so rounding in the frame time cannot leave the tween short of its end.
    frames(30);
    EXPECT_NEAR(panel->vertical_scroll_position(), 450, 1);
    frames(31);
    EXPECT_FLOAT_EQ(panel->vertical_scroll_position(), 900);
    EXPECT_FLOAT_EQ(panel->content()->y(), -900);
    EXPECT_GE(scrolls, 59);
    float got = 0;
    ASSERT_TRUE(panel->get_property("verticalScrollPosition", got));
    EXPECT_FLOAT_EQ(got, 900);
    panel->scroll_to(0, 100, 0.5f);
    frames(31);
    EXPECT_FLOAT_EQ(panel->vertical_scroll_position(), 100);
    EXPECT_EQ(log.back(), "complete");
}

TEST_F(ScrollPanelList, ContentIsClippedAndHiddenItemsTakeNoTouch) {
    test_support::recording_render_target target;
    rt.stage().draw(target);
    ASSERT_FALSE(target.calls.empty());
    // Every recorded call has to carry the viewport as its clip, in stage coordinates: the panel's
    // own y of 100 is in it.
    for (auto& c : target.calls) {
        ASSERT_TRUE(c.clip.has_value());
        EXPECT_FLOAT_EQ(c.clip->x, 0);
        EXPECT_FLOAT_EQ(c.clip->y, 100);
        EXPECT_FLOAT_EQ(c.clip->width, 400);
        EXPECT_FLOAT_EQ(c.clip->height, 500);
    }
    // The clip must be taken off again after the panel, or whatever is drawn next would be cut by
    // it as well.
    EXPECT_EQ(target.current_clip(), nullptr);
    // Row 6 lies at stage y 700..800, below the viewport's end at 600.
    EXPECT_EQ(rt.stage().hit_test(200, 650), &rt.stage());
    // 550 less the panel's 100 is 450 in the content, which is row 4.
    EXPECT_EQ(rt.stage().hit_test(200, 550), rows[4].get());
    panel->set_clipping(false);
    // The target collects calls across draws, so without this calls[0] would still be one with a
    // clip.
    target.calls.clear();
    rt.stage().draw(target);
    EXPECT_FALSE(target.calls[0].clip.has_value());
}

TEST(ScrollPanel, PagesSnapByDistanceAndByFlick) {
    struct row {
        const char* what;
        float from_x, to_x;
        int moves;
        int page;
    };
    // A page is 720 px wide, so after a slow drag the border is 360: 200 px falls back and 400 px
    // goes on. A flick of 100 px turns the page by its speed alone. The last two rows would leave
    // the range and must stop at pages 0 and 3.
    const row rows[] = {
        {"slow, under half a page", 600, 400, 20, 0},
        {"slow, past half a page", 700, 300, 40, 1},
        {"quick flick", 600, 500, 2, 1},
        {"quick flick back from the first page", 100, 600, 2, 0},
        {"far past the last page", 700, -3000, 60, 3},
    };
    for (const auto& r : rows) {
        runtime rt(720, 1280);
        auto pager = make<scroll_panel>(720, 1280);
        pager->set_horizontal_scrolling(true);
        pager->set_vertical_scrolling(false);
        pager->set_page_size(720, 0);
        pager->set_pixel_snapping(true);
        for (int i = 0; i < 4; ++i) {
            auto page = make<quad>(720, 1280);
            page->set_x(720.0f * static_cast<float>(i));
            pager->content()->add_child(page);
        }
        rt.stage().add_child(pager);
        rt.queue_touch(1, touch_phase::began, r.from_x, 600);
        rt.step();
        for (int i = 1; i <= r.moves; ++i) {
            rt.queue_touch(1, touch_phase::moved,
                           r.from_x + (r.to_x - r.from_x) * static_cast<float>(i) / static_cast<float>(r.moves), 600);
            rt.step();
        }
        // The word "slow" in the label is more than a message: it adds ten frames of rest, which
        // take the speed out of the lift so that distance alone decides. Renaming a row can change
        // what it tests.
        if (std::string(r.what).starts_with("slow"))
            for (int i = 0; i < 10; ++i) rt.step();  // the finger rests before it lifts
        rt.queue_touch(1, touch_phase::ended, r.to_x, 600);
        // Gives the snap time to finish, since the exact position of the page is compared next.
        for (int i = 0; i < 40; ++i) rt.step();
        EXPECT_FLOAT_EQ(pager->horizontal_scroll_position(), 720.0f * static_cast<float>(r.page)) << r.what;
        EXPECT_EQ(pager->horizontal_page_index(), r.page) << r.what;
        EXPECT_FLOAT_EQ(pager->vertical_scroll_position(), 0) << r.what;
    }
}

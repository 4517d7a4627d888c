/*
 * Checks the node tree without a runtime: rotation, sizes, the added-to-stage notice, point
 * mapping, and how touches find their node. The touch tests feed a router directly; it picks the
 * topmost node under a new touch, sends that touch's later phases to the same node, and lets them
 * bubble up to its ancestors. Boxes from the fixture write name and phase to a shared log, so one
 * comparison shows both who heard a touch and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/display/image.hpp"
#include "engine/display/touch_router.hpp"

using namespace engine;

TEST(SceneGraph, RotationIsHeldWithinOneTurn) {
    struct row {
        double set;
        double held;
    };
    const double pi = std::numbers::pi;
    // The held range is open at -pi and closed at pi, so -pi comes back as pi. 10 loses two turns
    // and becomes about -2.57, and 360 is radians too: less 57 turns (358.142) it leaves 1.858.
    const row rows[] = {{10, 10 - 4 * pi}, {360, 1.858}, {pi, pi}, {-pi, pi}, {0.5, 0.5}, {-7, -7 + 2 * pi}};
    for (auto r : rows) {
        auto n = make<node>();
        n->set_rotation(r.set);
        EXPECT_NEAR(n->rotation(), r.held, 1e-3) << r.set;
        EXPECT_GT(n->rotation(), -pi - 1e-6);
        EXPECT_LE(n->rotation(), pi + 1e-6);
    }
}

TEST(SceneGraph, AddedToStageFiresOnceAlsoForHiddenNodes) {
    stage st(720, 1280);
    auto parent = make<node>();
    auto hidden = make<node>();
    hidden->set_visible(false);
    int parent_calls = 0, hidden_calls = 0;
    parent->add_added_to_stage_listener([&] { ++parent_calls; });
    hidden->add_added_to_stage_listener([&] { ++hidden_calls; });
    parent->add_child(hidden);
    EXPECT_EQ(hidden_calls, 0);  // not on a stage yet
    // The deleter does nothing because st lives on the stack and must not be deleted through this
    // pointer.
    auto st_ptr = std::shared_ptr<stage>(&st, [](stage*) {});
    st.add_child(parent);
    EXPECT_EQ(parent_calls, 1);
    EXPECT_EQ(hidden_calls, 1);
    // Leaving the stage and coming back must not fire the listeners again: both counts stay at 1.
    parent->remove_from_parent();
    st.add_child(parent);
    EXPECT_EQ(parent_calls, 1);
    EXPECT_EQ(hidden_calls, 1);
}

TEST(SceneGraph, SizeSettersScaleAndTintKeepsTwentyFourBits) {
    auto q = make<quad>(100, 50, 0xFF123456);
    EXPECT_EQ(q->color(), 0x123456u);
    q->set_width(200);
    EXPECT_FLOAT_EQ(q->scale_x(), 2.0f);
    EXPECT_FLOAT_EQ(q->width(), 200.0f);
    auto c = make<node>();
    c->add_child(q);
    q->set_position(10, 10);
    // The child is 50 high, so 25 gives a scale of 0.5. Its offset of 10 does not count as height;
    // measured from the container's origin the result would be 25 / 60.
    c->set_height(25);
    EXPECT_FLOAT_EQ(c->scale_y(), 0.5f);
    auto t = std::make_shared<texture>();
    t->width = 64;
    t->height = 32;
    auto img = make<image>(t);
    // Bit 24 is set here and has to be dropped, leaving 0xFFFFFF.
    img->set_color(0x1FFFFFF);
    EXPECT_EQ(img->color(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(img->width(), 64.0f);
}

TEST(SceneGraph, PivotAndTransformsMapPointsBothWays) {
    auto parent = make<node>();
    parent->set_position(100, 100);
    parent->set_scale(2);
    auto child = make<quad>(10, 10);
    child->set_pivot(5, 5);
    child->set_position(20, 0);
    child->set_rotation(std::numbers::pi / 2);
    parent->add_child(child);
    // (5, 5) is the pivot, so the rotation does not move it and it lands on the child's position
    // (20, 0). The parent then doubles that and adds 100, which gives (140, 100).
    point g = child->local_to_global(5, 5);
    EXPECT_NEAR(g.x, 140, 1e-3);
    EXPECT_NEAR(g.y, 100, 1e-3);
    point l = child->global_to_local(g.x, g.y);
    EXPECT_NEAR(l.x, 5, 1e-3);
    EXPECT_NEAR(l.y, 5, 1e-3);
}

namespace {

struct touch_fixture : ::testing::Test {
    std::shared_ptr<stage> st = std::make_shared<stage>(720, 1280);
    // Takes a reference to the stage, so st has to be declared first.
    touch_router router{*st};
    std::vector<std::string> log;

    std::shared_ptr<quad> box(const std::string& name, float x, float y) {
        auto q = make<quad>(100, 100);
        q->set_name(name);
        q->set_position(x, y);
        // name is captured by value because the listener lives on after box() has returned.
        q->add_touch_listener([this, name](touch_event& e) {
            // Indexed by the number of the phase, so the words must stay in the order of the
            // touch_phase enumerators.
            static const char* phases[] = {"began", "moved", "stationary", "ended", "cancelled"};
            log.push_back(name + ":" + phases[static_cast<int>(e.t.phase)]);
        });
        return q;
    }
};

}  // namespace

TEST_F(touch_fixture, TouchBeganOnATargetReachesItWithEveryPhase) {
    auto a = box("A", 0, 0);
    auto b = box("B", 300, 0);
    st->add_child(a);
    st->add_child(b);
    router.began(1, 50, 50);
    router.frame();  // the frame it began in
    router.frame();  // held still for a whole frame
    // The finger is over B now, but the touch began on A and stays with it: B hears neither this
    // move nor the lift.
    router.moved(1, 350, 50);
    router.ended(1, 350, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "A:stationary", "A:moved", "A:ended"}));
    log.clear();
    // Begun elsewhere, ended on A: A hears nothing.
    router.began(2, 350, 50);
    router.moved(2, 50, 50);
    router.ended(2, 50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"B:began", "B:moved", "B:ended"}));
}

TEST_F(touch_fixture, CancellingEndsEveryHeldTouchOnceAtItsOwner) {
    st->add_child(box("A", 0, 0));
    st->add_child(box("B", 300, 0));
    router.began(1, 50, 50);
    router.began(2, 350, 50);
    router.moved(2, 360, 60);
    // The owners hear of it in the order the touches began, A before B, and the router then holds
    // no touch.
    router.cancel_all();
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "B:began", "B:moved", "A:cancelled", "B:cancelled"}));
    EXPECT_EQ(router.active_count(), 0u);
    // The fingers' late lifts reach nobody, and a new touch with an old id is a new touch.
    log.clear();
    router.ended(1, 50, 50);
    router.moved(2, 360, 60);
    // With no touch held, a frame has no stationary phase to send.
    router.frame();
    router.began(1, 350, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"B:began"}));
}

TEST_F(touch_fixture, HiddenUntouchableAndBlockedNodesGetNothingAndTopmostWins) {
    auto under = box("under", 0, 0);
    auto over = box("over", 0, 0);
    st->add_child(under);
    st->add_child(over);
    router.began(1, 10, 10);
    router.ended(1, 10, 10);
    over->set_visible(false);
    router.began(2, 10, 10);
    router.ended(2, 10, 10);
    // over is still hidden and under now takes no touch, so touch 3 leaves nothing in the log.
    under->set_touchable(false);
    router.began(3, 10, 10);
    router.ended(3, 10, 10);
    under->set_touchable(true);
    auto holder = make<node>();
    holder->set_touchable(false);
    st->add_child(holder);
    // inner lies on top of under, but its holder is untouchable and that shuts out the children
    // too, so touch 4 goes to under.
    holder->add_child(box("inner", 0, 0));
    router.began(4, 10, 10);
    router.ended(4, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"over:began", "over:ended", "under:began", "under:ended", "under:began",
                                             "under:ended"}));
}

TEST_F(touch_fixture, AFlattenedNodeTakesNoTouchAnywhereAndWhatLiesUnderItDoes) {
    // Each case flattens the node over "under" (or its holder) in one way; a tap far from both and
    // a tap on "under" must not reach it.
    struct flat {
        const char* how;
        float sx, sy, holder_scale;
    };
    for (const flat& f : {flat{"scale 0", 0, 0, 1}, flat{"width 0", 0, 1, 1}, flat{"height 0", 1, 0, 1},
                          flat{"holder at scale 0", 1, 1, 0}}) {
        SCOPED_TRACE(f.how);
        auto s = std::make_shared<stage>(720, 1280);
        // Each case has its own stage and router so that no flattened node stays behind for the
        // next; only the log is shared, hence the clear.
        touch_router r{*s};
        log.clear();
        s->add_child(box("under", 0, 0));
        auto holder = make<node>();
        holder->set_position(400, 400);
        holder->set_scale(f.holder_scale);
        s->add_child(holder);
        // At full scale this box would cover 350 to 450 on the stage both ways. A scale of 0 has
        // no inverse, so a stage point cannot be mapped back into the node, and a hit test that
        // tried could match points far away.
        auto over = box("over", -50, -50);
        over->set_scale_x(f.sx);
        over->set_scale_y(f.sy);
        holder->add_child(over);
        r.began(1, 600, 900);  // nowhere near either
        r.ended(1, 600, 900);
        r.began(2, 10, 10);
        r.ended(2, 10, 10);
        EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));
        // Even the point where the holder sits belongs to the stage itself, as nothing with an
        // area lies there.
        EXPECT_EQ(s->hit_test(400, 400), s.get());
    }
}

TEST_F(touch_fixture, EventsBubbleToAncestorsAndSeveralTouchesRunAtOnce) {
    auto holder = make<node>();
    int holder_phases = 0;
    holder->add_touch_listener([&](touch_event& e) {
        ++holder_phases;
        EXPECT_EQ(e.current_target, holder.get());
    });
    st->add_child(holder);
    auto a = box("A", 0, 0);
    auto b = box("B", 300, 0);
    holder->add_child(a);
    holder->add_child(b);
    router.began(1, 10, 10);
    router.began(2, 310, 10);
    router.ended(2, 310, 10);
    router.ended(1, 10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"A:began", "B:began", "B:ended", "A:ended"}));
    // Two touches with two phases each, all of which began on children of the holder.
    EXPECT_EQ(holder_phases, 4);
}

// A listener that adds listeners while it runs (a button that builds its panel on the first tap)
// keeps its own captures intact, and what it added first hears the next touch, as on the bus.
TEST_F(touch_fixture, AListenerAddedDuringATouchFirstHearsTheNextOne) {
    auto q = box("Q", 0, 0);
    st->add_child(q);
    int added_heard = 0;
    // Longer than the usual small-string buffers, so the captured copy has its text on the heap
    // and a destroyed closure would be likely to show.
    const std::string word = "kept while the list grows";
    // A raw pointer, because a shared one would have the node own a listener that owns the node,
    // and neither would be freed.
    q->add_touch_listener([&, word, q_raw = q.get()](touch_event&) {
        for (int i = 0; i < 64; ++i) q_raw->add_touch_listener([&](touch_event&) { ++added_heard; });
        // Read after the 64 additions on purpose: had the growing list moved or destroyed the
        // running closure, its copy of word would be gone by now.
        log.push_back(word);
    });
    router.began(1, 10, 10);
    EXPECT_EQ(added_heard, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Q:began", word}));
    router.ended(1, 10, 10);
    // The second event reaches the 64 listeners added during the first. It also adds 64 more,
    // which do not hear it, so the count is 64 and not 128.
    EXPECT_EQ(added_heard, 64);
}

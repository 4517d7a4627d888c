// The tutorial: the intro's timeline, the once-seen flag and its analytics, and the pages.
#include "screens/zamp_tutorial.hpp"

#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "screens/zamp_tutorial_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// The screen sits on the stage unopened, so a case can set the flag or attach a recorder before it
// calls open(). With a width of 654, page n of the pager rests at scroll position 654 * n.
struct tutorial : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<zamp_tutorial> screen;
    void SetUp() override {
        test_support::install_built_textures();
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        screen = engine::make<zamp_tutorial>();
        h.stage().add_child(screen);
    }
    // A second call on the same screen, with no hiding in between, stands for a reopening.
    void open() {
        screen->set_visible(true);
        screen->init();
    }
    // Which of the intro's parts are shown: logo, ring, pager, indicator.
    std::string parts() {
        // The order is fixed and a hidden part leaves a dash, so "-RPI" means that the logo is
        // gone and the other three are shown.
        std::string s;
        s += screen->logo->visible() ? 'L' : '-';
        s += screen->big_ring->visible() ? 'R' : '-';
        s += screen->pager->visible() ? 'P' : '-';
        s += screen->indicator->visible() ? 'I' : '-';
        return s;
    }
};

TEST_F(tutorial, TheIntroRunsLogoThenRingThenPages) {
    open();
    EXPECT_EQ(parts(), "L---");
    EXPECT_FLOAT_EQ(screen->logo->scale_x(), 0.2f);
    EXPECT_FLOAT_EQ(screen->logo->alpha(), 0);
    h.seconds(1.15);
    EXPECT_FLOAT_EQ(screen->logo->scale_x(), 1);
    EXPECT_FLOAT_EQ(screen->logo->alpha(), 1);
    h.seconds(1.9);  // 3.05 s: the burst has begun
    EXPECT_EQ(parts(), "L---");
    h.seconds(0.5);  // 3.55 s
    EXPECT_EQ(parts(), "-R--");
    // At 3.55 s the ring is shown but still growing; it has reached full size by 4.55 s.
    EXPECT_LT(screen->big_ring->scale_x(), 1);
    h.seconds(1.0);  // 4.55 s
    EXPECT_EQ(parts(), "-RPI");
    EXPECT_FLOAT_EQ(screen->big_ring->scale_x(), 1);
    // The pager has only begun to fade in at 4.55 s, and a second later it is opaque.
    EXPECT_LT(screen->pager->alpha(), 0.2f);
    h.seconds(1.0);  // 5.55 s
    EXPECT_FLOAT_EQ(screen->pager->alpha(), 1);
    EXPECT_FLOAT_EQ(screen->marker->x(), -75);
    EXPECT_FLOAT_EQ(screen->pager->horizontal_scroll_position(), 0);
}

TEST_F(tutorial, OnlyLaterOpeningsLogTheTutorialAndEveryOneSavesTheFlag) {
    // Attached before the opening, because the events checked here are sent while the screen
    // opens.
    test_support::recorder rec({ProjectEvent::FLURRY, ProjectEvent::SHARED_EVENT});
    h.datos().set(zamp_tutorial_keys::start_tutorial, false);
    open();
    EXPECT_EQ(rec.log, strings{"SHARED_EVENT:save_startutorial"});
    EXPECT_TRUE(h.datos().get_bool(zamp_tutorial_keys::start_tutorial));
    // The flag is now true, so the same call must log the tutorial as well as save the flag.
    rec.clear();
    open();
    EXPECT_EQ(rec.log, (strings{"FLURRY:set_flurry", "SHARED_EVENT:save_startutorial"}));
    EXPECT_EQ(rec.events[0].param(mc_flurry_fields::user_info).as_text(), "SHOW_TUTORIAL");
}

TEST_F(tutorial, PagesMoveTheMarkerAndADragPastTheEndSpringsBackToPlay) {
    open();
    // The pager is opaque by 5.55 s, so the intro is over here.
    h.seconds(5.6);
    auto& pager = *screen->pager;
    // The marker moves 50 per page, centred on 0: page p puts it at -75 + 50 * p.
    const float dots[] = {-75, -25, 25, 75};
    for (int page = 0; page < 4; ++page) {
        // Ten past the resting place, so the marker must follow the nearest page without an exact
        // match: 1318 is still page 2, at 25.
        pager.set_horizontal_scroll_position(654.0f * static_cast<float>(page) + 10);
        h.frames(1);
        EXPECT_FLOAT_EQ(screen->marker->x(), dots[page]) << page;
    }
    // Dragged far beyond the play page.
    pager.set_horizontal_scroll_position(654.0f * 3 + 300);
    // The position is 2262 here, 300 beyond the last page's 1962; the half second after this frame
    // is for the spring back.
    h.frames(1);
    h.seconds(0.5);
    EXPECT_NEAR(pager.horizontal_scroll_position(), 654.0f * 3, 1);
    EXPECT_FLOAT_EQ(screen->marker->x(), 75);

    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    h.tap(*pager.bot_play);
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:open_home"});
}

TEST_F(tutorial, AReopeningStartsOverFromTheLogoAndTheFirstPage) {
    open();
    h.seconds(5.6);
    // Left on page 2, at 1308, so that a pager which kept its place would fail the check for 0
    // below.
    screen->pager->set_horizontal_scroll_position(654.0f * 2);
    h.frames(1);
    open();
    EXPECT_EQ(parts(), "L---");
    h.seconds(3.3);  // the old timeline would have shown the pages by now
    EXPECT_EQ(parts(), "L---");
    // 3.3 and 2.3 make 5.6 s since the second opening, when a full intro is over.
    h.seconds(2.3);
    EXPECT_EQ(parts(), "-RPI");
    EXPECT_FLOAT_EQ(screen->pager->horizontal_scroll_position(), 0);
    EXPECT_FLOAT_EQ(screen->marker->x(), -75);
}

TEST_F(tutorial, ASwipeBackThatStartsOnPlayTurnsThePageAndDoesNotPlay) {
    open();
    h.seconds(5.6);
    auto& pager = *screen->pager;
    pager.set_horizontal_scroll_position(654.0f * 3);
    h.frames(1);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    const auto b = pager.bot_play->bounds_in(&h.stage());
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    bool on_play = false;
    // The node hit may be a child of the button, so the walk goes up through its parents.
    for (const engine::node* hit = h.stage().hit_test(x, y); hit; hit = hit->parent())
        on_play = on_play || hit == pager.bot_play.get();
    ASSERT_TRUE(on_play) << "the swipe begins on PLAY";
    h.rt.queue_touch(0, engine::touch_phase::began, x, y);
    h.frames(1);
    // Ten moves of 40, one a frame, carry the finger 400 to the right, which drags the pager back
    // from page 3 towards page 2.
    for (int i = 1; i <= 10; ++i) {
        h.rt.queue_touch(0, engine::touch_phase::moved, x + 40.0f * static_cast<float>(i), y);
        h.frames(1);
    }
    h.rt.queue_touch(0, engine::touch_phase::ended, x + 400, y);
    h.frames(1);
    EXPECT_EQ(rec.log, strings{});
    h.seconds(1);
    EXPECT_NEAR(pager.horizontal_scroll_position(), 654.0f * 2, 1);
    EXPECT_FLOAT_EQ(screen->marker->x(), 25);
}

TEST_F(tutorial, ThePagerCannotBeTurnedOrPlayedDuringTheIntro) {
    open();
    h.seconds(1);
    // The pager stands on its play page, so PLAY lies on the screen, but the intro covers it.
    auto& pager = *screen->pager;
    pager.set_horizontal_scroll_position(654.0f * 3);
    const auto b = pager.bot_play->bounds_in(&h.stage());
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    // PLAY must lie wholly on the screen, or the tap would miss it for the wrong reason and prove
    // nothing.
    ASSERT_TRUE(b.x >= 0 && b.x + b.width <= 654 && b.y >= 0 && b.y + b.height <= 1163);
    for (const engine::node* hit = h.stage().hit_test(x, y); hit; hit = hit->parent())
        EXPECT_NE(hit, static_cast<const engine::node*>(screen->pager.get()));
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    // Tapped by position and not by node, so the touch goes to whatever lies on top there.
    h.tap(x, y);
    EXPECT_EQ(rec.log, strings{});
    EXPECT_FALSE(pager.visible());
}

}  // namespace

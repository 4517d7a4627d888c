// The map's path selector and top bar: items, taps and drags, the unlock offer, the progress meter.
#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "menus/mc_levels_top_bar.hpp"
#include "menus/menu_paths_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "screens/zamp_levels_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace {

// An id nobody answers.
const char* const stranger = "anything";

using strings = std::vector<std::string>;

// Fixture that fills the store in SetUp but leaves building the bar to the test, so a test can
// change the store first, as the drag test does with path 2's lock.
struct path_selector : ::testing::Test {
    test_support::harness h;
    // Null until build() runs; item() and shown_text() dereference it, so call them after build().
    std::shared_ptr<mc_levels_top_bar> bar;
    // Listens before the bar is built, so that it logs each event when it is sent.
    test_support::recorder rec{{ProjectEvent::SET_PATH, ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS}};

    void SetUp() override {
        test_support::install_built_textures();
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        // Paths 2 to 4 start locked; no lock flag is stored for path 1.
        for (int p = 2; p <= 4; ++p) h.datos().set(engine::key(manager_coins_keys::path_locked_, p), true);
        for (int p = 1; p <= 4; ++p)
            for (int l = 1; l <= 50; ++l) h.datos().set(level_tables_keys::of(p, level_tables_keys::_goal_, l), 3);
    }
    void build() {
        bar = engine::make<mc_levels_top_bar>();
        h.stage().add_child(bar);
    }
    // Takes the 1-based item number, so item(1) is items[0]. The index is unchecked: pass 1 to 8.
    mc_item_paths& item(int i) { return *bar->selector->items[static_cast<std::size_t>(i - 1)]; }
    // Packs the numbers of the visible help texts into decimal digits: text 3 alone gives 3, texts
    // 2 and 4 give 24, none gives 0. Comparing with 1 therefore also proves that the other three
    // are hidden.
    int shown_text() {
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            if (bar->help_texts[static_cast<std::size_t>(i)]->visible()) shown = shown * 10 + i + 1;
        return shown;
    }
};

TEST_F(path_selector, FirstDisplaySelectsItemOneShowsLocksAndHelpTextOne) {
    build();
    // Stops the test here on a wrong count, because item() below would index past the end.
    ASSERT_EQ(bar->selector->items.size(), 8u);
    EXPECT_TRUE(item(1).selected());
    EXPECT_TRUE(item(1).select_mark->visible());
    for (int i = 2; i <= 8; ++i) EXPECT_FALSE(item(i).selected()) << i;
    EXPECT_TRUE(item(1).path_pictures[0]->visible());
    // Path 1 has no lock picture, so path p's lock sits at index p - 2 while its own picture sits
    // at p - 1.
    for (int p = 2; p <= 4; ++p) {
        EXPECT_FALSE(item(p).path_pictures[static_cast<std::size_t>(p - 1)]->visible()) << p;
        EXPECT_TRUE(item(p).lock_pictures[static_cast<std::size_t>(p - 2)]->visible()) << p;
        EXPECT_TRUE(item(p).meter->visible()) << p;
    }
    for (int i = 5; i <= 8; ++i) {
        EXPECT_TRUE(item(i).path_pictures[4]->visible()) << i;
        EXPECT_FALSE(item(i).meter->visible()) << i;
    }
    EXPECT_EQ(shown_text(), 1);
    // Items are spaced 160 apart from 80, which puts item 3 at 400.
    EXPECT_EQ(item(3).x(), 80 + 160 * 2);
    EXPECT_EQ(bar->help_texts[1]->txt_campo->text(), "Unscramble these brain buster words!");
    EXPECT_TRUE(h.datos().get_bool(menu_paths_keys::path_item_activo));
}

TEST_F(path_selector, TapsOnTheSelectedItemAndOnPlaceholdersDoNothing) {
    build();
    rec.clear();
    h.tap(*item(1).path_pictures[0]);
    // At that spacing item 5 lies at 720, beyond the 654 wide screen, so the strip is scrolled
    // before the tap.
    bar->selector->set_horizontal_scroll_position(400);
    h.tap(*item(5).path_pictures[4]);
    EXPECT_EQ(rec.log, strings{});
}

TEST_F(path_selector, ALockedPathOpensItsOfferAndKeepsTheSelection) {
    build();
    struct row {
        int path;
        const char* type;
    };
    rec.clear();
    for (const row r : {row{2, "SCRAMBLE"}, row{3, "WRAPUP"}, row{4, "THEME"}}) {
        rec.clear();
        h.tap(*item(r.path).lock_pictures[static_cast<std::size_t>(r.path - 2)]);
        EXPECT_EQ(rec.log,
                  (strings{"SET_PATH:" + std::to_string(r.path), "CHANGE_SCREEN:open_unlock", "SOUNDS_ACTIONS:click"}));
        // The log holds text, where a number and a string id look the same, so the type is checked
        // on the event itself.
        EXPECT_TRUE(rec.events[0].id().is_number()) << "the path goes as a number";
        EXPECT_EQ(h.datos().get_text(zamp_home_keys::unlock_item_type), r.type);
        EXPECT_TRUE(item(1).selected());
        EXPECT_EQ(shown_text(), 1);
    }
}

TEST_F(path_selector, ABoughtPathShowsItsPictureAndOpensOnlyWhenTapped) {
    build();
    rec.clear();
    h.datos().set(manager_coins_keys::path_locked_3, false);
    // The flag changed after the bar was built; this event makes the items read it again.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, menu_paths_ids::update_paths_buttons);
    EXPECT_TRUE(item(3).path_pictures[2]->visible());
    EXPECT_FALSE(item(3).lock_pictures[1]->visible());
    EXPECT_TRUE(item(1).selected()) << "a redraw keeps the selection";
    // The one entry is the event sent above: the redraw itself chooses no path and opens no
    // screen.
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:update_paths_buttons"});

    rec.clear();
    h.tap(*item(3).path_pictures[2]);
    // An assertion that ends the test, since the next line reads the second event.
    ASSERT_EQ(rec.log, (strings{"SET_PATH:3", "CHANGE_SCREEN:open_level_path", "SOUNDS_ACTIONS:click"}));
    EXPECT_EQ(rec.events[1].param(zamp_levels_fields::value).as_int(), 3);
    EXPECT_TRUE(item(3).selected());
    EXPECT_FALSE(item(1).selected());
    EXPECT_FALSE(item(1).select_mark->visible());
    // Help text 3 slides in from the right.
    EXPECT_EQ(shown_text(), 3);
    EXPECT_GT(bar->help_texts[2]->x(), 654);  // on its way in from 1.5 screen widths
    h.seconds(0.4);
    // Half of the 654 wide screen: the slide runs from 981 to 327 and has ended after 0.4 seconds.
    EXPECT_FLOAT_EQ(bar->help_texts[2]->x(), 327);
    // The items hear the path before the bar does, and the map opens inside the same dispatch.
    rec.clear();
    h.tap(*item(1).path_pictures[0]);
    EXPECT_EQ(rec.log, (strings{"SET_PATH:1", "CHANGE_SCREEN:open_level_path", "SOUNDS_ACTIONS:click"}));
    EXPECT_EQ(shown_text(), 1);
}

TEST_F(path_selector, ASidewaysDragReleasedOverAnItemChoosesNothing) {
    // With path 2 open, a release mistaken for a tap would also move the selection, which the last
    // two checks would catch.
    h.datos().set(manager_coins_keys::path_locked_2, false);
    build();
    rec.clear();
    auto b = item(2).bounds_in(&h.stage());
    const float x = b.x + b.width / 2, y = b.y + 30;
    h.rt.queue_touch(0, engine::touch_phase::began, x, y);
    h.frames(1);
    // Six moves of 25, one per frame, carry the finger 150 to the left; the release comes at the
    // same place as the last move.
    for (int i = 1; i <= 6; ++i) {
        h.rt.queue_touch(0, engine::touch_phase::moved, x - 25.0f * i, y);
        h.frames(1);
    }
    h.rt.queue_touch(0, engine::touch_phase::ended, x - 150, y);
    h.frames(1);
    EXPECT_TRUE(h.datos().get_bool(menu_paths_keys::scrolling_paths));
    // Other events may be logged during the drag; what must be absent is the choice of path 2.
    for (auto& id : rec.log) EXPECT_NE(id, "SET_PATH:2");
    EXPECT_TRUE(item(1).selected());
    EXPECT_FALSE(item(2).selected());
}

TEST_F(path_selector, TheStripAnswersEveryPositionEventWithItsScrollingFlag) {
    build();
    h.datos().set(menu_paths_keys::scrolling_paths, true);
    EventCentral::getInstance().send(ProjectEvent::POS_HOLDER, stranger);
    // The fallback is true, so a missing flag fails as well: the strip must have stored false.
    EXPECT_FALSE(h.datos().get_bool(menu_paths_keys::scrolling_paths, true));
}

TEST(path_meter, WidthAndDotFollowTheCompletedLevels) {
    test_support::harness h;
    test_support::install_built_textures();
    struct row {
        int completed;
        float width;
    };
    // The full width of 110 over 50 levels gives 2.2 per completed level, so 3 levels give 6.6.
    for (const row r : {row{0, 0}, row{3, 6.6f}, row{50, 110}}) {
        for (int l = 1; l <= 50; ++l) {
            // Goals vary from 4 to 6, so each level has to be compared with its own goal. Level 4
            // has goal 5: 5 words complete it, 4 do not.
            h.datos().set(level_tables_keys::of(2, level_tables_keys::_goal_, l), 4 + l % 3);
            // Completed means the best words reached the goal; one short does not count.
            h.datos().set(level_tables_keys::of(2, level_tables_keys::_words_, l),
                          l <= r.completed ? 4 + l % 3 : 3 + l % 3);
        }
        auto meter = engine::make<mc_meter_path>();
        meter->set_progress(2);
        EXPECT_NEAR(meter->bar_width(), r.width, 1e-3) << r.completed;
        EXPECT_NEAR(meter->bar->width(), r.width, 1e-3) << r.completed;
        EXPECT_NEAR(meter->dot_end->x(), r.width + 11, 1e-3) << r.completed;
        // What set_progress stores for the path is the width in pixels, not the number of levels:
        // 110 for all 50.
        EXPECT_NEAR(h.datos().get_real(engine::key(menu_paths_keys::path_, 2, menu_paths_keys::_progres)), r.width,
                    1e-3)
            << r.completed;
        // The start dot stays put while the end dot moves from 11 to 121, so with nothing
        // completed the two share one position.
        EXPECT_FLOAT_EQ(meter->dot_start->x(), 11);
    }
}

}  // namespace

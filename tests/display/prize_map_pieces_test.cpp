// What the daily prize puts on the level map: the BONUS button and the word-of-the-day splash,
// along their timelines on the manual clock.
#include <gtest/gtest.h>

#include "Main_ids.hpp"
#include "display/botones/mc_prizes.hpp"
#include "display/elements/mc_wordday.hpp"
#include "display/elements/mc_wordday_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// Fixture with a manual clock, so every h.seconds call adds to the time already run and the
// expected moments in a test are running totals from init.
struct map_pieces : ::testing::Test {
    test_support::harness h;
    std::unique_ptr<test_support::recorder> rec;
    // Must equal the screen size SetUp stores below: the expected positions are worked out from
    // these, such as the centre at 327, 581.5.
    const float W = 654, H = 1163;

    void SetUp() override {
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        test_support::install_built_textures();
        rec = std::make_unique<test_support::recorder>(
            std::vector<std::string>{ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::CHANGE_SCREEN});
    }
    // Keeps the sound names of the set_sound events in sending order and skips other ids, so
    // comparing the whole list also catches an extra or repeated sound.
    strings sounds() {
        strings out;
        for (const auto& e : rec->events)
            if (e.id_text() == "set_sound") out.push_back(e.param(manager_sound_fields::sound).as_text());
        return out;
    }
};

TEST_F(map_pieces, TheBonusButtonPopsUpOnceAndThenPopsInAtItsCorner) {
    auto b = engine::make<mc_prizes>();
    h.stage().add_child(b);
    b->init();
    EXPECT_TRUE(b->bot_bonus->visible());
    EXPECT_FALSE(b->bot_bonus_2->visible());
    EXPECT_FLOAT_EQ(b->x(), W / 2);
    EXPECT_FLOAT_EQ(b->y(), H / 2);
    EXPECT_FLOAT_EQ(b->scale_x(), 0);
    // The two checks bracket the sound: silent at 0.45 s, played by 0.55 s.
    h.seconds(0.45);
    EXPECT_TRUE(sounds().empty());
    h.seconds(0.1);
    EXPECT_EQ(sounds(), strings{"sfxWODAppear"});
    h.seconds(1.0);  // 1.55 s
    EXPECT_NEAR(b->scale_x(), 1, 0.02);
    h.seconds(1.5);  // 3.05 s: the flight has begun
    EXPECT_EQ(sounds(), (strings{"sfxWODAppear", "sfxWODDisappear"}));
    // The large picture stays up during the flight; the swap to bot_bonus_2 comes only with the
    // button step.
    EXPECT_TRUE(b->bot_bonus->visible());
    h.seconds(0.6);  // 3.65 s: the button step
    EXPECT_FALSE(b->bot_bonus->visible());
    EXPECT_TRUE(b->bot_bonus_2->visible());
    EXPECT_FLOAT_EQ(b->x(), mc_prizes::corner_x);
    EXPECT_FLOAT_EQ(b->y(), mc_prizes::corner_y);
    h.seconds(0.9);
    EXPECT_NEAR(b->scale_x(), 1, 0.02);

    // Every later map: the button pops in at once, silently.
    rec->clear();
    // A repeated init on the same object skips the centre pop-up and starts the corner button from
    // scale 0.
    b->init();
    EXPECT_TRUE(b->bot_bonus_2->visible());
    EXPECT_FLOAT_EQ(b->scale_x(), 0);
    h.seconds(0.85);
    EXPECT_NEAR(b->scale_x(), 1, 0.02);
    EXPECT_TRUE(sounds().empty());
    rec->clear();
    h.tap(*b->bot_bonus_2);
    // The recorder was cleared just before the tap, so the log must hold exactly these two events,
    // the click first.
    EXPECT_EQ(rec->log, (strings{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:open_prizes"}));
}

TEST_F(map_pieces, AMapOpenedDuringThePopUpStopsItAndShowsTheButton) {
    auto b = engine::make<mc_prizes>();
    h.stage().add_child(b);
    b->init();
    h.seconds(1);
    // Interrupts the first timeline at 1 s, after its appear sound but before the flight. The 4 s
    // that follow run past 3.05 s, so a timeline left running would add sfxWODDisappear to the
    // list.
    b->init();
    h.seconds(4);
    EXPECT_FALSE(b->bot_bonus->visible());
    EXPECT_TRUE(b->bot_bonus_2->visible());
    EXPECT_FLOAT_EQ(b->x(), mc_prizes::corner_x);
    EXPECT_EQ(sounds(), strings{"sfxWODAppear"});  // the flight never started
}

TEST_F(map_pieces, TheWordOfTheDayShowsOncePerRunAndFliesToTheCorner) {
    h.datos().set(hud_single_keys::word_day_played, false);
    h.datos().set(mc_wordday_keys::show_worday, true);
    auto w = engine::make<mc_wordday>();
    h.stage().add_child(w);
    EXPECT_FALSE(w->visible());
    EXPECT_FALSE(w->touchable());
    w->init();
    EXPECT_TRUE(w->visible());
    EXPECT_FALSE(w->display_tip);
    // init uses up the flag as it shows the splash, which is why the second init at the end of
    // this test leaves it hidden.
    EXPECT_FALSE(test_support::written(h.datos(), mc_wordday_keys::show_worday).as_bool());
    EXPECT_FLOAT_EQ(w->scale_x(), 0);
    h.seconds(0.55);
    EXPECT_EQ(sounds(), strings{"sfxWODAppear"});
    h.seconds(1.45);  // 2 s
    EXPECT_NEAR(w->scale_x(), 1, 0.02);
    EXPECT_NEAR(w->txt_wordday_bg->rotation(), 0.5, 0.02);
    h.seconds(1.05);
    EXPECT_EQ(sounds(), (strings{"sfxWODAppear", "sfxWODDisappear"}));
    h.seconds(0.6);
    EXPECT_FALSE(w->visible());
    // At 3.65 s in all (0.55 + 1.45 + 1.05 + 0.6) the splash is hidden and rests at 654 - 50 = 604
    // across, 50 down.
    EXPECT_FLOAT_EQ(w->x(), W - 50);
    EXPECT_FLOAT_EQ(w->y(), 50);

    w->init();
    EXPECT_FALSE(w->visible());  // not twice in one run
}

TEST_F(map_pieces, ASecondInitStopsTheSplashWhereItIs) {
    h.datos().set(hud_single_keys::word_day_played, false);
    auto w = engine::make<mc_wordday>();
    h.stage().add_child(w);
    w->init();
    h.seconds(0.8);
    // Scale at 0.8 s, when the second init arrives; the splash must keep exactly this value.
    const float s = w->scale_x();
    w->init();
    // An undisturbed splash is gone by 3.65 s, so still being visible after 5.8 s shows that both
    // the growth and the flight were stopped.
    h.seconds(5);
    EXPECT_FLOAT_EQ(w->scale_x(), s);
    EXPECT_TRUE(w->visible());
    EXPECT_NEAR(w->txt_wordday_bg->rotation(), 1.0, 0.001);  // its background turns on
}

// word_day_played outranks show_worday: nothing shows or sounds, the flag stays set, and
// display_tip turns true instead.
TEST_F(map_pieces, AFoundWordOfTheDayIsNeverAnnounced) {
    h.datos().set(hud_single_keys::word_day_played, true);
    h.datos().set(mc_wordday_keys::show_worday, true);
    auto w = engine::make<mc_wordday>();
    h.stage().add_child(w);
    w->init();
    h.seconds(4);
    EXPECT_FALSE(w->visible());
    EXPECT_TRUE(w->display_tip);
    EXPECT_TRUE(h.datos().get_bool(mc_wordday_keys::show_worday));
    EXPECT_TRUE(sounds().empty());
}

}  // namespace

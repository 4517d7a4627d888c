// The match options over the challenges screen: the two cycles (values outside them included),
// each press stored at once, the social-connect button, and the close that reloads the list.
#include "screens/zamp_options.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/challenge_fixture.hpp"

namespace {

using strings = std::vector<std::string>;

// Opens the options panel inside a running challenges game, presses its buttons, and checks the
// stored match values, the picture shown in each row and the events sent. The panel is looked up
// in the app, not built here, so it shares the game's data and events. A test calls open() before
// it presses anything, as that sends the opening id and waits for the slide and the close button.
// Values a test wants to start from are written to g.datos() before open().
struct options : ::testing::Test {
    test_support::challenges_game g;
    // Members are initialised in the order they are declared, so g has to stay above the panel
    // that is looked up in it.
    std::shared_ptr<zamp_options> panel = test_support::module_of<zamp_options>(*g.app);
    void open() {
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_options);
        g.run_seconds(1.3);  // slid in, the close button popped
    }
    // The name of the one picture shown of a row, or "" when not exactly one is.
    template <class Pictures>
    static std::string shown(const Pictures& pictures, const std::vector<std::string>& names) {
        std::string out;
        int count = 0;
        // Pictures and names are paired by index, so each list of names must follow the panel's
        // own order and be at least as long.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (pictures[i]->visible()) out = names[i], ++count;
        // With no picture or with two the result is "", which matches no expected name, so an old
        // picture left on beside the new one fails the test.
        return count == 1 ? out : "";
    }
    std::string time_shown() const { return shown(panel->time_pictures, {"chall_60", "chall_90", "chall_120"}); }
    std::string letters_shown() const {
        return shown(panel->letter_pictures, {"chall_3", "chall_4", "chall_5", "chall_6"});
    }
};

TEST_F(options, TheCyclesStepAndAnyOtherValueStartsThemAgain) {
    struct row {
        engine::value before;
        int next_time, next_letters;
    };
    // Each value is fed to both cycles. 60 belongs to the times and steps to 90, but is foreign to
    // the letters and gives 3; 4 steps the letters to 5 and restarts the times at 60. Text and an
    // unset value pass through as_int first and must restart both.
    const row rows[] = {{60, 90, 3}, {90, 120, 3}, {120, 60, 3}, {3, 60, 4},  {4, 60, 5},     {5, 60, 6},
                        {6, 60, 3},  {0, 60, 3},   {7, 60, 3},   {45, 60, 3}, {"abc", 60, 3}, {engine::value(), 60, 3}};
    for (const auto& r : rows) {
        EXPECT_EQ(zamp_options::next_time(r.before.as_int()), r.next_time) << r.before.as_text();
        EXPECT_EQ(zamp_options::next_letters(r.before.as_int()), r.next_letters) << r.before.as_text();
    }
}

TEST_F(options, APressStepsTheValueShowsItsPictureStoresAndCountsIt) {
    open();
    EXPECT_EQ(time_shown(), "chall_60");
    EXPECT_EQ(letters_shown(), "chall_3");
    test_support::recorder rec({ProjectEvent::SHARED_EVENT, ProjectEvent::FLURRY});
    // Four presses go full circle from 3, so the wrap from 6 back to 3 is covered and the stored
    // value ends where it began.
    const strings letter_pictures = {"chall_4", "chall_5", "chall_6", "chall_3"};
    for (const auto& expected : letter_pictures) {
        ASSERT_TRUE(g.press(*panel->bot_letters));
        EXPECT_EQ(letters_shown(), expected);
    }
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_letters), 3);
    // Each press sends two events, so four presses make eight. This is an ASSERT because the loop
    // below indexes up to 7.
    ASSERT_EQ(rec.log.size(), 8u);
    // Even entries are the saves and odd ones the analytics: the value is saved before the press
    // is counted.
    for (std::size_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(rec.log[i], "SHARED_EVENT:save_match_options");
        EXPECT_EQ(rec.events[i + 1].param(mc_flurry_fields::user_info).as_text(), "SETUP_MATCH_LETTERS");
    }
    rec.clear();
    ASSERT_TRUE(g.press(*panel->bot_time));
    EXPECT_EQ(time_shown(), "chall_90");
    // Read while the panel is still open: the press stores the value without waiting for the
    // close.
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_time), 90);
    EXPECT_EQ(rec.log, (strings{"SHARED_EVENT:save_match_options", "FLURRY:set_flurry"}));
    EXPECT_EQ(rec.events[1].param(mc_flurry_fields::user_info).as_text(), "SETUP_MATCH_TIME");
}

TEST_F(options, AValueOutsideTheCycleShowsTheLastPictureAndStartsTheCycleAgain) {
    // As an opened match may leave them.
    g.datos().set(match_keys::challenge_time, 45);
    // The panel exists already, so opening it must read the stored values afresh to choose its
    // pictures.
    g.datos().set(match_keys::challenge_letters, 8);
    open();
    EXPECT_EQ(time_shown(), "chall_120");
    EXPECT_EQ(letters_shown(), "chall_6");
    // The press agrees with the picture on show: 45 shows 120, whose next step is 60, and 8 shows
    // 6, whose next step is 3.
    ASSERT_TRUE(g.press(*panel->bot_time));
    ASSERT_TRUE(g.press(*panel->bot_letters));
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_time), 60);
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_letters), 3);
    EXPECT_EQ(time_shown(), "chall_60");
    EXPECT_EQ(letters_shown(), "chall_3");
}

TEST_F(options, ClosingReloadsTheListAtOnceEveryTimeAndTheBackKeyStaysOnTheOptions) {
    open();
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    ASSERT_TRUE(g.press(*panel->bot_close));
    // The reload goes out with the press itself, while the panel has yet to slide away; it is
    // hidden only after the 0.7 s below.
    EXPECT_EQ(rec.log, strings{"APP42_EVENTS:cargar_turnos"});
    EXPECT_TRUE(panel->visible());
    g.run_seconds(0.7);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(g.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_OPTIONS");

    // The back key on the challenges screen closes the hidden panel again: another reload.
    EXPECT_TRUE(g.rt.back_key());
    // Two entries in all, one for each close: a panel that is already hidden still reloads the
    // list.
    EXPECT_EQ(rec.log, (strings{"APP42_EVENTS:cargar_turnos", "APP42_EVENTS:cargar_turnos"}));
    g.run_seconds(0.7);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(g.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_OPTIONS");
    EXPECT_TRUE(g.screen->visible());
}

TEST_F(options, TheSocialConnectShowsWhileNotLoggedInAndHidesOnTheSwitch) {
    open();
    EXPECT_FALSE(test_support::written(g.datos(), mc_facebook_keys::connect_facebook).as_bool());
    EXPECT_TRUE(panel->bot_connect_facebook->visible());
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    ASSERT_TRUE(g.press(*panel->bot_connect_facebook));
    // Searched for, not compared with the whole log, because the press may bring further
    // CHANGE_SCREEN sends that this test does not fix.
    EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "CHANGE_SCREEN:bot_facebook"), rec.log.end());
    // Here the id alone hides the button, as connect_facebook is not yet set. The reopening below
    // checks the other way, where the stored key keeps it hidden.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_app42_ids::hide_bot_facebook);
    EXPECT_FALSE(panel->bot_connect_facebook->visible());
    g.datos().set(mc_facebook_keys::connect_facebook, true);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::close_options);
    // Lets the closing slide end before the panel is opened again.
    g.run_seconds(1);
    open();
    EXPECT_FALSE(panel->bot_connect_facebook->visible());
}

}  // namespace

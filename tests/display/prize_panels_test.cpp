// The prize intro and result panels, and the prize shower, as the alert layer opens them.
#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/efectos/mc_effect_won_prize.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/prize_fixture.hpp"

namespace {

// An id nobody answers.
const char* const stranger = "anything";

using strings = std::vector<std::string>;

// Builds on the shared prize game. SetUp enters play first, then picks the result panel and the
// shower out of the alert layer; the tests use both pointers directly, so a missing shower ends
// the set-up.
struct prize_panels : test_support::prize_game {
    std::shared_ptr<alert_game_prize_fin> fin;
    std::shared_ptr<mc_effect_won_prize> shower;

    void SetUp() override {
        prize_game::SetUp();
        play();
        fin = layer().panel<alert_game_prize_fin>();
        for (const auto& c : layer().children())
            if (auto s = std::dynamic_pointer_cast<mc_effect_won_prize>(c)) shower = s;
        ASSERT_TRUE(shower);
        // Drops what play() recorded, so the tests count only their own events.
        rec->clear();
    }
    // Stores the outcome before sending the opening event, because the tests read the panel's
    // contents right after this returns.
    void open_result(bool winner, int coins, int day, int icon) {
        datos().set(hud_prize_keys::winner_of_bonus, winner);
        datos().set(hud_prize_keys::prize_coins_get, coins);
        datos().set(hud_prize_keys::prize_day, day);
        datos().set(hud_prize_keys::show_icon_prize, icon);
        send(alert_game_ids::open_alert_fin_prize);
    }
    std::string number() { return fin->txt_number->txt_campo->text(); }
};

TEST_F(prize_panels, TheIntroPanelOffersOnlyPlay) {
    auto intro = layer().panel<alert_game_prize_init>();
    EXPECT_EQ(intro->bot_play->Link, "init_game_prizes");
    EXPECT_FLOAT_EQ(intro->bot_play->y(), 140);
    EXPECT_FLOAT_EQ(intro->txt_scratch8->y(), -80);
}

TEST_F(prize_panels, TheResultShowsTheWinTheCoinsOrTomorrow) {
    struct row {
        const char* name;
        bool winner;
        int coins, day, icon;
        bool congrats, tomorrow, icon_shown;
        const char* figure;
        bool fanfare;
    };
    // With a win the figure follows the day, not the coins passed in: 325 coins on day 1 still
    // read 250. Without a win the coins themselves are shown, and with neither the panel speaks of
    // tomorrow.
    const row rows[] = {
        {"BONUS on day 1 with coins", true, 325, 1, 1, true, false, true, "250", true},
        {"BONUS on day 4", true, 0, 4, 2, true, false, true, "9", true},
        {"BONUS on day 7", true, 0, 7, 3, true, false, true, "1", true},
        {"eight cells", false, 150, 3, 1, true, false, true, "150", true},
        {"closed gate", false, 0, 2, 1, false, true, false, "", false},
    };
    for (const auto& r : rows) {
        rec->clear();
        open_result(r.winner, r.coins, r.day, r.icon);
        EXPECT_EQ(shown_panel(), fin) << r.name;
        EXPECT_EQ(fin->txt_congrats_prize->visible(), r.congrats) << r.name;
        EXPECT_EQ(fin->txt_tomorrow->visible(), r.tomorrow) << r.name;
        EXPECT_EQ(fin->icon->visible(), r.icon_shown) << r.name;
        // icon counts from 1 and the array from 0, so icon 2 means only icons[1] is visible. The
        // closed gate row still selects icons[0], though the holder around it is hidden.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fin->icon->icons[static_cast<std::size_t>(i)]->visible(), i + 1 == r.icon) << r.name;
        EXPECT_EQ(number(), r.figure) << r.name;
        EXPECT_EQ(count("WON_EFFECT:init_explode"), r.fanfare ? 1 : 0) << r.name;
        // The closed gate comes last, after a row that showed the shower, so it also checks that
        // opening the panel hides it again.
        EXPECT_EQ(shower->visible(), r.fanfare) << r.name;
        // Short of the five seconds that close the panel, so the next row opens it while it is
        // still up.
        h.seconds(1);
    }
}

TEST_F(prize_panels, ATouchOnThePanelClosesAtOnceAndOnlyOnce) {
    open_result(false, 100, 1, 1);
    h.seconds(1);
    rec->clear();
    // Taps are given in stage coordinates, so the panel's own origin is converted first.
    const auto c = fin->local_to_global(0, 0);
    h.tap(c.x, c.y + 200);  // on the panel, off every picture but its background
    EXPECT_EQ(ids("CHANGE_SCREEN"), strings{"open_levels"});
    EXPECT_EQ(ids("SOUNDS_ACTIONS").front(), "click");
    // Runs past the five second timer; a count still at 1 means the touch left no second closing
    // behind.
    h.seconds(6);
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 1);
}

TEST_F(prize_panels, ATouchOnTheCurtainDoesNotClose) {
    open_result(false, 100, 1, 1);
    h.seconds(1);
    rec->clear();
    h.tap(10, 10);
    // Only one second has passed since opening, so the timer could not have sent open_levels
    // either.
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 0);
}

TEST_F(prize_panels, FiveSecondsCloseThePanelAndAPauseHoldsThem) {
    open_result(false, 0, 1, 1);
    // The closing falls between 4.9 s and 5.1 s.
    h.seconds(4.9);
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 0);
    h.seconds(0.2);
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 1);

    datos().set(hud_prize_keys::play_for_bonus, true);
    datos().set(manager_shared_keys::time_save_lives, static_cast<double>(h.rt.now_ms()));
    send(app_stage_wendrake_ids::open_prizes);  // back on the screen: a closed gate, and the panel's timer starts again
    h.seconds(2);
    ASSERT_EQ(shown_panel(), fin);
    rec->clear();
    send(zamp_game_single_ids::pause_game);
    // Twice the panel's whole time, with about 2 s already used before the pause: a timer still
    // running would have closed it.
    h.seconds(10);
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 0);
    h.rt.tweens().resume_all();
    // 2 s before the pause plus 4 s now passes five, while 4 s alone would not, so the pause must
    // keep the time already spent.
    h.seconds(4);
    EXPECT_EQ(count("CHANGE_SCREEN:open_levels"), 1);
}

TEST_F(prize_panels, AnyOpeningHidesTheShower) {
    // A win with no coins is enough to bring up the shower, which the next opening must then hide.
    open_result(true, 0, 2, 2);
    EXPECT_TRUE(shower->visible());
    send(alert_game_ids::open_alert_init_prize);
    EXPECT_FALSE(shower->visible());
    // The id means nothing to anyone, yet the shower appears: it answers the event type whatever
    // id comes with it.
    EventCentral::getInstance().send(ProjectEvent::WON_EFFECT, stranger);
    EXPECT_TRUE(shower->visible());
}

}  // namespace

// The daily prize screen: its gate, the start of a game, its pause, and the tally's credits and end.
#include <cmath>
#include <limits>

#include "app_stage_wendrake_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/prize_fixture.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::prize_game;

// Sixteen cells: 0 to 4 spell the word, 5 to 15 are $25 each. The tests pick cells by index and
// work out their totals from this order, so moving an entry changes the sums they expect.
const strings day_1_card = {"B",   "O",   "N",   "U",   "S",   "$25", "$25", "$25",
                            "$25", "$25", "$25", "$25", "$25", "$25", "$25", "$25"};

struct prize_gate : prize_game {};

// Each row stores a flag and a stamp, runs the gate again and looks at the panel it chooses. With
// the flag unset the stamp is not consulted and the game opens. With it set, an age of 43,200,000
// ms (12 h) still waits and one millisecond more opens. A stamp that cannot be read as a number
// opens the game instead of locking the player out.
TEST_F(prize_gate, OpensForTheFirstGameAndAfterMoreThanTwelveHours) {
    struct row {
        const char* name;
        bool played_before;
        engine::value stamp_age_ms;  // now - stamp; a text for a broken stamp
        const char* panel;
        bool restamps;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const row rows[] = {
        {"first game, stamp just now", false, 0.0, "open_alert_init_prize", false},
        {"under 12 h", true, 3'600'000.0, "open_alert_fin_prize", false},
        {"exactly 12 h", true, 43'200'000.0, "open_alert_fin_prize", false},
        {"12 h and 1 ms", true, 43'200'001.0, "open_alert_init_prize", false},
        {"clock moved back", true, -5'000'000.0, "open_alert_fin_prize", true},
        {"broken stamp", true, engine::value("soon"), "open_alert_init_prize", false},
        {"stamp not a number", true, nan, "open_alert_init_prize", false},
    };
    open_prizes();
    for (const auto& r : rows) {
        datos().set(hud_prize_keys::play_for_bonus, r.played_before);
        // The clock has to stand still from here to the checks: the rows on either side of 12 h
        // differ by 1 ms, and the restamped value is compared for equality.
        const double now = static_cast<double>(h.rt.now_ms());
        if (r.stamp_age_ms.is_number())
            datos().set(manager_shared_keys::time_save_lives,
                        std::isnan(r.stamp_age_ms.as_real()) ? nan : now - r.stamp_age_ms.as_real());
        else
            datos().set(manager_shared_keys::time_save_lives, r.stamp_age_ms);
        // The counts below belong to one row, so what the opening and the earlier rows sent has to
        // go first.
        rec->clear();
        screen().alert_help();
        const auto sent = ids("CHANGE_SCREEN");
        ASSERT_FALSE(sent.empty()) << r.name;
        // Other screen commands may come before it; the last one sent decides the panel.
        EXPECT_EQ(sent.back(), r.panel) << r.name;
        EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), r.restamps ? 1 : 0) << r.name;
        EXPECT_EQ(count("TIME_DAILY_EVENT:check_time_daily"), r.played_before ? 1 : 0) << r.name;
        // A negative age puts the stamp in the future. Left there, 5,000,000 ms ahead, it would
        // add that time to the wait.
        if (r.restamps) {
            // The wait starts again from now, the day and the flag unchanged.
            EXPECT_EQ(datos().get_real(manager_shared_keys::time_save_lives), static_cast<double>(h.rt.now_ms()))
                << r.name;
            EXPECT_TRUE(datos().get_bool(hud_prize_keys::play_for_bonus));
        }
    }
}

// The values set before the opening stand for leftovers of an earlier screen or game. Entry has to
// replace them, or the new game would begin paused, on a day outside 1 to 7, or already won.
TEST_F(prize_gate, EntryStopsEveryTweenSetsThePrizeBoardAndClearsTheHandBack) {
    auto far = engine::make<engine::node>();
    h.stage().add_child(far);
    // Ten seconds long, so after the one second run below it would still be moving if entry had
    // not stopped it.
    h.rt.tweens().to(far, 10.0f, {{"x", 500.0f}});
    datos().set(zamp_game_single_keys::set_pause_alert, true);
    datos().set(hud_prize_keys::bonus_day, 9);  // out of the cycle
    datos().set(hud_prize_keys::winner_of_bonus, true);
    send(app_stage_wendrake_ids::open_prizes);
    h.seconds(1);
    EXPECT_FALSE(h.rt.tweens().is_tweening(far.get()));
    EXPECT_EQ(datos().get_text(manager_levels_keys::board_type_game), "PRIZE");
    EXPECT_EQ(datos().get_int(hud_prize_keys::show_icon_prize), 1);
    EXPECT_FALSE(test_support::written(datos(), zamp_game_single_keys::set_pause_alert).as_bool());
    EXPECT_EQ(datos().get_int(hud_prize_keys::bonus_day), 1);
    EXPECT_FALSE(test_support::written(datos(), hud_prize_keys::winner_of_bonus).as_bool());
    EXPECT_EQ(test_support::written(datos(), hud_prize_keys::items_scratchs).as_int(), 0);
    // Stopping every tween on entry must not leave the screen itself half shown: after a second it
    // stands at full size and opacity.
    EXPECT_FLOAT_EQ(board().scale_x(), 1);
    EXPECT_FLOAT_EQ(screen().alpha(), 1);
}

// The flag with a stamp of this very moment gives an age of zero, well inside the wait.
TEST_F(prize_gate, AClosedGateShowsTheTomorrowViewOverACardThatTakesNoTouch) {
    datos().set(hud_prize_keys::play_for_bonus, true);
    datos().set(manager_shared_keys::time_save_lives, static_cast<double>(h.rt.now_ms()));
    open_prizes();
    auto fin = layer().panel<alert_game_prize_fin>();
    EXPECT_EQ(shown_panel(), fin);
    EXPECT_TRUE(fin->txt_tomorrow->visible());
    EXPECT_FALSE(fin->icon->visible());
    // Even with the layer gone, the card is not in play.
    send(alert_game_ids::close_alerts);
    tap_cell(0);
    EXPECT_EQ(test_support::written(datos(), hud_prize_keys::items_scratchs).as_int(), 0);
    EXPECT_FALSE(cell(0).credited());
}

// Starts every tally test from a running game with a known card. The recorder is cleared last, so
// that counts start with the test's own touches.
struct prize_tally : prize_game {
    void SetUp() override {
        prize_game::SetUp();
        play();
        lay(day_1_card);
        rec->clear();
    }
};

TEST_F(prize_tally, PlayStartsTheGameAndPauseHoldsEveryTweenWithoutAPanel) {
    EXPECT_TRUE(datos().get_bool(manager_levels_keys::jugando));
    EXPECT_TRUE(board().running());
    EXPECT_FALSE(layer().visible());
    auto n = engine::make<engine::node>();
    h.stage().add_child(n);
    h.rt.tweens().to(n, 1.0f, {{"x", 100.0f}});
    send(zamp_game_single_ids::pause_game);
    EXPECT_FALSE(test_support::written(datos(), manager_levels_keys::jugando).as_bool());
    // Twice the length of the tween: had the pause not held it, x would be 100 by now.
    h.seconds(2);
    EXPECT_FLOAT_EQ(n->x(), 0);
    EXPECT_FALSE(layer().visible());
    // The cells do not depend on `jugando`: the game can still be finished.
    tap_cell(5);
    EXPECT_TRUE(cell(5).credited());
}

// A cell has two separate steps: touch-down counts it towards the eight, the lift pays its prize.
// Both happen once per cell, so the two later taps leave the count at 1 and the coins at 25.
TEST_F(prize_tally, ACellCountsOnceAndCreditsOnItsFirstLift) {
    const auto c = centre(5);
    touch(engine::touch_phase::began, c);
    EXPECT_TRUE(cell(5).counted());
    EXPECT_EQ(datos().get_int(hud_prize_keys::items_scratchs), 1);
    EXPECT_FALSE(cell(5).credited());
    touch(engine::touch_phase::ended, c);
    EXPECT_TRUE(cell(5).credited());
    EXPECT_EQ(datos().get_int(hud_prize_keys::prize_coins_get), 25);
    tap_cell(5);
    tap_cell(5);
    EXPECT_EQ(datos().get_int(hud_prize_keys::items_scratchs), 1);
    EXPECT_EQ(datos().get_int(hud_prize_keys::prize_coins_get), 25);
    // Cell 5 holds coins, so this event announces the credit of any prize, not just of a letter.
    EXPECT_EQ(count("CHANGE_SCREEN:set_letter_prize_bonus"), 1);
    // Every touch-down taps, counted or not; each coin credit rings once.
    int taps = 0;
    for (const auto& e : rec->events)
        taps += e.id_text() == "set_sound" && e.param(manager_sound_fields::sound).as_text() == "sfxLetterTap1";
    EXPECT_EQ(taps, 3);
}

TEST_F(prize_tally, CreditsByPrize) {
    tap_cell(0);  // B
    EXPECT_TRUE(screen().hud->letters[0]->win_prize);
    EXPECT_TRUE(screen().hud->letters[0]->star->visible());
    EXPECT_EQ(screen().hud->letters[0]->bg->Imagen->color(), 0x6BE0F4u);
    EXPECT_FALSE(screen().hud->letters[1]->win_prize);
    // The card laid in the set-up has no coins but $25, so the cell is given another prize before
    // its touch. The letter tapped above added no coins, which is why the total is exactly 100
    // here and 150 after the next cell.
    cell(6).init("$100");
    tap_cell(6);
    EXPECT_EQ(datos().get_int(hud_prize_keys::prize_coins_get), 100);
    EXPECT_EQ(screen().hud->coins->txt_coins->txt_campo->text(), "100");
    EXPECT_EQ(count("SOUNDS_ACTIONS:coin"), 1);
    cell(7).init("$50");
    tap_cell(7);
    EXPECT_EQ(screen().hud->coins->txt_coins->txt_campo->text(), "150");
}

// Seven coin cells and one letter reach the eighth cell without the full word, the ordinary way
// for a game to end.
TEST_F(prize_tally, TheEighthTouchedCellEndsTheGameOnceInOrder) {
    datos().set(hud_prize_keys::bonus_day, 2);
    for (std::size_t i = 5; i < 12; ++i) tap_cell(i);
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 0);
    rec->clear();
    tap_cell(0);  // the eighth: a letter, no BONUS
    // The recorder listens after the game, so the credit itself shows after what it caused.
    strings order;
    // Searching from position 0 alone makes this a test for a prefix. Sounds and other channels
    // are dropped, as their place in the order is not at issue.
    for (const auto& l : rec->log)
        if (l.rfind("CHANGE_SCREEN:", 0) == 0 || l == "SHARED_EVENT:save_time_daily") order.push_back(l);
    EXPECT_EQ(order,
              (strings{"SHARED_EVENT:save_time_daily", "CHANGE_SCREEN:gana_coins", "CHANGE_SCREEN:open_alert_fin_prize",
                       "CHANGE_SCREEN:add_prize_powerup", "CHANGE_SCREEN:add_prize_powerup",
                       "CHANGE_SCREEN:add_prize_powerup", "CHANGE_SCREEN:set_letter_prize_bonus"}));
    // The day just played is kept apart from the next one: 2 stays in one key while the other has
    // already moved on to 3.
    EXPECT_EQ(datos().get_int(hud_prize_keys::prize_day), 2);
    EXPECT_EQ(datos().get_int(hud_prize_keys::bonus_day), 3);
    EXPECT_TRUE(datos().get_bool(hud_prize_keys::play_for_bonus));
    EXPECT_EQ(datos().get_int(hud_prize_keys::show_icon_prize), 1);
    EXPECT_FALSE(board().running());
    // Starts at -1 so that a missing payout cannot pass for a payout of 0.
    int gana = -1;
    std::vector<std::pair<std::int64_t, std::int64_t>> grants;
    for (const auto& e : rec->events) {
        if (e.id_text() == "gana_coins") gana = static_cast<int>(e.param(manager_coins_fields::gana).as_int());
        if (e.id_text() == "add_prize_powerup")
            grants.emplace_back(e.param(hud_single_powerups_fields::power).as_int(),
                                e.param(hud_single_powerups_fields::count).as_int());
    }
    // Seven cells of $25 make 175; the letter pays no coins. The three power-ups still come, one
    // of each, though the word was not completed.
    EXPECT_EQ(gana, 175);
    EXPECT_EQ(grants, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 1}, {2, 1}, {3, 1}}));
    // Nothing after the end counts, credits or ends again.
    rec->clear();
    tap_cell(12);
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 0);
    EXPECT_EQ(count("CHANGE_SCREEN:set_letter_prize_bonus"), 0);
}

// One full cycle of seven days. On days 1, 3 and 5 the bonus is coins added to the scratched ones:
// 75 + 250 = 325 on day 1. On days 2, 4 and 6 it is power-ups, and the figure is the sum over the
// three kinds: 3 of each shows 9. Day 7 has its own icon and leads back to day 1.
TEST_F(prize_tally, TheFifthLetterWinsTheDayBonusAtOnce) {
    struct row {
        int day;
        int coins_before;  // scratched coins
        int gana;
        int icon;
        const char* figure;
        int next_day;
        int grant;
    };
    const row rows[] = {{1, 75, 325, 1, "250", 2, 0}, {2, 0, 0, 2, "3", 3, 1},     {3, 25, 525, 1, "500", 4, 0},
                        {4, 0, 0, 2, "9", 5, 3},      {5, 0, 750, 1, "750", 6, 0}, {6, 0, 0, 2, "15", 7, 5},
                        {7, 0, 0, 3, "1", 1, 0}};
    for (const auto& r : rows) {
        datos().set(hud_prize_keys::bonus_day, r.day);
        // The end of the previous row's game set this flag, which would close the gate and leave
        // no game to play.
        datos().set(hud_prize_keys::play_for_bonus, false);
        open_prizes();
        h.tap(*layer().panel<alert_game_prize_init>()->bot_play);
        lay(day_1_card);
        // On day 1 three coin cells and five letters make eight, so the last letter meets both end
        // conditions at once; the single save checked below shows that the game still ends once.
        // The other days end at five or six cells, before the eighth.
        for (int c = 0; c < r.coins_before / 25; ++c) tap_cell(5 + static_cast<std::size_t>(c));
        rec->clear();
        for (std::size_t i = 0; i < 5; ++i) tap_cell(i);
        EXPECT_TRUE(datos().get_bool(hud_prize_keys::winner_of_bonus)) << r.day;
        EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 1) << r.day;
        int gana = -1, grants = 0;
        for (const auto& e : rec->events) {
            if (e.id_text() == "gana_coins") gana = static_cast<int>(e.param(manager_coins_fields::gana).as_int());
            if (e.id_text() == "add_prize_powerup") {
                ++grants;
                EXPECT_EQ(e.param(hud_single_powerups_fields::count).as_int(), r.grant) << r.day;
            }
        }
        // A day without coins still sends the payout, with 0.
        EXPECT_EQ(gana, r.gana) << r.day;
        EXPECT_EQ(grants, r.grant ? 3 : 0) << r.day;
        EXPECT_EQ(datos().get_int(hud_prize_keys::show_icon_prize), r.icon) << r.day;
        EXPECT_EQ(datos().get_int(hud_prize_keys::bonus_day), r.next_day) << r.day;
        // The coins slot still shows the scratched coins only.
        EXPECT_EQ(screen().hud->coins->txt_coins->txt_campo->text(), std::to_string(r.coins_before)) << r.day;
        auto fin = layer().panel<alert_game_prize_fin>();
        EXPECT_EQ(shown_panel(), fin) << r.day;
        EXPECT_EQ(fin->txt_number->txt_campo->text(), r.figure) << r.day;
        // The icon number counts from 1, the list of icons from 0.
        EXPECT_TRUE(fin->icon->icons[static_cast<std::size_t>(r.icon - 1)]->visible()) << r.day;
    }
}

TEST_F(prize_tally, TheCardFollowsOneFingerAtATime) {
    // Two fingers down on two cells: the second is ignored, so the game cannot stall at nine.
    for (std::size_t i = 5; i < 11; ++i) tap_cell(i);  // six cells touched
    touch(engine::touch_phase::began, centre(11), 1);
    touch(engine::touch_phase::began, centre(12), 2);
    EXPECT_TRUE(cell(11).counted());
    EXPECT_FALSE(cell(12).counted());
    // The ignored finger lifts first, while the other is still down: its lift must neither credit
    // its own cell nor end the hold of the first finger.
    touch(engine::touch_phase::ended, centre(12), 2);
    EXPECT_FALSE(cell(12).credited());
    touch(engine::touch_phase::ended, centre(11), 1);
    EXPECT_TRUE(cell(11).credited());
    // Six cells, then cell 11, then this one: cell 12 is not among the eight.
    tap_cell(13);  // the eighth
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 1);
    EXPECT_EQ(count("CHANGE_SCREEN:open_alert_fin_prize"), 1);
}

// The eighth cell is already counted when the touch is cancelled, yet the game goes on, because
// the end waits for the credit and not for the count.
TEST_F(prize_tally, AFingerLostToADeactivationCreditsNothingAndTheCellCreditsAtItsNextLift) {
    for (std::size_t i = 5; i < 12; ++i) tap_cell(i);
    touch(engine::touch_phase::began, centre(12), 3);
    EXPECT_TRUE(cell(12).counted());
    h.rt.lifecycle(engine::lifecycle_event::deactivate);
    h.rt.lifecycle(engine::lifecycle_event::activate);
    h.frames(1);
    EXPECT_FALSE(cell(12).credited()) << "a cancelled touch is no lift";
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 0);
    // The late lift of that finger reaches nobody; the card takes a new finger at once.
    touch(engine::touch_phase::ended, centre(12), 3);
    EXPECT_FALSE(cell(12).credited());
    // The cell was counted at its first touch, so this tap adds nothing to the count, but its lift
    // brings the missing credit and with it the end of the game.
    tap_cell(12);
    EXPECT_TRUE(cell(12).credited());
    EXPECT_EQ(count("SHARED_EVENT:save_time_daily"), 1);
    EXPECT_EQ(count("CHANGE_SCREEN:open_alert_fin_prize"), 1);
}

}  // namespace

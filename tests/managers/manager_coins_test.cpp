// The coin manager: credits, the seven buys with enough and too few coins, the start-up answer,
// and a balance that stays a whole number of at least 0 whatever happens.
#include "managers/manager_coins.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// The buy of power-up pack 1, 2 and 3.
const char* const packs[] = {manager_coins_ids::bot_get_power_1, manager_coins_ids::bot_get_power_2,
                             manager_coins_ids::bot_get_power_3};

// Records what is sent on five channels as short texts, so a test can compare a whole run of
// messages, with their order, in one step.
struct coins : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<manager_coins> manager = std::make_shared<manager_coins>();
    strings log;  // channel:id, with the sound, power and analytics name where they matter

    // Each test starts on a single-player board with no coins and with the time mode and paths 2
    // to 4 locked.
    void SetUp() override {
        h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
        h.datos().set(manager_coins_keys::coins, 0);
        for (const char* k : {manager_coins_keys::timemode_locked, manager_coins_keys::path_locked_2,
                              manager_coins_keys::path_locked_3, manager_coins_keys::path_locked_4})
            h.datos().set(k, true);
        // Heard before the manager, so the log runs in the order things were sent.
        for (const char* ch : {ProjectEvent::CHANGE_SCREEN, ProjectEvent::SHARED_EVENT, ProjectEvent::LIVES_EVENT,
                               ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::FLURRY}) {
            const std::string name = test_support::recorder::short_name(ch);
            EventCentral::getInstance().addEventListener(ch, [this, name](const ProjectEvent& e) {
                // An entry is the channel, the id and then the fields that are present, such as
                // SOUNDS_ACTIONS:set_sound sfxPurchase.
                std::string entry = name + ":" + e.id_text();
                for (const char* field : {"sound", "power", "user_info"})
                    if (!e.param(field).is_absent()) entry += " " + e.param(field).as_text();
                // What the bag says at each step matters to the order contracts.
                if (e.id_text() == "add_powerup")
                    entry += h.datos().get_bool(zamp_game_single_keys::set_pause_alert) ? " flag" : " noflag";
                // The balance is read while the save message is being heard, so an entry ending in
                // =0 proves that the bag was charged before the save was asked for.
                if (e.id_text() == "save_coins") entry += " =" + h.datos().get(manager_coins_keys::coins).as_text();
                log.push_back(entry);
            });
        }
        h.stage().add_child(manager);
    }
    // Sends one command on the screen channel and leaves just the manager's reactions in the log.
    // Dropping the first entry is right because the fixture's listener was added before the
    // manager and hears the command before any reaction to it.
    void send(const std::string& id, engine::record more = {}) {
        log.clear();
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id, std::move(more));
        if (!log.empty()) log.erase(log.begin());  // the command itself, heard first
    }
    // The fallback of -1 is outside the valid range, so an unreadable balance cannot pass for 0.
    std::int64_t balance() { return h.datos().get(manager_coins_keys::coins).as_int(-1); }
};

TEST_F(coins, ACreditAddsTheWholeNonNegativePartAndAlwaysSavesRedrawsAndSounds) {
    // The start and the gain are engine values and not integers, so that a row can also hold a
    // fraction, a text or nothing.
    struct row {
        engine::value start, gana;
        std::int64_t after;
    };
    const auto most = std::numeric_limits<std::int64_t>::max();
    // A gain of 12.9 counts as 12, the text 40 counts as 40, and a negative, unreadable, absent or
    // NaN gain counts as 0. Near the top the sum stops at the largest 64-bit integer instead of
    // overflowing, both for a small gain and for 1e30, which does not fit the type at all.
    const row rows[] = {
        {10, 100, 110},        {10, 0, 10},
        {10, 12.9, 22},        {10, -5, 10},
        {10, "abc", 10},       {10, engine::value(), 10},
        {10, "40", 50},        {10, std::nan(""), 10},
        {most - 5, 100, most}, {10, 1e30, most},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gana.as_text());
        h.datos().set(manager_coins_keys::coins, r.start);
        send(manager_coins_ids::gana_coins, {{manager_coins_fields::gana, r.gana}});
        EXPECT_EQ(balance(), r.after);
        // The same three messages are expected in all rows, even where the gain was 0 and the
        // balance did not move.
        EXPECT_EQ(log, (strings{"SHARED_EVENT:save_coins =" + std::to_string(r.after), "LIVES_EVENT:update_coins",
                                "SOUNDS_ACTIONS:coin"}));
    }
}

TEST_F(coins, InitCoinsRedrawsAndMakesADamagedBalanceWhole) {
    struct row {
        engine::value stored;
        std::int64_t shown;
    };
    // Fractions lose their decimals, so 12.7 becomes 12, and negative, unreadable or absent
    // balances become 0.
    const row rows[] = {{40, 40}, {0, 0}, {-3, 0}, {12.7, 12}, {-0.5, 0}, {"junk", 0}, {engine::value(), 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.stored.as_text());
        h.datos().set(manager_coins_keys::coins, r.stored);
        log.clear();
        // This command travels on the lives channel, so send() cannot be used and the command
        // itself stays as the first entry of the log.
        EventCentral::getInstance().send(ProjectEvent::LIVES_EVENT, manager_coins_ids::init_coins);
        EXPECT_EQ(balance(), r.shown);
        // balance() returns an integer whatever is stored, so the type in the bag needs a check of
        // its own.
        EXPECT_TRUE(h.datos().get(manager_coins_keys::coins).is_integer());
        EXPECT_EQ(log, (strings{"LIVES_EVENT:init_coins", "LIVES_EVENT:update_coins"}));  // nothing saved
    }
}

TEST_F(coins, APackCostsThreeHundredAndRunsTheHandBackInItsOrder) {
    struct row {
        std::int64_t start;
        int kind;
        std::int64_t after;
    };
    // Start balances cover the exact price, plenty, and one coin over: 300 leaves 0, 1000 leaves
    // 700 and 301 leaves 1.
    for (const row r : {row{300, 1, 0}, row{1000, 2, 700}, row{301, 3, 1}}) {
        SCOPED_TRACE(r.kind);
        h.datos().set(manager_coins_keys::coins, r.start);
        // Reset in each round, so the word flag in the log proves that this very buy set the pause
        // before it handed over the power-up.
        h.datos().set(zamp_game_single_keys::set_pause_alert, false);
        send(packs[r.kind - 1]);
        EXPECT_EQ(balance(), r.after);
        const std::string n = std::to_string(r.kind);
        // The charge is saved and redrawn before the power-up is added, and the alert closes after
        // that. The purchase sound and the analytics entry come last.
        EXPECT_EQ(log, (strings{"SHARED_EVENT:save_coins =" + std::to_string(r.after), "LIVES_EVENT:update_coins",
                                "SOUNDS_ACTIONS:coin", "CHANGE_SCREEN:add_powerup " + n + " flag",
                                "CHANGE_SCREEN:close_alerts", "SOUNDS_ACTIONS:set_sound sfxPurchase",
                                "FLURRY:set_flurry SHOP_POWERUP_" + n}));
    }
}

TEST_F(coins, APackIsNotSoldShortOfCoinsNorOffARunningBoard) {
    struct row {
        const char* board;
        std::int64_t start;
    };
    // The first two rows have a board that sells but too few coins; the last two have coins enough
    // but a board that does not sell. Each reason must be enough to refuse.
    for (const row r : {row{"SINGLE", 299}, row{"MULTIPLAYER", 0}, row{"PRIZE", 5000}, row{"", 5000}}) {
        SCOPED_TRACE(r.board);
        h.datos().set(manager_levels_keys::board_type_game, r.board);
        h.datos().set(manager_coins_keys::coins, r.start);
        h.datos().set(zamp_game_single_keys::set_pause_alert, false);
        for (int kind = 1; kind <= 3; ++kind) {
            send(packs[kind - 1]);
            // A refusal is silent: no message on any recorded channel, not even a redraw.
            EXPECT_EQ(log, strings{});
        }
        EXPECT_EQ(balance(), r.start);
        // The pause flag must stay as it was, or a refused buy would leave it set with no power-up
        // to follow.
        EXPECT_FALSE(test_support::written(h.datos(), zamp_game_single_keys::set_pause_alert).as_bool());
    }
    // A challenge turn buys through its own bar.
    h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    // With exactly 300 coins the same board sells, so the refusal in the MULTIPLAYER row above
    // came from the missing coins.
    h.datos().set(manager_coins_keys::coins, 300);
    send(manager_coins_ids::bot_get_power_2);
    EXPECT_EQ(balance(), 0);
}

// One row per thing to unlock: the command, its price, the lock flag it clears, the screen message
// that follows and the analytics name.
struct unlock_row {
    const char* id;
    std::int64_t price;
    const char* flag;
    const char* follow_up;
    const char* analytics;
};
// The order of the rows matters to the first unlock test, which opens them one after another and
// expects the later ones to be still locked.
const unlock_row unlocks[] = {
    {"check_coins_unlock_timemode", 500, manager_coins_keys::timemode_locked, "set_single", "UNLOCK_TIME_MODE"},
    {"check_coins_unlock_path_2", 1000, manager_coins_keys::path_locked_2, "update_paths_buttons",
     "UNLOCK_PATH_SCRAMBLE"},
    {"check_coins_unlock_path_3", 1500, manager_coins_keys::path_locked_3, "update_paths_buttons",
     "UNLOCK_PATH_WRAPUP"},
    {"check_coins_unlock_path_4", 2000, manager_coins_keys::path_locked_4, "update_paths_buttons", "UNLOCK_PATH_THEME"},
};

TEST_F(coins, EachUnlockChargesItsPriceClearsItsFlagAndLeadsOn) {
    std::string watched;
    // Starts as true and is set back to true for each unlock, so a save_locked that never arrives
    // fails the test just as one sent too early would.
    bool flag_at_save = true;
    // The flag is already cleared when the lock group is saved.
    EventCentral::getInstance().addEventListener(ProjectEvent::SHARED_EVENT, [&](const ProjectEvent& e) {
        if (e.id_text() == "save_locked") flag_at_save = h.datos().get_bool(watched);
    });
    for (std::size_t i = 0; i < std::size(unlocks); ++i) {
        const auto& u = unlocks[i];
        SCOPED_TRACE(u.id);
        watched = u.flag;
        flag_at_save = true;
        // The 7 extra coins show that exactly the price was taken: 507 leaves 7 for the time mode.
        h.datos().set(manager_coins_keys::coins, u.price + 7);
        send(u.id);
        EXPECT_EQ(balance(), 7);
        // The fallback is true, so a flag that is gone from the bag does not count as cleared.
        EXPECT_FALSE(h.datos().get_bool(u.flag, true));
        EXPECT_FALSE(flag_at_save);
        EXPECT_EQ(log, (strings{"SHARED_EVENT:save_coins =7", "LIVES_EVENT:update_coins", "SOUNDS_ACTIONS:coin",
                                "SHARED_EVENT:save_locked", "CHANGE_SCREEN:close_alerts",
                                std::string("CHANGE_SCREEN:") + u.follow_up, "SOUNDS_ACTIONS:set_sound sfxPurchase",
                                std::string("FLURRY:set_flurry ") + u.analytics}));
        // Earlier rows are already open by now, so just the later ones can show that an unlock
        // touches no other lock.
        for (std::size_t j = i + 1; j < std::size(unlocks); ++j) EXPECT_TRUE(h.datos().get_bool(unlocks[j].flag));
    }
}

TEST_F(coins, AnUnlockExactlyAtItsPriceLeavesZeroAndOneCoinShortDoesNothing) {
    for (const auto& u : unlocks) {
        SCOPED_TRACE(u.id);
        h.datos().set(u.flag, true);
        // For the time mode 499 coins change nothing and 500 leave 0, so the price itself is the
        // first balance that buys.
        h.datos().set(manager_coins_keys::coins, u.price - 1);
        send(u.id);
        EXPECT_EQ(log, strings{});
        EXPECT_EQ(balance(), u.price - 1);
        EXPECT_TRUE(h.datos().get_bool(u.flag));
        h.datos().set(manager_coins_keys::coins, u.price);
        send(u.id);
        EXPECT_EQ(balance(), 0);
        EXPECT_FALSE(h.datos().get_bool(u.flag, true));
    }
}

TEST_F(coins, UnlockingWhatIsAlreadyOpenTakesNothingButStillClosesAndLeadsOn) {
    for (const auto& u : unlocks) {
        // Runs with 0 coins as well, since an open lock must lead on whatever the balance is. No
        // save, sound or analytics message is expected because nothing was bought.
        for (std::int64_t have : {std::int64_t{5000}, std::int64_t{0}}) {
            SCOPED_TRACE(std::string(u.id) + " with " + std::to_string(have));
            h.datos().set(u.flag, false);
            h.datos().set(manager_coins_keys::coins, have);
            send(u.id);
            EXPECT_EQ(balance(), have);
            EXPECT_EQ(log, (strings{"CHANGE_SCREEN:close_alerts", std::string("CHANGE_SCREEN:") + u.follow_up}));
        }
    }
}

TEST_F(coins, TheBalanceNeverFallsBelowZeroThroughAnySequence) {
    const char* ids[] = {"bot_get_power_1",           "bot_get_power_2",
                         "bot_get_power_3",           "check_coins_unlock_timemode",
                         "check_coins_unlock_path_2", "check_coins_unlock_path_3",
                         "check_coins_unlock_path_4", "gana_coins"};
    // Eight gains and eight ids, to match the next_int(8) that picks from each list. They mix
    // gains on both sides of the pack price with zero, negative, fractional and unreadable ones.
    const engine::value gains[] = {0, 1, 299, 300, 777, -1000, 0.99, "x"};
    auto& rnd = h.rt.random();
    for (int round = 0; round < 2000; ++round) {
        const int pick = rnd.next_int(8);
        // Happens in rounds 0, 97, 194 and so on. Without it all four locks could soon be open,
        // and the unlock commands would no longer charge anything.
        if (round % 97 == 0)  // now and then the locks are put back, as a fresh store would have them
            for (const auto& u : unlocks) h.datos().set(u.flag, true);
        const std::int64_t before = balance();
        send(ids[pick], {{manager_coins_fields::gana, gains[rnd.next_int(8)]}});
        const std::int64_t after = balance();
        // Fatal checks, so the test stops at the first bad round instead of reporting it again in
        // those that follow.
        ASSERT_TRUE(h.datos().get(manager_coins_keys::coins).is_integer());
        ASSERT_GE(after, 0);
        // Every change of the balance was saved.
        if (after != before) {
            ASSERT_FALSE(log.empty());
            // The save must be the first reaction and carry the new balance. The reverse is not
            // asked: a gain of 0 saves too, without a change.
            ASSERT_EQ(log.front(), "SHARED_EVENT:save_coins =" + std::to_string(after));
        }
    }
}

}  // namespace

// The level-end achievement check: which counters earn which flags, the markers and the title
// it leaves, and what it sends in which order.
#include "managers/manager_achieves.hpp"

#include <gtest/gtest.h>

#include <set>

#include "display/huds/hud_single_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/harness.hpp"

using test_support::harness;
using test_support::recorder;

namespace {

// Members are built in the order they are declared, so the harness stands before the recorder and
// the manager and goes away after them.
struct achieves : ::testing::Test {
    harness h;
    recorder rec{{ProjectEvent::CHANGE_SCREEN, ProjectEvent::SHARED_EVENT}};
    std::shared_ptr<manager_achieves> manager = engine::make<manager_achieves>();

    // Runs once per test by itself and again for each row of the counter table, so it writes all
    // the flags and its counters back instead of relying on an empty bag.
    void SetUp() override {
        for (int n = 1; n <= 30; ++n) h.datos().set(engine::key(manager_achieves_keys::achieve_get_, n), false);
        for (const char* k : {zamp_game_single_keys::achv_words, zamp_game_single_keys::achv_streak,
                              manager_achieves_keys::achv_usepower, manager_levels_keys::achv_streak_level,
                              hud_single_keys::achv_samecolor})
            h.datos().set(k, 0);
        h.datos().set(manager_achieves_keys::player_new_achv, false);
        h.stage().add_child(manager);
    }
    // Clears the log first, so it holds one check alone: entry 0 is the command sent here and
    // entry 1 is the screen the manager chose.
    void check() {
        rec.clear();
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, manager_achieves_ids::set_achieves);
    }
    // Collects the numbers of all flags that are set, old and new alike. It reads the global bag,
    // the same one the tests write through the harness.
    std::set<int> earned() const {
        std::set<int> out;
        for (int n = 1; n <= 30; ++n)
            if (GlobalObjects::datos.get_bool(engine::key(manager_achieves_keys::achieve_get_, n))) out.insert(n);
        return out;
    }
};

}  // namespace

// No check is sent here: the texts have to be in the bag as soon as SetUp has added the manager.
TEST_F(achieves, TitlesAndDescriptionsAreInTheBagOnceAdded) {
    EXPECT_EQ(h.datos().get_text(engine::key(manager_achieves_keys::achieve_name_, 1)), "SPELLING BEE");
    EXPECT_EQ(h.datos().get_text(engine::key(manager_achieves_keys::achieve_txt_, 2)), "Spell 15 Words");
    EXPECT_EQ(h.datos().get_text(engine::key(manager_achieves_keys::achieve_name_, 20)), "I'M THE SHEET!");
    EXPECT_EQ(h.datos().get_text(engine::key(manager_achieves_keys::achieve_name_, 22)), "I CAME, SAW, AND WON");
    EXPECT_EQ(h.datos().get_text(engine::key(manager_achieves_keys::achieve_txt_, 30)), "Challenge 10 (level 50)");
    for (int n = 1; n <= 30; ++n)
        EXPECT_FALSE(h.datos().get_text(engine::key(manager_achieves_keys::achieve_name_, n)).empty()) << n;
}

TEST_F(achieves, CountersEarnExactlyTheirFlags) {
    // The flags are the whole set expected after the check, not just the one whose threshold was
    // reached last.
    struct row {
        const char* counter;
        int value;
        int usepower;
        std::set<int> flags;
    };
    // Thresholds add up: 15 words earn flag 2 and flag 1 with it. Words lead to flags 1 to 6, the
    // streak to 7 to 13, the level streak to 16 and 17, and the same colour count to 18 and 19.
    // Rows one below a threshold, such as 4 and 499 words, show that the limit itself is the first
    // value that counts.
    const std::vector<row> table = {
        {zamp_game_single_keys::achv_words, 4, 0, {}},
        {zamp_game_single_keys::achv_words, 5, 0, {1}},
        {zamp_game_single_keys::achv_words, 15, 0, {1, 2}},
        {zamp_game_single_keys::achv_words, 25, 0, {1, 2, 3}},
        {zamp_game_single_keys::achv_words, 50, 0, {1, 2, 3, 4}},
        {zamp_game_single_keys::achv_words, 499, 0, {1, 2, 3, 4}},
        {zamp_game_single_keys::achv_words, 500, 0, {1, 2, 3, 4, 5}},
        {zamp_game_single_keys::achv_words, 1000, 0, {1, 2, 3, 4, 5, 6}},
        {zamp_game_single_keys::achv_streak, 2, 0, {}},
        {zamp_game_single_keys::achv_streak, 3, 0, {7}},
        {zamp_game_single_keys::achv_streak, 5, 0, {7, 8}},
        {zamp_game_single_keys::achv_streak, 7, 0, {7, 8, 9}},
        {zamp_game_single_keys::achv_streak, 10, 0, {7, 8, 9, 10}},
        {zamp_game_single_keys::achv_streak, 15, 0, {7, 8, 9, 10, 11}},
        {zamp_game_single_keys::achv_streak, 20, 0, {7, 8, 9, 10, 11, 12}},
        {zamp_game_single_keys::achv_streak, 25, 0, {7, 8, 9, 10, 11, 12, 13}},
        {manager_levels_keys::achv_streak_level, 4, 0, {}},
        {manager_levels_keys::achv_streak_level, 5, 0, {16}},
        {manager_levels_keys::achv_streak_level, 10, 0, {16, 17}},
        {manager_levels_keys::achv_streak_level, 10, 1, {}},  // a power-up since the last check
        {hud_single_keys::achv_samecolor, 1, 0, {18}},
        {hud_single_keys::achv_samecolor, 4, 0, {18}},
        {hud_single_keys::achv_samecolor, 5, 0, {18, 19}},
        {manager_shared_keys::achv_invite_friends, 50, 0, {}},  // nothing raises it, and the check does not judge it
        {match_keys::challenge_won, 9, 0, {}},
    };
    for (const auto& r : table) {
        // gtest does not run SetUp between rows. Without this call the flags of one row would
        // still be set in the next, since the check does not take a flag back.
        SetUp();
        h.datos().set(r.counter, r.value);
        // With a level streak of 10, a count of 0 earns flags 16 and 17, while a count of 1 earns
        // neither.
        h.datos().set(manager_achieves_keys::achv_usepower, r.usepower);
        check();
        EXPECT_EQ(earned(), r.flags) << r.counter << " = " << r.value;
        EXPECT_EQ(test_support::written(h.datos(), manager_achieves_keys::achv_usepower).as_int(), 0)
            << "the check consumes the power-up count";
        // All flags were false before the check, so any flag in the row is a new one and the
        // marker must be true exactly when the set is not empty.
        EXPECT_EQ(h.datos().get_bool(manager_achieves_keys::player_new_achv), !r.flags.empty())
            << r.counter << " = " << r.value;
        // SetUp does not reset the invite and challenge counters, so the row has to put its own
        // counter back to 0.
        h.datos().set(r.counter, 0);
    }
}

// With all counters at 0 the manager skips the pop-up and opens the end of the level. The save is
// still sent, after the screen change, and no title is written.
TEST_F(achieves, NothingNewGoesStraightToTheResultAndStillSaves) {
    check();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"CHANGE_SCREEN:set_achieves", "CHANGE_SCREEN:init_fin_level",
                                                 "SHARED_EVENT:save_achieves"}));
    EXPECT_FALSE(test_support::written(h.datos(), manager_achieves_keys::player_new_achv).as_bool());
    EXPECT_TRUE(h.datos().get(manager_achieves_keys::achieve_name_get).is_absent());
}

TEST_F(achieves, SeveralNewOnesShowOnePopUpTitledByTheHighest) {
    // Five words earn flag 1 and a streak of three earns flag 7. The title comes from flag 7, the
    // higher number, not from the counter that was set first.
    h.datos().set(zamp_game_single_keys::achv_words, 5);
    h.datos().set(zamp_game_single_keys::achv_streak, 3);
    check();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"CHANGE_SCREEN:set_achieves", "CHANGE_SCREEN:init_show_achieve",
                                                 "SHARED_EVENT:save_achieves"}));
    EXPECT_EQ(h.datos().get_text(manager_achieves_keys::achieve_name_get), "LITTLE STREAKER");
    // A marker of 2 means earned in this check, 1 means still not earned, and 0 means earned
    // before this check.
    EXPECT_EQ(h.datos().get_int(engine::key(manager_achieves_keys::new_achieve_, 1)), 2);
    EXPECT_EQ(h.datos().get_int(engine::key(manager_achieves_keys::new_achieve_, 7)), 2);
    EXPECT_EQ(h.datos().get_int(engine::key(manager_achieves_keys::new_achieve_, 2)), 1);

    // The next check earns nothing more: old flags are marked 0 and the title stays.
    check();
    EXPECT_EQ(rec.log[1], "CHANGE_SCREEN:init_fin_level");
    EXPECT_EQ(test_support::written(h.datos(), engine::key(manager_achieves_keys::new_achieve_, 1)).as_int(), 0);
    EXPECT_EQ(h.datos().get_text(manager_achieves_keys::achieve_name_get), "LITTLE STREAKER");
}

// The check compares with the flags it finds. Flag 15 is already true when it starts, so its
// marker becomes 0 and not 2, and the result screen follows without a pop-up.
TEST_F(achieves, AFlagSetElsewhereNeverCountsAsNew) {
    h.datos().set(manager_achieves_keys::achieve_get_15, true);  // the match status panel's
    check();
    EXPECT_EQ(rec.log[1], "CHANGE_SCREEN:init_fin_level");
    EXPECT_FALSE(test_support::written(h.datos(), manager_achieves_keys::player_new_achv).as_bool());
    EXPECT_EQ(test_support::written(h.datos(), engine::key(manager_achieves_keys::new_achieve_, 15)).as_int(), 0);
}

// All counters are 0 here, far below the 1000 words that flag 6 takes in the table above, yet the
// check leaves both flags set and adds none.
TEST_F(achieves, AFlagNeverGoesBack) {
    h.datos().set(engine::key(manager_achieves_keys::achieve_get_, 6), true);
    h.datos().set(engine::key(manager_achieves_keys::achieve_get_, 14), true);
    check();
    EXPECT_EQ(earned(), (std::set<int>{6, 14}));
}

// The duel's two panels of the alert layer: the opponent choice and the challenge pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_multiplayer_pause.hpp"
#include "display/alertas/alert_multiplayer_sel_opponent.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "support/game_harness.hpp"

namespace {

using strings = std::vector<std::string>;

struct challenge_panels : ::testing::Test {
    test_support::game_harness g;
    void open(const char* id) {
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id);
        g.run_seconds(1);
    }
};

TEST_F(challenge_panels, TheOpponentChoiceShowsExactlyOneOfFriendsAndLoginByTheSocialLogin) {
    auto panel = g.alerts->panel<alert_multiplayer_sel_opponent>();
    ASSERT_TRUE(panel);
    for (bool connected : {false, true, false}) {
        g.datos().set(mc_facebook_keys::connect_facebook, connected);
        open("init_sel_oponnent");
        ASSERT_EQ(g.alerts->shown_panel(), panel);
        EXPECT_EQ(panel->txt_title->txt_campo->text(), "Challenge!");
        EXPECT_EQ(panel->txt_info->txt_campo->text(), "Find match with:");
        EXPECT_TRUE(panel->bot_random->visible());
        EXPECT_TRUE(panel->bot_close->visible());
        EXPECT_EQ(panel->bot_friends->visible(), connected);
        EXPECT_EQ(panel->bot_connect_facebook->visible(), !connected);
    }
    // The switch to the social identity flips it at once, also while the layer is hidden.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_app42_ids::hide_bot_facebook);
    EXPECT_TRUE(panel->bot_friends->visible());
    EXPECT_FALSE(panel->bot_connect_facebook->visible());
}

TEST_F(challenge_panels, TheOpponentChoicesButtonsSendTheirLinks) {
    auto panel = g.alerts->panel<alert_multiplayer_sel_opponent>();
    g.datos().set(mc_facebook_keys::connect_facebook, false);
    open("init_sel_oponnent");
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    // The recorder hears each link after its receivers, which may send on inside.
    ASSERT_TRUE(g.press(*panel->bot_connect_facebook));
    EXPECT_NE(std::find(rec.log.begin(), rec.log.end(), "CHANGE_SCREEN:bot_facebook"), rec.log.end());
    g.datos().set(mc_facebook_keys::connect_facebook, true);
    open("init_sel_oponnent");
    rec.clear();
    ASSERT_TRUE(g.press(*panel->bot_friends));
    EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:open_friends");
    open("close_friends");  // the friends screen slides up over the layer; it goes again
    open("init_sel_oponnent");
    rec.clear();
    ASSERT_TRUE(g.press(*panel->bot_close));
    EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:open_challenges");
    EXPECT_EQ(g.alerts->visible(), false);  // the screen switch hides the layer
}

TEST_F(challenge_panels, ThePauseRepeatsTheOpenMatchsRulesAndItsDeleteIsDimmedAndSilent) {
    auto panel = g.alerts->panel<alert_multiplayer_pause>();
    ASSERT_TRUE(panel);
    g.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");  // a challenge turn, not a level, is paused
    // The stored options say 3 and 60; the open match says otherwise.
    ASSERT_EQ(g.datos().get_int(match_keys::challenge_letters), 3);
    g.datos().set(match_keys::challenge_letters, 4);
    g.datos().set(match_keys::challenge_time, 90);
    open("init_pause_multiplayer");
    ASSERT_EQ(g.alerts->shown_panel(), panel);
    EXPECT_EQ(panel->txt_title->txt_campo->text(), "Paused");
    EXPECT_EQ(panel->txt_info->txt_campo->text(),
              "Spell as many words with \n<font color=\"#84C64D\">4 letters </font>in "
              "<font color=\"#84C64D\">90 sec</font>.");

    EXPECT_FLOAT_EQ(panel->bot_delete->alpha(), 0.4f);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS});
    EXPECT_FALSE(g.press(*panel->bot_delete));  // nothing of it takes the finger
    g.tap(*panel->bot_delete);
    EXPECT_TRUE(rec.log.empty()) << rec.log.front();
    // The board hears the panel's sends and answers them in between (its own "close_alerts"
    // and the way back to the challenges); what the panel itself sends is its click and its id.
    const auto panel_sends = [&rec] {
        strings own;
        for (const auto& entry : rec.log)
            if (entry == "SOUNDS_ACTIONS:click" || entry.ends_with(":resume_game") || entry.ends_with(":resign_game"))
                own.push_back(entry);
        return own;
    };
    ASSERT_TRUE(g.press(*panel->bot_play));
    EXPECT_EQ(panel_sends(), (strings{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:resume_game"}));
    open("init_pause_multiplayer");
    rec.clear();
    ASSERT_TRUE(g.press(*panel->bot_resign));
    EXPECT_EQ(panel_sends(), (strings{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:resign_game"}));
}

}  // namespace

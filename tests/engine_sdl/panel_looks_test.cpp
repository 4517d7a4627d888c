// A few crowded places drawn by the software renderer from the built pictures and fonts, each
// written as a PNG into the build tree to be looked at: the challenge start panel over its board,
// a level with a four-digit score, the achievements and the friends list with players who have
// no picture.
#include <gtest/gtest.h>

#include "app/play_level.hpp"
#include "app/robot_player.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game.hpp"
#include "display/huds/hud_single.hpp"
#include "engine_sdl/looks_fixture.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_achieve.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

// Seeded, so that every run draws the same boards.
struct panel_looks : test_support::looks_at<720, 1280> {
    panel_looks() : looks_at("panels", 11) {}
};
struct tablet_looks : test_support::looks_at<1536, 2048> {
    tablet_looks() : looks_at("panels", 11) {}
};

TEST_F(panel_looks, TheChallengeStartPanelOverItsBoard) {
    namespace k = match_keys;
    auto& d = h.datos();
    d.set(mc_app42_keys::localPlayer_id, "me");
    d.set(k::isNewMatch, true);
    d.set(k::isMatchEnded, false);
    d.set(k::challenge_time, 60);
    d.set(k::challenge_letters, 3);
    d.set(k::match_config, engine::value::make_list({60, 3}));
    d.set(k::player_1_id, "me");
    d.set(k::player_1_alias, "Me");
    d.set(k::player_1_words, 0);
    d.set(k::player_2_id, "");
    d.set(k::player_2_alias, "Opponent");
    d.set(k::player_2_words, 0);
    d.set(k::Turno, "me");
    d.set(k::Ganador, "");
    d.set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    h.seconds(2.5);
    shot("challenge_start.png");
}

TEST_F(panel_looks, ALevelWithAFourDigitScore) {
    play_level(1, 31, "relax");
    h.seconds(1);
    send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
    h.seconds(1);
    const auto game = find_module<zamp_game_single>(*app);
    ASSERT_TRUE(game);
    h.datos().set(manager_levels_keys::level_words, 10);
    h.datos().set(manager_levels_keys::level_score, 9450);
    game->HUD->set_points();
    h.seconds(1.5);
    shot("level_score_9450.png");
}

TEST_F(panel_looks, TheAchievementsWithTheirTwoLineDescriptions) {
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_achieve);
    h.seconds(1.5);
    shot("achievements.png");
    // Scrolled to the first row whose description takes two lines.
    const auto screen = find_module<zamp_achieve>(*app);
    ASSERT_TRUE(screen);
    for (const auto& row : screen->menu->items)
        if (row->txt_info->txt_campo->layout().lines_drawn > 1) {
            screen->menu->set_vertical_scroll_position(row->y() - 250);
            break;
        }
    h.seconds(0.5);
    shot("achievements_two_lines.png");
}

TEST_F(panel_looks, FriendsWithoutPictures) {
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_friends);
    h.seconds(1);
    engine::list people{
        engine::value(engine::record{{"id", "1"}, {"first_name", "Bo"}}),
        engine::value(engine::record{
            {"id", "2"},
            {"first_name", "Cy"},
            {"picture", engine::record{{"data", engine::record{{"url", "http://127.0.0.1:9/none.png"}}}}}}),
        engine::value(engine::record{{"id", "3"}, {"first_name", "Dee"}})};
    send(ProjectEvent::FACEBOOK, mc_facebook_ids::friends, {{mc_facebook_keys::datos, engine::value(people)}});
    h.seconds(1.5);
    shot("friends_without_pictures.png");
}

}  // namespace

namespace {

// On a tablet's stage a picked letter on its way to its ring, over the top bar.
TEST_F(tablet_looks, APickedLetterOnItsWayToItsRing) {
    play_level(1, 31, "relax");
    h.seconds(1);
    send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
    h.seconds(3);
    const auto game = find_module<zamp_game_single>(*app);
    ASSERT_TRUE(game);
    robot_player robot(h.rt, game, find_module<alert_game>(*app));
    ASSERT_TRUE(robot.pick_next_letter());
    // Near the end of its 0.3 s flight, over the top bar.
    h.frames(16);
    shot("tablet_letter_in_flight.png");
}

}  // namespace

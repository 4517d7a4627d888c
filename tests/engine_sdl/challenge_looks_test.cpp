// The challenge screens drawn by the software renderer from the built pictures and fonts, each
// written as a PNG into the build tree to be looked at: the match list with a row of every state,
// a pull past the refresh mark, the match options, the opponent choice and the challenge pause.
#include <gtest/gtest.h>

#include "app/play_level.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "engine_sdl/looks_fixture.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace {

// Builds one match as seen by the local player, who is player_1 in each record. The opponent's
// name serves as both id and alias, so a winner or turn of "Cy" names player_2, while an empty
// string names nobody.
engine::value match(const char* opponent, bool ended, const char* winner, const char* turn, int mine, int theirs) {
    return engine::value(engine::record{{"player_1_id", "me"},
                                        {"player_2_id", opponent},
                                        {"player_1_alias", "Me"},
                                        {"player_2_alias", opponent},
                                        {"player_1_photo", ""},
                                        {"player_2_photo", ""},
                                        {"player_1_words", mine},
                                        {"player_2_words", theirs},
                                        {"isMatchEnded", ended},
                                        {"Ganador", winner},
                                        {"Turno", turn}});
}

// No seed is given, so the game's random source keeps its default. The pictures go to
// look/challenges in the build tree.
struct challenge_looks : test_support::looks_at<720, 1280> {
    challenge_looks() : looks_at("challenges") {}
};

TEST_F(challenge_looks, TheChallengeScreensAsTheyAreDrawn) {
    // The same id that match() gives player_1, so "me" as turn or winner in the records below
    // means this player.
    h.datos().set(mc_app42_keys::localPlayer_id, "me");
    h.datos().set(match_keys::challenge_won, 2);
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
    // shot() draws the stage as it stands and moves no time on, so the clock has to run before
    // each picture.
    h.seconds(1.5);
    // In order: my turn, Cy's turn, no turn set, won 5 to 2, tied 2 to 2, and lost 1 to 3.
    send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::turnos,
         {{mc_app42_keys::turnos,
           engine::value(engine::list{match("Bo", false, "", "me", 0, 0), match("Cy", false, "", "Cy", 3, 0),
                                      match("Opponent", false, "", "", 2, 0), match("Di", true, "me", "", 5, 2),
                                      match("Ed", true, "TIE", "", 2, 2), match("Flo", true, "Flo", "", 1, 3)})}});
    h.seconds(0.5);
    // Besides writing the PNG, this fails if the file is 10000 bytes or smaller; the look itself
    // is left to the eye.
    shot("challenges_list.png");

    // A pull past the mark, held.
    const auto screen = find_module<zamp_challenges>(*app);
    ASSERT_TRUE(screen);
    // Needs the rows delivered above. The bounds are taken in the stage's coordinates, and the
    // touch starts 200 in from the row's left edge at half its height.
    auto first = screen->menu->rows()[0]->bounds_in(&h.stage());
    const float x = first.x + 200, y = first.y + first.height / 2;
    h.rt.queue_touch(0, engine::touch_phase::began, x, y);
    h.frames(1);
    // The finger goes down by 20 first and then to 220 below its start, with frames run between
    // the steps.
    h.rt.queue_touch(0, engine::touch_phase::moved, x, y + 20);
    h.frames(1);
    h.rt.queue_touch(0, engine::touch_phase::moved, x, y + 220);
    h.frames(2);
    shot("challenges_pull.png");
    // Lifted only after the picture, since the pull has to be held while it is drawn.
    h.rt.queue_touch(0, engine::touch_phase::ended, x, y + 220);
    h.seconds(1);

    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_options);
    h.seconds(1.5);
    shot("options.png");
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::close_options);
    h.seconds(1);
    send(ProjectEvent::CHANGE_SCREEN, zamp_challenges_ids::bot_findmatch);
    h.seconds(1);
    shot("opponent_choice.png");
    // Both values are stored before the pause is asked for, so they are in place when it opens.
    h.datos().set(match_keys::challenge_letters, 4);
    h.datos().set(match_keys::challenge_time, 90);
    send(ProjectEvent::CHANGE_SCREEN, zamp_game_multiplayer_ids::init_pause_multiplayer);
    h.seconds(1);
    shot("challenge_pause.png");
}

}  // namespace

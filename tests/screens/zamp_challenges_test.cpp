// The challenges screen and its match list, played headless through the whole game: the rows as
// the cloud's records make them, the wins counter, pull-to-refresh, taps on rows and the match
// commands the other panels send.
#include "screens/zamp_challenges.hpp"

#include <gtest/gtest.h>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_multiplayer_sel_opponent.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "menus/menu_challenges_ids.hpp"
#include "screens/challenge_fixture.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_friends_ids.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::match_doc;
using phase = engine::touch_phase;

// GoogleTest builds a new fixture object for each test, so each test plays its own game `g`. The
// tests reach the list through `g.list()`, the stored values through `g.datos()`, and feed the
// cloud's answer in with `g.send_turnos`.
struct challenges : ::testing::Test {
    test_support::challenges_game g;
};

TEST_F(challenges, EachRowShowsItsStateFromTheLocalPlayersSide) {
    struct row {
        const char* what;
        match_doc doc;
        std::string status;
        bool smile;
        std::uint32_t tint;
        bool your_turn;
    };
    const row rows[] = {
        {"won as creator",
         {.ended = true, .winner = "me", .turn = "", .words_1 = 4, .words_2 = 2},
         "You Won  4-2",
         true,
         0x0B60A8,
         false},
        {"won as second",
         {.p1 = "ann", .p2 = "me", .ended = true, .winner = "me", .words_1 = 1, .words_2 = 5},
         "You Won  5-1",
         true,
         0x0B60A8,
         false},
        {"tie", {.ended = true, .winner = "TIE", .words_1 = 2, .words_2 = 2}, "Tied  2-2", false, 0x4F5C61, false},
        {"lost", {.ended = true, .winner = "bo", .words_1 = 1, .words_2 = 3}, "You Lose  1-3", false, 0x4F5C61, false},
        {"ended, winner unknown", {.ended = true, .winner = engine::value()}, "You Lose  0-0", false, 0x4F5C61, false},
        // An ended match that still names the local player's turn is judged by its end first.
        {"ended on my turn", {.ended = true, .winner = "bo", .turn = "me"}, "You Lose  0-0", false, 0x4F5C61, false},
        {"my turn", {.turn = "me"}, "Your Turn", true, 0x27CFEA, true},
        {"their turn", {.turn = "bo"}, "Their Turn", true, 0x0F98AF, false},
        {"waiting for a random opponent", {.p2 = "", .turn = ""}, "Their Turn", true, 0x0F98AF, false},
        {"counts missing",
         {.ended = true, .winner = "me", .words_1 = engine::value(), .words_2 = engine::value()},
         "You Won  0-0",
         true,
         0x0B60A8,
         false},
        {"counts as reals",
         {.ended = true, .winner = "TIE", .words_1 = 3.0, .words_2 = 3.0},
         "Tied  3-3",
         false,
         0x4F5C61,
         false},
    };
    engine::list docs;
    for (const auto& r : rows) docs.push_back(r.doc.make());
    g.send_turnos(docs);
    const auto& items = g.list().rows();
    ASSERT_EQ(items.size(), std::size(rows));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = *items[i];
        const auto& r = rows[i];
        EXPECT_EQ(item.txt_status->txt_campo->text(), r.status) << r.what;
        EXPECT_EQ(item.icon_smile->visible(), r.smile) << r.what;
        EXPECT_EQ(item.icon_sad->visible(), !r.smile) << r.what;
        EXPECT_TRUE(item.chall_aro->visible()) << r.what;
        EXPECT_EQ(item.tint(), r.tint) << r.what;
        EXPECT_EQ(item.chall_line->Imagen->color(), r.tint) << r.what;
        EXPECT_EQ(item.your_turn(), r.your_turn) << r.what;
        EXPECT_FLOAT_EQ(item.y(), 80 + 155 * static_cast<float>(i)) << r.what;
    }
    EXPECT_EQ(items[1]->txt_name->txt_campo->text(), "Ann");  // the opponent of a second player
    EXPECT_EQ(items[8]->txt_name->txt_campo->text(), "Opponent");
    EXPECT_EQ(g.datos().get_int(zamp_challenges_keys::challenges_wins), 3);
}

TEST_F(challenges, AnOpponentsPictureTakesThePlaceOfTheRingAndIconOnceItArrives) {
    g.send_turnos({match_doc{.photo_2 = "https://pictures.example/bo.png"}.make(), match_doc{}.make(),
                   match_doc{.photo_2 = "https://pictures.example/gone.png"}.make()});
    const auto& pictured = *g.list().rows()[0];
    EXPECT_EQ(pictured.player->loads_started(), 1);
    // Until the photo is there the row shows the ring and the face, as for a player with none.
    EXPECT_TRUE(pictured.chall_aro->visible());
    EXPECT_TRUE(pictured.icon_smile->visible());
    pictured.player->show_picture(engine::pixmap(40, 40, 0xFFFF0000));
    EXPECT_TRUE(pictured.player->visible());
    EXPECT_FALSE(pictured.chall_aro->visible());
    EXPECT_FALSE(pictured.icon_smile->visible());
    EXPECT_FALSE(pictured.icon_sad->visible());
    const auto& plain = *g.list().rows()[1];
    EXPECT_FALSE(plain.player->visible());
    EXPECT_EQ(plain.player->loads_started(), 0);
    EXPECT_TRUE(plain.icon_smile->visible());
    EXPECT_TRUE(plain.chall_aro->visible());
    // A photo that cannot be fetched leaves the ring and the face, not an empty ring.
    const auto& failed = *g.list().rows()[2];
    g.run(30);
    EXPECT_EQ(failed.player->loads_started(), 1);
    EXPECT_FALSE(failed.player->has_picture());
    EXPECT_TRUE(failed.chall_aro->visible());
    EXPECT_TRUE(failed.icon_smile->visible());
}

TEST_F(challenges, TheWinsCounterRisesToTheWonRowsAndNeverFalls) {
    g.datos().set(match_keys::challenge_won, 1);
    test_support::recorder rec({ProjectEvent::SHARED_EVENT});
    const match_doc won{.ended = true, .winner = "me"};
    g.send_turnos({won.make(), won.make(), match_doc{.ended = true, .winner = "bo"}.make(), won.make()});
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_won), 3);
    EXPECT_EQ(rec.log, strings{"SHARED_EVENT:save_challenge_won"});
    EXPECT_EQ(g.screen->txt_wins->txt_campo->text(), "Challenges Won: 3");

    // Two won matches deleted: the count stays, and nothing is saved.
    rec.clear();
    g.send_turnos({won.make()});
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_won), 3);
    EXPECT_EQ(g.datos().get_int(zamp_challenges_keys::challenges_wins), 1);
    EXPECT_TRUE(rec.log.empty());
    EventCentral::getInstance().send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::sin_turnos);
    EXPECT_TRUE(g.list().rows().empty());
    EXPECT_EQ(g.datos().get_int(match_keys::challenge_won), 3);
    EXPECT_TRUE(rec.log.empty());

    // A win counted at the end of a turn shows at once.
    g.datos().set(match_keys::challenge_won, 4);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, mc_app42_ids::update_wins);
    EXPECT_EQ(g.screen->txt_wins->txt_campo->text(), "Challenges Won: 4");
    EXPECT_TRUE(rec.log.empty());
}

// A finger drags the list from the first row down by `pull` px past the point where the drag
// began (the list follows by half of it past its top), then lifts there.
struct pull_case : challenges {
    void SetUp() override {
        g.send_turnos({match_doc{.turn = "bo"}.make()});
        // The centre can be taken only once the row exists, so the list is filled first. All drags
        // in these tests are measured from this point.
        start = g.centre_of(*g.list().rows()[0]);
    }
    std::string hint() const { return g.list().txt_update->txt_campo->text(); }
    engine::point start;
};

TEST_F(pull_case, ReleasedAtMinus80ItDoesNotRefresh) {
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    g.touch(phase::began, start.x, start.y);
    // The first 20 px start the drag and do not move the list, so later distances count from here.
    g.touch(phase::moved, start.x, start.y + 20);
    EXPECT_TRUE(g.list().txt_update->visible());
    EXPECT_EQ(hint(), "Pull down to refresh");
    // 180 - 20 = 160 px of pull, halved past the top, gives -80. That is the last position that
    // does not refresh: the mark must be passed, not just reached.
    g.touch(phase::moved, start.x, start.y + 180);
    EXPECT_FLOAT_EQ(g.list().vertical_scroll_position(), -80);
    EXPECT_EQ(hint(), "Pull down to refresh");
    g.touch(phase::ended, start.x, start.y + 180);
    EXPECT_FALSE(g.list().txt_update->visible());
    EXPECT_FALSE(g.list().refreshing());
    // The request is sent with a delay after a release, so an empty log right after the lift would
    // prove little.
    g.run_seconds(2);
    // The text after `<<` is evaluated only when the check fails, so `front()` is not called on an
    // empty log.
    EXPECT_TRUE(rec.log.empty()) << rec.log.front();
}

TEST_F(pull_case, ReleasedAtMinus81ItRefreshesOnceTheListHasMovedDown) {
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    g.touch(phase::began, start.x, start.y);
    g.touch(phase::moved, start.x, start.y + 20);
    // (182 - 20) / 2 = 81, one pixel past the mark, and the hint changes while the finger is still
    // down.
    g.touch(phase::moved, start.x, start.y + 182);
    EXPECT_FLOAT_EQ(g.list().vertical_scroll_position(), -81);
    EXPECT_EQ(hint(), "Release to refresh...");
    // Back above the mark: the hint does not change back, and the release decides.
    g.touch(phase::moved, start.x, start.y + 100);
    EXPECT_EQ(hint(), "Release to refresh...");
    // The finger goes back to -81 before it lifts, because the position at the lift is what
    // counts, not the hint.
    g.touch(phase::moved, start.x, start.y + 182);
    g.touch(phase::ended, start.x, start.y + 182);
    EXPECT_TRUE(g.list().refreshing());
    EXPECT_TRUE(g.list().txt_update->visible());
    // The label stays visible during the refresh but its text is emptied.
    EXPECT_EQ(hint(), "");
    // At 0.4 s the list is still on its way, so no request may have gone out yet.
    g.run_seconds(0.4);
    EXPECT_TRUE(rec.log.empty());
    // The request goes once the list stands 40 px down.
    ASSERT_TRUE(g.run_until([&rec] { return !rec.log.empty(); }, 12));
    EXPECT_EQ(rec.log, strings{"APP42_EVENTS:cargar_turnos"});
    EXPECT_FLOAT_EQ(g.list().top_inset(), 40);
    EXPECT_TRUE(g.list().refreshing());

    // The answer ends the refresh at once, but the list needs time to slide back up, hence the
    // half second before the inset is checked.
    g.send_turnos({match_doc{}.make()});
    EXPECT_FALSE(g.list().refreshing());
    EXPECT_FALSE(g.list().txt_update->visible());
    g.run_seconds(0.5);
    EXPECT_FLOAT_EQ(g.list().top_inset(), 0);
}

TEST_F(challenges, TheListSpinnerTurnsUntilAnAnswerButNotDuringARefresh) {
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::set_loader);
    EXPECT_TRUE(g.list().loader->busy());
    bus.send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::sin_turnos);
    EXPECT_FALSE(g.list().loader->busy());
    bus.send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::set_loader);
    g.send_turnos({match_doc{}.make()});
    EXPECT_FALSE(g.list().loader->busy());
}

// Taps on rows, each through hit-testing at the row's centre and on the real touch phases.
struct row_taps : challenges {
    // Row 0 waits for the opponent and row 1 for the local player; the tests below rely on this
    // order.
    void SetUp() override { g.send_turnos({match_doc{.turn = "bo"}.make(), match_doc{.turn = "me"}.make()}); }
    // The recorder hears the whole APP42_EVENTS channel, so the starts are picked out here. They
    // are returned as copies and stay valid after `rec.clear()`.
    std::vector<ProjectEvent> starts(const test_support::recorder& rec) {
        std::vector<ProjectEvent> out;
        for (const auto& e : rec.events)
            if (e.id_text() == "start_Match") out.push_back(e);
        return out;
    }
};

TEST_F(row_taps, ATheirTurnRowOpensEveryTimeAYourTurnRowOnceUntilTheListIsRebuilt) {
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    test_support::recorder sounds({ProjectEvent::SOUNDS_ACTIONS});
    auto theirs = g.list().rows()[0], mine = g.list().rows()[1];
    ASSERT_TRUE(g.press(*theirs));
    ASSERT_TRUE(g.press(*theirs));
    EXPECT_EQ(starts(rec).size(), 2u);
    EXPECT_EQ(starts(rec)[0].param(mc_app42_keys::room).field("Turno").as_text(), "bo");
    EXPECT_EQ(sounds.log, (strings{"SOUNDS_ACTIONS:click", "SOUNDS_ACTIONS:click"}));

    rec.clear();
    ASSERT_TRUE(g.press(*mine));
    ASSERT_TRUE(g.press(*mine));
    ASSERT_EQ(starts(rec).size(), 1u);
    EXPECT_EQ(starts(rec)[0].param(mc_app42_keys::room).field("Turno").as_text(), "me");
    EXPECT_FALSE(mine->active());

    rec.clear();
    g.send_turnos({match_doc{.turn = "me"}.make()});
    ASSERT_TRUE(g.press(*g.list().rows()[0]));
    EXPECT_EQ(starts(rec).size(), 1u);
}

TEST_F(row_taps, AFingerThatStraysBeyond20PxCancelsTheTapForGood) {
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    auto row = g.list().rows()[0];
    const auto c = g.centre_of(*row);
    // 20 px aside (the list scrolls only up and down) is still a tap.
    g.touch(phase::began, c.x, c.y);
    EXPECT_FLOAT_EQ(row->scale_x(), 0.95f);
    g.touch(phase::moved, c.x + 20, c.y);
    EXPECT_TRUE(row->tap_pending());
    g.touch(phase::ended, c.x + 20, c.y);
    EXPECT_FLOAT_EQ(row->scale_x(), 1);
    EXPECT_EQ(starts(rec).size(), 1u);

    // 21 px, then back where it began: no tap.
    g.touch(phase::began, c.x, c.y);
    g.touch(phase::moved, c.x - 21, c.y);
    EXPECT_FALSE(row->tap_pending());
    EXPECT_FLOAT_EQ(row->scale_x(), 1);
    g.touch(phase::moved, c.x, c.y);
    g.touch(phase::ended, c.x, c.y);
    EXPECT_EQ(starts(rec).size(), 1u);

    // A drag that scrolls the list (past its 10 px), lifted over the row: no tap.
    g.touch(phase::began, c.x, c.y);
    g.touch(phase::moved, c.x, c.y + 15);  // the list starts to drag after the row has asked
    g.touch(phase::moved, c.x, c.y + 16);
    EXPECT_TRUE(g.datos().get_bool(menu_challenges_keys::scrolling_matches));
    EXPECT_FALSE(row->tap_pending());
    g.touch(phase::moved, c.x, c.y);
    g.touch(phase::ended, c.x, c.y);
    g.run_seconds(1);
    EXPECT_EQ(starts(rec).size(), 1u);
}

TEST_F(challenges, EveryShowingFadesInAndReloadsFirstThroughTheSignIn) {
    auto& bus = EventCentral::getInstance();
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    g.datos().set(mc_facebook_keys::username, "ann");
    g.datos().set(mc_app42_keys::key, "k1");
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
    ASSERT_EQ(rec.log, strings{"APP42_EVENTS:conect_App42"});
    EXPECT_EQ(rec.events[0].param(mc_app42_keys::nombre).as_text(), "ann");
    EXPECT_EQ(rec.events[0].param(mc_app42_keys::key).as_text(), "k1");
    EXPECT_TRUE(rec.events[0].params().count("foto"));
    EXPECT_EQ(g.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_HOME");
    EXPECT_EQ(g.screen->alpha(), 0);
    EXPECT_FALSE(g.screen->bot_menu->visible());
    EXPECT_FLOAT_EQ(g.screen->txt_wins->x(), -250);
    g.run_seconds(1.2);
    EXPECT_FLOAT_EQ(g.screen->alpha(), 1);
    EXPECT_TRUE(g.screen->bot_menu->visible());
    EXPECT_FLOAT_EQ(g.screen->txt_wins->x(), 70);

    rec.clear();
    g.datos().set(mc_app42_keys::serverconect, true);
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
    EXPECT_EQ(rec.log, strings{"APP42_EVENTS:cargar_turnos"});
}

TEST_F(challenges, TheButtonsAndTheMatchCommandsSendWhatTheirReceiversExpect) {
    // The recorder hears each command after the screen has handled it: what the screen sent
    // comes first in the log, the command itself last.
    test_support::recorder rec(
        {ProjectEvent::CHANGE_SCREEN, ProjectEvent::APP42_EVENTS, ProjectEvent::FLURRY, ProjectEvent::FACEBOOK});
    // The connector answers some of them by opening the board; only the screen's sends count here.
    auto sent = [&rec] {
        strings out;
        for (const auto& l : rec.log)
            if (l != "CHANGE_SCREEN:open_game") out.push_back(l);
        return out;
    };
    auto analytics_name = [&rec] {
        for (const auto& e : rec.events)
            if (e.id_text() == "set_flurry") return e.param(mc_flurry_fields::user_info).as_text();
        return std::string();
    };
    ASSERT_TRUE(g.press(*g.screen->bot_findmatch));
    EXPECT_EQ(rec.log, (strings{"CHANGE_SCREEN:open_alert_loading", "CHANGE_SCREEN:init_sel_oponnent",
                                "CHANGE_SCREEN:bot_findmatch"}));
    auto panel = g.alerts->panel<alert_multiplayer_sel_opponent>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(g.alerts->shown_panel(), panel);
    EXPECT_FALSE(g.alerts->loader()->busy());
    g.run_seconds(1);

    rec.clear();
    ASSERT_TRUE(g.press(*panel->bot_random));
    EXPECT_EQ(sent(), (strings{"CHANGE_SCREEN:open_alert_loading", "APP42_EVENTS:cargar_random", "FLURRY:set_flurry",
                               "CHANGE_SCREEN:bot_random"}));
    EXPECT_EQ(analytics_name(), "MATCH_RANDOM");
    EXPECT_TRUE(g.alerts->loader()->busy());
    EXPECT_EQ(g.alerts->shown_panel(), nullptr);

    // From the status panel over the board, the screen hidden.
    auto& bus = EventCentral::getInstance();
    g.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    ASSERT_FALSE(g.screen->visible());
    rec.clear();
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::rematch_game);
    EXPECT_EQ(sent(), (strings{"CHANGE_SCREEN:open_alert_loading", "APP42_EVENTS:start_Rematch", "FLURRY:set_flurry",
                               "CHANGE_SCREEN:rematch_game"}));
    EXPECT_EQ(analytics_name(), "REMATCH_GAME");
    rec.clear();
    bus.send(ProjectEvent::CHANGE_SCREEN, alert_multiplayer_status_ids::delete_match);
    EXPECT_EQ(sent(), (strings{"APP42_EVENTS:delete_match", "CHANGE_SCREEN:delete_match"}));
    rec.clear();
    bus.send(ProjectEvent::CHANGE_SCREEN, zamp_friends_ids::bot_invite);
    EXPECT_EQ(rec.log, (strings{"FACEBOOK:share_friends", "CHANGE_SCREEN:bot_invite"}));
}

TEST_F(challenges, TheOptionsAndMenuButtonsAreLinks) {
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    ASSERT_TRUE(g.press(*g.screen->bot_options));
    EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:open_options");
    EXPECT_EQ(g.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_OPTIONS");
    g.rt.back_key();
    g.run_seconds(1);
    rec.clear();
    ASSERT_TRUE(g.press(*g.screen->bot_menu));
    EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:open_home");
    EXPECT_FALSE(g.screen->visible());
}

}  // namespace

namespace {

// The longest list the store gives: its length and the wins counter stand at once, its rows are
// made from the top a batch a frame, each where it would stand in one go, and a new answer stops
// the rows of the old one.
TEST_F(challenges, AListOfFiveHundredIsBuiltFromTheTopABatchAFrame) {
    engine::list docs;
    for (int i = 0; i < 500; ++i)
        docs.push_back(i % 5 == 0 ? match_doc{.ended = true, .winner = "me"}.make() : match_doc{.turn = "bo"}.make());
    g.send_turnos(docs);
    auto& list = g.list();
    EXPECT_EQ(g.datos().get_int(zamp_challenges_keys::challenges_wins), 100);
    EXPECT_EQ(list.rows().size(), menu_challenges::rows_per_frame);
    EXPECT_TRUE(list.building());
    int frames = 0;
    while (list.building() && frames < 100) {
        const std::size_t before = list.rows().size();
        g.run(1);
        ++frames;
        EXPECT_LE(list.rows().size() - before, menu_challenges::rows_per_frame);
    }
    ASSERT_EQ(list.rows().size(), 500u);
    EXPECT_EQ(frames, 20);
    for (std::size_t i = 0; i < 500; i += 99) {
        EXPECT_FLOAT_EQ(list.rows()[i]->y(), 80 + 155 * static_cast<float>(i));
        EXPECT_EQ(list.rows()[i]->txt_status->txt_campo->text(), i % 5 == 0 ? "You Won  0-0" : "Their Turn");
    }
    // No row of them made a canvas: none has a photo.
    for (const auto& row : list.rows()) ASSERT_FALSE(row->player->has_picture());

    g.send_turnos(docs);
    g.send_turnos({match_doc{}.make()});
    g.run(30);
    EXPECT_EQ(list.rows().size(), 1u);
    EXPECT_FALSE(list.building());
}

}  // namespace

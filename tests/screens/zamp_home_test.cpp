// The home screen: its entrance sends, the mode chooser, the challenge entry and the ids it
// answers while hidden.
#include "screens/zamp_home.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Main_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/mc_gamecenter_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"
#include "support/recording_render_target.hpp"

namespace {

using strings = std::vector<std::string>;

// Runs a real home screen on a test stage through taps, direct CHANGE_SCREEN sends and stepped
// time, and compares the events that come out with exact logs. Each test gets a fresh harness,
// recorder and screen, but the screen is only built here; a test calls init() itself to start the
// entrance. Settings and results pass through h.datos(): the lock flag and user name go in, the
// chosen mode and game type come out. Since the recorder keeps adding to its log, tests clear it
// after the entrance so that only the sends under test remain.
struct home : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<zamp_home> screen;
    std::unique_ptr<test_support::recorder> rec;

    void SetUp() override {
        test_support::install_built_textures();
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        // The timed mode starts locked, so a test that needs the open timed button has to turn
        // this key off before it sends set_single.
        h.datos().set(manager_coins_keys::timemode_locked, true);
        // Listens before the screen, so that it logs each event when it is sent.
        rec = std::make_unique<test_support::recorder>(
            strings{ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::GAME_CENTER,
                    ProjectEvent::FLURRY, ProjectEvent::SET_ADS, ProjectEvent::APP42_EVENTS, ProjectEvent::FACEBOOK});
        screen = engine::make<zamp_home>();
        h.stage().add_child(screen);
    }
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    // The analytics names in the order they were logged.
    strings flurry() {
        strings out;
        // The log shows the same "FLURRY:set_flurry" for every analytics send; the name that tells
        // them apart is in the user_info parameter, so it has to be read from the events
        // themselves.
        for (auto& e : rec->events)
            if (e.type() == ProjectEvent::FLURRY) out.push_back(e.param(mc_flurry_fields::user_info).as_text());
        return out;
    }
};

TEST_F(home, InitSendsItsIdsInOrderAndSignsInOnlyUntilTheConnectorHasTried) {
    screen->init();
    EXPECT_EQ(rec->log,
              (strings{"SOUNDS_ACTIONS:intro", "GAME_CENTER:autenticar", "FLURRY:set_flurry", "SET_ADS:ads_banner"}));
    EXPECT_EQ(flurry(), strings{"OPEN_HOME"});
    EXPECT_FALSE(screen->select_mode->visible());
    EXPECT_TRUE(screen->logo->activo);
    EXPECT_FLOAT_EQ(screen->alpha(), 0);
    h.seconds(0.2);
    // An even fade over the whole 1.2 s would already stand near 0.17 here, so this bound asks for
    // a fade that waits or starts slowly.
    EXPECT_LT(screen->alpha(), 0.05f);
    h.seconds(1.0);
    EXPECT_FLOAT_EQ(screen->alpha(), 1);

    rec->clear();
    // With this flag on, a second init() drops the GAME_CENTER entry alone; the other three keep
    // their order.
    h.datos().set(mc_gamecenter_keys::log_gamecenter, true);
    screen->init();
    EXPECT_EQ(rec->log, (strings{"SOUNDS_ACTIONS:intro", "FLURRY:set_flurry", "SET_ADS:ads_banner"}));
}

TEST_F(home, TheChooserPopsInAtBuildAndIsFirstSeenOnSetSingle) {
    // Built visible with its own pop-in; the first init hides it.
    EXPECT_TRUE(screen->select_mode->visible());
    screen->init();
    EXPECT_FALSE(screen->select_mode->visible());

    h.tap(*screen->bot_single);
    // Only the last entry is checked, because a tap may log its click sound before its link.
    EXPECT_EQ(rec->log.back(), "CHANGE_SCREEN:set_single");
    EXPECT_TRUE(screen->select_mode->visible());
    EXPECT_FALSE(screen->logo->activo);
    EXPECT_TRUE(screen->select_mode->bot_timed_locked->visible());
    EXPECT_FALSE(screen->select_mode->bot_timed->visible());
    h.seconds(0.5);
    // Again while open: the pop-in restarts from nothing, now with the timed mode open.
    h.datos().set(manager_coins_keys::timemode_locked, false);
    // Sent directly and not by a tap, since the open chooser covers bot_single.
    send(zamp_home_ids::set_single);
    // No frame has run since the send, so the scale must be put back to 0 by the handler itself,
    // even though the first pop-in was 0.5 s along.
    EXPECT_FLOAT_EQ(screen->select_mode->holder->scale_x(), 0);
    EXPECT_TRUE(screen->select_mode->bot_timed->visible());
    EXPECT_FALSE(screen->select_mode->bot_timed_locked->visible());
    h.seconds(1.1);
    EXPECT_FLOAT_EQ(screen->select_mode->holder->scale_x(), 1);
}

TEST_F(home, ChoosingAModeSetsItAndOpensTheMap) {
    struct row {
        bool locked;
        // A pointer to member, so that a row can name its button before there is a chooser to take
        // it from; it is applied to the live chooser at the tap.
        std::shared_ptr<mc_boton> mc_select_mode::*button;
        const char* mode;
        const char* link;
    };
    const row rows[] = {{true, &mc_select_mode::bot_relaxed, "RELAX", "relaxed_mode"},
                        {false, &mc_select_mode::bot_timed, "TIMED", "timed_mode"}};
    // Both rows use one screen. The row before leaves the logo stopped and a mode stored, so
    // init() and set_single run again to bring the chooser back.
    for (const auto& r : rows) {
        h.datos().set(manager_coins_keys::timemode_locked, r.locked);
        screen->init();
        send(zamp_home_ids::set_single);
        // The pop-in starts from scale 0 and is over within 1.1 s, so the button has its full size
        // when it is tapped.
        h.seconds(1.1);
        rec->clear();
        h.tap(*((*screen->select_mode).*r.button));
        // The button's own link comes before open_levels and the analytics, because the recorder
        // hears the link before the screen answers it. An added or reordered send fails here.
        EXPECT_EQ(rec->log, (strings{"SOUNDS_ACTIONS:click", std::string("CHANGE_SCREEN:") + r.link,
                                     "CHANGE_SCREEN:open_levels", "FLURRY:set_flurry"}));
        EXPECT_EQ(flurry(), strings{"OPEN_LEVELS"});
        EXPECT_EQ(h.datos().get_text(zamp_home_keys::single_game_mode), r.mode);
        EXPECT_EQ(h.datos().get_text(manager_levels_keys::board_type_game), "SINGLE");
        EXPECT_FALSE(screen->select_mode->visible());
        EXPECT_FALSE(screen->logo->activo);
    }
}

TEST_F(home, TheLockedTimedButtonAsksForTheUnlockOfferAndLeavesTheChooserOpen) {
    screen->init();
    send(zamp_home_ids::set_single);
    h.seconds(1.1);
    rec->clear();
    h.tap(*screen->select_mode->bot_timed_locked);
    // The whole log is compared, so this also proves that the locked button neither sends
    // open_levels nor logs any analytics.
    EXPECT_EQ(rec->log, (strings{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:timed_locked", "CHANGE_SCREEN:open_unlock"}));
    EXPECT_EQ(h.datos().get_text(zamp_home_keys::unlock_item_type), "TIMEMODE");
    EXPECT_TRUE(screen->select_mode->visible());
}

TEST_F(home, TheCurtainKeepsTheHomeButtonsFromTheFingerWhileTheChooserIsOpen) {
    screen->init();
    send(zamp_home_ids::set_single);
    h.seconds(1.1);
    rec->clear();
    h.tap(*screen->bot_challenge);
    // The empty log rules out the click sound too, not just the link: the tap must not reach the
    // button at all.
    EXPECT_EQ(rec->log, strings{});
}

TEST_F(home, ChallengeEntryDependsOnWhetherAUserNameExists) {
    struct row {
        const char* name;  // null: unset
        strings sent;
        strings logged;
    };
    // An unset name and an empty one must take the same path: ask for a new player, with no
    // open_challenges and no analytics. Only a real name opens the challenges.
    const row rows[] = {
        {nullptr, {"CHANGE_SCREEN:set_challenges", "APP42_EVENTS:create_new_player"}, {}},
        {"", {"CHANGE_SCREEN:set_challenges", "APP42_EVENTS:create_new_player"}, {}},
        {"ana",
         {"CHANGE_SCREEN:set_challenges", "CHANGE_SCREEN:open_challenges", "FLURRY:set_flurry"},
         {"OPEN_CHALLENGES"}},
    };
    for (const auto& r : rows) {
        screen->init();
        // The null row writes an empty value instead of skipping the write, so it does not depend
        // on what the key held before.
        if (r.name)
            h.datos().set(mc_facebook_keys::username, r.name);
        else
            h.datos().set(mc_facebook_keys::username, engine::value());
        rec->clear();
        send(zamp_home_ids::set_challenges);
        EXPECT_EQ(rec->log, r.sent) << (r.name ? r.name : "unset");
        EXPECT_EQ(flurry(), r.logged);
        // Checked in all three rows: the game type is set even when there is no user name and the
        // challenges do not open.
        EXPECT_EQ(h.datos().get_text(manager_levels_keys::board_type_game), "MULTIPLAYER");
        EXPECT_FALSE(screen->logo->activo);
        EXPECT_FALSE(screen->select_mode->visible());
    }
}

TEST_F(home, SocialLoginAndLeaderboardAreAnsweredWhileHidden) {
    screen->init();
    screen->set_visible(false);
    rec->clear();
    send(zamp_home_ids::bot_facebook);
    // Three entries from one send: the id itself, then the loading alert and the connect request
    // with which the hidden screen answers.
    EXPECT_EQ(rec->log,
              (strings{"CHANGE_SCREEN:bot_facebook", "CHANGE_SCREEN:open_alert_loading", "FACEBOOK:conectar"}));
    EXPECT_EQ(h.datos().get_text(mc_facebook_keys::facebook_connect_type), "CHALLENGES");
    rec->clear();
    send(zamp_home_ids::open_ranking);
    EXPECT_EQ(rec->log, (strings{"CHANGE_SCREEN:open_ranking", "GAME_CENTER:abrir_leaderboard"}));
}

TEST_F(home, ButtonsSendTheirLinks) {
    screen->init();
    // Lets the entrance fade finish before the taps.
    h.seconds(1.2);
    rec->clear();
    for (auto& b : {screen->bot_ranking, screen->bot_achivements, screen->bot_settings, screen->bot_moreapps})
        h.tap(*b);
    strings links;
    // rfind with position 0 matches only at the start of the text, so this keeps the CHANGE_SCREEN
    // entries and drops others, such as click sounds.
    for (auto& l : rec->log)
        if (l.rfind("CHANGE_SCREEN:", 0) == 0) links.push_back(l);
    EXPECT_EQ(links, (strings{"CHANGE_SCREEN:open_ranking", "CHANGE_SCREEN:open_achieve", "CHANGE_SCREEN:open_settings",
                              "CHANGE_SCREEN:showMoreApp"}));
}

TEST_F(home, TheLogoRingTurnsOnlyWhileStartedAndShown) {
    screen->init();
    auto& ring = *screen->logo->aro;
    const float r0 = ring.rotation();
    h.frames(10);
    // Ten frames give 0.02, that is 0.002 a frame.
    EXPECT_NEAR(ring.rotation() - r0, 0.02, 1e-4);
    send(zamp_home_ids::set_single);
    const float r1 = ring.rotation();
    h.frames(10);
    EXPECT_FLOAT_EQ(ring.rotation(), r1);
    // Starts the ring again, so that in the next step only the hidden screen can be what holds it
    // still. The angle is still compared with r1, so init() must not reset it either.
    screen->init();
    screen->set_visible(false);
    h.frames(10);
    EXPECT_FLOAT_EQ(ring.rotation(), r1);
}

}  // namespace

namespace {

// The list start-up decodes first is the home screen's: every picture it shows as it opens is on
// it, and nothing else is.
TEST_F(home, ItsOpeningShowsExactlyThePicturesDecodedFirst) {
    screen->init();
    std::set<std::string> shown;
    // At 60 frames a second this is 1.5 s, longer than the 1.2 s in which the screen reaches full
    // alpha. Each frame is drawn, so a picture shown for only part of the opening is caught as
    // well.
    for (int frame = 0; frame < 90; ++frame) {
        h.frames(1);
        test_support::recording_render_target target;
        h.stage().draw(target);
        // Calls without a texture are skipped. For the rest the stem drops folder and extension,
        // so "a/logo.png" counts as "logo".
        for (const auto& c : target.calls)
            if (c.tex) shown.insert(std::filesystem::path(c.tex->source).stem().string());
    }
    const auto& first = zamp_home::pictures_shown_first();
    // Comparing sets fails both ways, for a picture drawn but not listed and for one listed but
    // never drawn; order and repeats do not matter.
    EXPECT_EQ(shown, std::set<std::string>(first.begin(), first.end()));
}

}  // namespace

// The outside-service connectors over recording fakes of the services.
#include <gtest/gtest.h>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_apprate.hpp"
#include "conect/mc_apprate_ids.hpp"
#include "conect/mc_chartboost.hpp"
#include "conect/mc_chartboost_ids.hpp"
#include "conect/mc_flurry.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/mc_gamecenter.hpp"
#include "conect/mc_gamecenter_ids.hpp"
#include "conect/mc_nativealert.hpp"
#include "conect/mc_networkinfo.hpp"
#include "conect/mc_networkinfo_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/match_keys.hpp"
#include "support/harness.hpp"

namespace {

// Ids no connector answers.
const char* const strangers[] = {"anything_else", "no_friend", "other", "something_else"};

using strings = std::vector<std::string>;
namespace names = engine::setting_names;

// A well-formed pair: 24 hexadecimal digits for the id and 40 for the signature. The tests below
// make malformed pairs from these by adding a digit or by using the id in place of the signature,
// so the lengths matter.
const std::string ad_id = "0123456789abcdef01234567";
const std::string ad_signature = "0123456789abcdef0123456789abcdef01234567";

// Each fake is held by a shared pointer that the runtime's services also get, so a test can change
// a fake or its settings and the connectors see it. Tests that reset one assign to the object it
// points to. Replacing the pointer would leave the runtime with the old object.
struct connectors : ::testing::Test {
    test_support::harness h;
    std::shared_ptr<engine::service_settings> settings = std::make_shared<engine::service_settings>();
    std::shared_ptr<engine::fixed_network_status> net = std::make_shared<engine::fixed_network_status>(true);
    std::shared_ptr<engine::recording_alerts> alerts = std::make_shared<engine::recording_alerts>();
    std::shared_ptr<engine::recording_analytics> analytics = std::make_shared<engine::recording_analytics>();
    std::shared_ptr<engine::recording_game_services> game = std::make_shared<engine::recording_game_services>();
    std::shared_ptr<engine::recording_url_opener> links = std::make_shared<engine::recording_url_opener>();
    std::shared_ptr<engine::scripted_ad_network> ads = std::make_shared<engine::scripted_ad_network>();
    std::shared_ptr<mc_chartboost> chartboost;

    // Only hands the fakes over and adds no connector. Each test first fills in its settings and
    // then calls launch() itself.
    void SetUp() override {
        auto& s = h.rt.services();
        s.settings = settings;
        s.network = net;
        s.alerts = alerts;
        s.analytics = analytics;
        s.game = game;
        s.links = links;
        s.ads = ads;
    }
    // The connectors read their settings when they are added, as at launch.
    void launch() {
        // Kept in a member, unlike the others, so that a test can check that the ad network's
        // listener is this very connector.
        chartboost = std::make_shared<mc_chartboost>();
        h.stage().add_child(chartboost);
        h.stage().add_child(std::make_shared<mc_gamecenter>());
        h.stage().add_child(std::make_shared<mc_networkinfo>());
        h.stage().add_child(std::make_shared<mc_nativealert>());
        h.stage().add_child(std::make_shared<mc_apprate>());
        h.stage().add_child(std::make_shared<mc_flurry>());
    }
    // Sends an id with no fields. The tests look at the results right after it returns, so they
    // rely on the bus calling its listeners before send comes back.
    void send(const char* channel, const char* id) { EventCentral::getInstance().send(channel, id); }
};

// --- network check and native alerts

TEST_F(connectors, EveryIdOnTheNetworkChannelWritesTheStateAndOnlyTheCheckActs) {
    launch();
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    // The stored flag is first set to the opposite of the real state, and the default passed to
    // get_bool is that opposite too. The check thus passes only if the connector wrote the state:
    // a flag left alone or removed would both read as !up.
    for (bool up : {true, false}) {
        net->set(up);
        h.datos().set(mc_networkinfo_keys::network, !up);
        send(ProjectEvent::NETWORK_INFO, strangers[0]);
        EXPECT_EQ(h.datos().get_bool(mc_networkinfo_keys::network, !up), up);
    }
    EXPECT_TRUE(rec.log.empty());
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(connectors, TheCheckOpensTheChallengesInsideTheDispatchOrShowsTheNetworkAlert) {
    launch();
    // Each entry holds the id and the number of alerts shown at the moment the screen change was
    // sent, so one string proves both what happened and in which order. "close_alerts alerts=1"
    // means the box was already up.
    strings order;
    EventCentral::getInstance().addEventListener(ProjectEvent::CHANGE_SCREEN, [&](const ProjectEvent& e) {
        order.push_back(e.id_text() + " alerts=" + std::to_string(alerts->shown.size()));
    });
    send(ProjectEvent::NETWORK_INFO, mc_networkinfo_ids::check_open_challenges);
    EXPECT_EQ(order, strings{"go_open_challenges alerts=0"});  // already there when the send returns
    EXPECT_TRUE(h.datos().get_bool(mc_networkinfo_keys::network));

    order.clear();
    net->set(false);
    send(ProjectEvent::NETWORK_INFO, mc_networkinfo_ids::check_open_challenges);
    // The box first, then "close_alerts" at once, without waiting for OK.
    EXPECT_EQ(order, strings{"close_alerts alerts=1"});
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].title, "Network");
    EXPECT_EQ(alerts->shown[0].message, "No network connection");
    EXPECT_EQ(alerts->shown[0].button, "OK");
    alerts->shown[0].on_close();  // closing does nothing further
    EXPECT_EQ(order.size(), 1u);
    // The default is true, so a missing key would fail here: the false must have been written by
    // the check.
    EXPECT_FALSE(h.datos().get_bool(mc_networkinfo_keys::network, true));
}

TEST_F(connectors, NativeAlertIdsShowTheirTextsAndOthersNothing) {
    launch();
    send(ProjectEvent::NATIVE_ALERT, mc_app42_keys::email);
    send(ProjectEvent::NATIVE_ALERT, strangers[1]);
    send(ProjectEvent::NATIVE_ALERT, mc_networkinfo_ids::check_open_challenges);
    ASSERT_EQ(alerts->shown.size(), 2u);
    const std::pair<std::string, std::string> want[] = {{"Invalid E-mail", "Enter a valid E-mail."},
                                                        {"Match Friend", "The user no exist."}};
    // The boxes are compared in the order they were sent. The size was asserted above, so the
    // indexes are in range.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(alerts->shown[i].title, want[i].first);
        EXPECT_EQ(alerts->shown[i].message, want[i].second);
        EXPECT_EQ(alerts->shown[i].button, "OK");
    }
}

// --- game services

void set_totals(engine::bag& datos, std::int64_t p1, std::int64_t p2, std::int64_t p3, std::int64_t p4) {
    // The array counts from 0 and the paths from 1, hence p - 1. The two extra values below are
    // traps: adding a fifth path would give 1000100 for totals of 10, 20, 30 and 40, and reading
    // the stored total would give 0, where 100 is right.
    const std::int64_t t[] = {p1, p2, p3, p4};
    for (int p = 1; p <= 4; ++p) datos.set(engine::key(manager_shared_keys::total_score_level_, p), t[p - 1]);
    datos.set(engine::key(manager_shared_keys::total_score_level_, 5), 1000000);  // not a path of the map
    datos.set(manager_shared_keys::total_score, 0);
}

TEST_F(connectors, OneSignInPerRunAndNoScoreBeforeIt) {
    launch();
    h.datos().set(mc_gamecenter_keys::log_gamecenter, false);
    set_totals(h.datos(), 10, 20, 30, 40);
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::set_score);  // the store's at launch: before any sign-in
    EXPECT_TRUE(game->reported.empty());
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::autenticar);
    // The second request finds the flag already set and must not reach the game services, so only
    // one sign-in is recorded.
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::autenticar);
    EXPECT_TRUE(h.datos().get_bool(mc_gamecenter_keys::log_gamecenter));
    EXPECT_EQ(game->sign_ins.size(), 1u);
    game->sign_ins[0].failed("no account");  // a failed sign-in clears nothing
    EXPECT_TRUE(h.datos().get_bool(mc_gamecenter_keys::log_gamecenter));
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::set_score);
    // The four paths' totals, not `total_score`.
    ASSERT_EQ(game->reported.size(), 1u);
    // 10 + 20 + 30 + 40 = 100. It is also the only report, which shows that the score sent before
    // the sign-in was dropped and not kept for later.
    EXPECT_EQ(game->reported[0].second, 100);
}

TEST_F(connectors, WithoutGameServicesTheFlagIsStillSetAndTheLeaderboardStillAsked) {
    // Support is switched off before launch, so the connector meets it from the start. The flag
    // then records that a sign-in was asked for, not that one took place.
    game->is_supported = false;
    settings->set_text(names::leaderboard_id, "CgkIboard");
    launch();
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::autenticar);
    EXPECT_TRUE(h.datos().get_bool(mc_gamecenter_keys::log_gamecenter));
    EXPECT_TRUE(game->sign_ins.empty());
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::abrir_leaderboard);
    EXPECT_EQ(game->shown, strings{"CgkIboard"});
}

TEST_F(connectors, AMalformedLeaderboardIdTurnsTheGameServicesOff) {
    settings->set_text(names::leaderboard_id, "not an id");
    // Swallows what launch prints about the bad setting; the text is not checked here. The capture
    // must be ended before another starts, as googletest allows one at a time.
    testing::internal::CaptureStderr();
    launch();
    testing::internal::GetCapturedStderr();
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::autenticar);
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::abrir_leaderboard);
    send(ProjectEvent::GAME_CENTER, mc_gamecenter_ids::set_score);
    // The flag is set even with the services off, while none of the three requests reaches them.
    EXPECT_TRUE(h.datos().get_bool(mc_gamecenter_keys::log_gamecenter));
    EXPECT_TRUE(game->sign_ins.empty());
    EXPECT_TRUE(game->shown.empty());
    EXPECT_TRUE(game->reported.empty());
}

// --- links

TEST_F(connectors, LinksOpenOnceWithTheExactTextThenLogTheirEvent) {
    settings->set_text(names::store_package_id, "com.wendrake.game");
    settings->set_text(names::store_web_page, "https://wendrake.example/contact?a=1&b=2;c=$3");
    launch();
    // The listener notes how many links had been opened when each event was sent. "RATE_GAME after
    // 1" therefore proves that the link was opened before its event was logged.
    strings order;
    EventCentral::getInstance().addEventListener(ProjectEvent::FLURRY, [&](const ProjectEvent& e) {
        order.push_back(e.param(mc_flurry_fields::user_info).as_text() + " after " +
                        std::to_string(links->opened.size()));
    });
    // The package id is put behind a fixed store prefix, while the web page is opened exactly as
    // set, with its "&", ";" and "$" neither escaped nor cut.
    send(ProjectEvent::CHANGE_SCREEN, mc_apprate_ids::rate_app_game);
    EXPECT_EQ(links->opened, strings{"market://details?id=com.wendrake.game"});
    send(ProjectEvent::CHANGE_SCREEN, mc_apprate_ids::message_us);
    EXPECT_EQ(links->opened,
              (strings{"market://details?id=com.wendrake.game", "https://wendrake.example/contact?a=1&b=2;c=$3"}));
    EXPECT_EQ(order, (strings{"RATE_GAME after 1", "MESSAGE_TO_US after 2"}));
    EXPECT_EQ(analytics->events, (strings{"RATE_GAME", "MESSAGE_TO_US"}));
}

TEST_F(connectors, MalformedOrMissingLinkSettingsOpenNothing) {
    struct row {
        std::optional<std::string> package, page;
    };
    // In order: nothing set, a package with ";" and a page with a space, a package with "&" and a
    // page that is no web address, and an empty package with a page that is shell text. A value
    // that fails must open nothing at all, not a repaired link.
    const row rows[] = {
        {std::nullopt, std::nullopt},
        {"com.game;reboot", "https://x.example/a b"},
        {"com.game&x", "file:///etc/passwd"},
        {"", "$(reboot)"},
    };
    for (const auto& r : rows) {
        // Each row launches a further set of connectors. Exactly two events are expected per row,
        // so the sets of earlier rows must no longer answer, or the events would be logged several
        // times. The settings are emptied in place, which keeps the object the runtime holds.
        test_support::clean_bus::reset();
        *settings = {};
        if (r.package) settings->set_text(names::store_package_id, *r.package);
        if (r.page) settings->set_text(names::store_web_page, *r.page);
        links->opened.clear();
        analytics->events.clear();
        // The capture spans the launch and both taps, so a complaint made at either time is
        // checked below.
        testing::internal::CaptureStderr();
        launch();
        send(ProjectEvent::CHANGE_SCREEN, mc_apprate_ids::rate_app_game);
        send(ProjectEvent::CHANGE_SCREEN, mc_apprate_ids::message_us);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(links->opened.empty()) << r.package.value_or("-");
        // The tap still counts: the connector never learns whether a link opened.
        EXPECT_EQ(analytics->events, (strings{"RATE_GAME", "MESSAGE_TO_US"}));
        // What is printed about a bad page must not repeat the page itself. A row with an empty
        // page could not use this check, because an empty string is found at position 0 of any
        // text.
        if (r.page) {
            EXPECT_EQ(err.find(*r.page), std::string::npos) << err;
        }
    }
}

// --- analytics

TEST_F(connectors, AnalyticsStartsOnceAndLogsEachNameInBusOrder) {
    settings->set_text(names::analytics_android_key, "ABCDEFGHIJ0123456789");
    launch();
    // Analytics starts from launch alone, before an event is sent, and the events below do not
    // start it again.
    ASSERT_EQ(analytics->starts.size(), 1u);
    EXPECT_EQ(analytics->starts[0].android_api_key, "ABCDEFGHIJ0123456789");
    EXPECT_EQ(analytics->starts[0].app_version, "1.15");
    EXPECT_TRUE(analytics->starts[0].diagnostic_log);
    EXPECT_TRUE(analytics->starts[0].crash_reporting);
    auto& bus = EventCentral::getInstance();
    // The level is joined to the prefix, so 7 gives "PLAY_LEVEL_7". Two different levels show that
    // the name is taken from the event's field and not from its id.
    for (int level : {7, 50})
        bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry,
                 {{mc_flurry_fields::user_info, engine::key("PLAY_LEVEL_", level)}});
    // Carries a valid name under an id the connector does not know. "OPEN_HOME" must come out once
    // in the log, from the next send only.
    bus.send(ProjectEvent::FLURRY, strangers[2], {{mc_flurry_fields::user_info, "OPEN_HOME"}});
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "OPEN_HOME"}});
    EXPECT_EQ(analytics->events, (strings{"PLAY_LEVEL_7", "PLAY_LEVEL_50", "OPEN_HOME"}));
}

TEST_F(connectors, AMalformedAnalyticsKeyIsNotHandedOn) {
    // The same 20 characters as the good key but with small letters, so the case alone makes it
    // malformed.
    settings->set_text(names::analytics_android_key, "abcdefghij0123456789");
    testing::internal::CaptureStderr();
    launch();
    testing::internal::GetCapturedStderr();
    // A bad key does not stop the start: analytics still begins, only without a key.
    ASSERT_EQ(analytics->starts.size(), 1u);
    EXPECT_FALSE(analytics->starts[0].android_api_key);
    send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry);  // no name: nothing to log
    EXPECT_TRUE(analytics->events.empty());
}

// --- ads

struct ads_connector : connectors {
    // The base hands the fakes over, then both ad settings are filled in. That is in time, since
    // the connectors are added only when a test calls launch().
    void SetUp() override {
        connectors::SetUp();
        settings->set_text(names::ads_app_id, ad_id);
        settings->set_text(names::ads_app_signature, ad_signature);
    }
};

TEST_F(ads_connector, TheRuleIsThreeIndependentTestsEachShowingOrFetching) {
    // Each row gives the state and the number of ad steps it should cause. The rows fit three
    // tests: path 1 at level 3 or above, a path above 1, and the challenges flag. Level 3 on path
    // 1 with the flag set passes the first and third, giving 2 steps; level 2 on path 1 without
    // the flag passes none. No row exceeds 2, since the first two exclude each other.
    struct row {
        int level, path;
        std::optional<bool> challenges;
        bool show_ads, ready;
        int runs;
    };
    const row rows[] = {
        {0, 1, std::nullopt, true, true, 0},  // the first home screen of a run
        {2, 1, false, true, true, 0},        {3, 1, false, true, true, 1}, {3, 1, false, true, false, 1},
        {0, 2, false, true, true, 1},  // a path merely opened
        {5, 4, false, true, false, 1},       {0, 1, true, true, true, 1},  {3, 1, true, true, true, 2},
        {1, 3, true, true, false, 2},        {50, 2, true, true, true, 2},  // tests 1 and 2 never pass together
        {3, 1, true, false, true, 0},                                       // ads off
        {0, 3, false, false, false, 0},
    };
    launch();
    ASSERT_TRUE(ads->started);
    EXPECT_EQ(ads->started_with, (std::pair{ad_id, ad_signature}));
    for (const auto& r : rows) {
        auto& d = h.datos();
        d.set(manager_levels_keys::current_level, r.level);
        d.set(manager_levels_keys::current_path, r.path);
        d.set(mc_chartboost_keys::show_ads, r.show_ads);
        // The stored data lasts from row to row, so a row without a flag writes an empty value
        // instead of skipping the write, which would leave an earlier row's flag in force.
        if (r.challenges)
            d.set(match_keys::show_ads_challenges, *r.challenges);
        else
            d.set(match_keys::show_ads_challenges, engine::value());
        ads->interstitial_ready = r.ready;
        ads->calls.clear();
        send(ProjectEvent::SET_ADS, mc_chartboost_ids::ads_banner);
        // Readiness decides only which step is taken, never how many: level 1 on path 3 with the
        // flag set and nothing ready fetches twice.
        const std::string step = r.ready ? "show_interstitial Default" : "cache_interstitial Default";
        // Builds a list of that many copies of the step, so 0 runs expects an empty list and 2
        // runs the same step twice.
        EXPECT_EQ(ads->actions(), strings(static_cast<std::size_t>(r.runs), step))
            << "level " << r.level << " path " << r.path << " ready " << r.ready;
    }
    ads->calls.clear();
    send(ProjectEvent::SET_ADS, strangers[3]);
    EXPECT_TRUE(ads->calls.empty());
}

TEST_F(ads_connector, MoreAppsShowsWhenReadyWithTheQuestionAnsweredYesElseFetches) {
    launch();
    h.datos().set(mc_chartboost_keys::show_ads, false);  // the more-apps button works all the same
    send(ProjectEvent::CHANGE_SCREEN, mc_chartboost_ids::showMoreApp);
    EXPECT_EQ(ads->actions(), strings{"cache_more_apps Default"});
    ads->calls.clear();
    // Readiness is switched on by hand: the fetch above is only recorded by the fake. The next tap
    // then shows the page, and the display step must follow the show step.
    ads->more_apps_ready = true;
    send(ProjectEvent::CHANGE_SCREEN, mc_chartboost_ids::showMoreApp);
    EXPECT_EQ(ads->actions(), (strings{"show_more_apps Default", "more_apps_displayed Default"}));
    EXPECT_EQ(ads->listener, chartboost.get());
}

TEST_F(ads_connector, WithoutBothKeysTheNetworkIsNeverStartedOrAsked) {
    struct row {
        std::string id, signature;
    };
    // In order: no id, no signature, an id of 25 digits instead of 24, and a signature of 24
    // digits instead of 40. One bad half is enough to keep the network off, even when the other is
    // well formed.
    const row rows[] = {{"", ad_signature}, {ad_id, ""}, {ad_id + "0", ad_signature}, {ad_id, ad_id}};
    for (const auto& r : rows) {
        // As in the links test, earlier connectors must fall silent, and settings and ads are
        // reset in place. Without the reset of ads, a start or call from one row would be seen in
        // the next.
        test_support::clean_bus::reset();
        *settings = {};
        settings->set_text(names::ads_app_id, r.id);
        settings->set_text(names::ads_app_signature, r.signature);
        *ads = {};
        testing::internal::CaptureStderr();
        launch();
        testing::internal::GetCapturedStderr();
        // Path 2 with ads switched on would normally bring an ad step, so the silence checked
        // below comes from the keys and not from the rule.
        h.datos().set(manager_levels_keys::current_path, 2);
        h.datos().set(mc_chartboost_keys::show_ads, true);
        send(ProjectEvent::SET_ADS, mc_chartboost_ids::ads_banner);
        send(ProjectEvent::CHANGE_SCREEN, mc_chartboost_ids::showMoreApp);
        EXPECT_FALSE(ads->started);
        EXPECT_TRUE(ads->calls.empty());
    }
}

}  // namespace

#include "conect/service_labels.hpp"
#include "engine/display/text_field.hpp"
#include "engine/runtime.hpp"
#include "support/fake_assets.hpp"

namespace {

TEST(service_labels, BoxesAreWordedInTheGamesFontsAtTheSizeAskedFor) {
    test_support::harness h;
    // The label takes its font from the installed assets, so they must be in place before one is
    // made. They are set for the whole runtime, which is why the end of the test takes them out
    // again.
    test_support::install_fake_assets();
    auto make = service_labels();
    auto label = std::dynamic_pointer_cast<engine::text_field>(make("No network connection", 26, 0x123456));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "No network connection");
    EXPECT_EQ(label->get_font()->name(), "myriad_25");
    // The font is drawn at 25 and 26 was asked for, so the text is scaled by 26 / 25 = 1.04.
    EXPECT_FLOAT_EQ(label->scale_x(), 26.0f / 25.0f);
    EXPECT_EQ(label->color(), 0x123456u);
    EXPECT_GT(label->width(), 0);

    // Drawn in the window's box, the words stand centred over it.
    auto overlay = std::make_shared<engine::service_overlay>(h.rt.stage_ptr(), make);
    // The panel has a title, one line and a button, and the overlay words each of them through the
    // same label maker tested above.
    overlay->show_panel({"Network", {"No network connection"}, "OK"}, {});
    int worded = 0;
    // The overlay may hold other children than text, so only text fields are looked at. A label is
    // centred when its left edge plus half its width falls within 1 of the middle of the stage.
    for (const auto& c : overlay->children())
        if (auto t = std::dynamic_pointer_cast<engine::text_field>(c)) {
            ++worded;
            EXPECT_NEAR(c->x() + c->width() / 2, h.stage().stage_width() / 2.0f, 1.0f) << t->text();
        }
    // Title, line and button make 3. Without this count the loop would pass even if it had found
    // no text.
    EXPECT_EQ(worded, 3);
    engine::runtime::set_assets(nullptr);
}

}  // namespace

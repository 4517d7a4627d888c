// The desktop's outside services: the window's boxes, the analytics file, the local leaderboard,
// house ads and the set that install_desktop_services puts together.
#include "engine/services/desktop_services.hpp"

#include <gtest/gtest.h>

#include "engine/display/image.hpp"
#include "engine/services/house_ads.hpp"
#include "engine/services/json_lines_analytics.hpp"
#include "engine/services/local_leaderboard.hpp"
#include "engine/services/window_alerts.hpp"
#include "support/harness.hpp"
#include "support/scratch_folder.hpp"

namespace {

using strings = std::vector<std::string>;

// A label that is a quad of the text's rough size, named by its text.
engine::node_ptr fake_label(const std::string& text, float size, std::uint32_t rgb) {
    // Half the size per byte of text: "OK" at size 20 is 20 wide and 20 high. The name lets a test
    // find the label by the words it shows.
    auto q = engine::make<engine::quad>(static_cast<float>(text.size()) * size * 0.5f, size, rgb);
    q->set_name(text);
    return q;
}

struct overlay_fixture : ::testing::Test {
    // Must stay declared before the overlay, whose initializer takes the stage from it.
    test_support::harness h;
    std::shared_ptr<engine::service_overlay> overlay =
        std::make_shared<engine::service_overlay>(h.rt.stage_ptr(), fake_label);
    void SetUp() override { h.rt.services().overlay = overlay; }
    // Asks for the bounds at each tap, since the next box may have its button in another place or
    // of another size.
    void tap_button() {
        auto b = overlay->button_bounds();
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
};

TEST_F(overlay_fixture, BoxesShowOneAtATimeOnTopAndCloseByButtonOrKey) {
    h.stage().add_child(engine::make<engine::quad>(720, 1280));  // the game underneath
    strings closed;
    engine::window_alerts alerts(overlay);
    alerts.show("Network", "No network connection", "OK", [&] { closed.push_back("first"); });
    alerts.show("Match Friend", "The user no exist.", "OK", [&] { closed.push_back("second"); });
    alerts.show("Invalid E-mail", "Enter a valid E-mail.", "OK", [&] { closed.push_back("third"); });
    ASSERT_TRUE(overlay->current());
    EXPECT_EQ(overlay->current()->title, "Network");
    // Three were shown and one is up. Showing a box does not block or replace the current one; it
    // queues.
    EXPECT_EQ(overlay->waiting(), 2u);
    // The last child is drawn last, so the overlay lies above the quad that was added before it.
    EXPECT_EQ(h.stage().children().back(), overlay);
    // The words are drawn by the label maker.
    EXPECT_TRUE(overlay->child_by_name("No network connection"));
    EXPECT_TRUE(overlay->child_by_name("OK"));

    // A tap beside the button closes nothing; one on it does.
    auto b = overlay->button_bounds();
    // 40 units above the button's top edge, at the middle of its width.
    h.tap(b.x + b.width / 2, b.y - 40);
    EXPECT_TRUE(closed.empty());
    // Closing runs this box's own callback and brings up the next box in the order they were
    // shown.
    tap_button();
    EXPECT_EQ(closed, strings{"first"});
    EXPECT_EQ(overlay->current()->title, "Match Friend");

    // The back key goes to the box before the game's own back handling.
    bool game_back = false;
    // The assignment is also the return value, so the handler notes that it ran and answers true.
    h.rt.set_back_key_handler([&] { return game_back = true; });
    EXPECT_TRUE(h.rt.back_key());
    EXPECT_FALSE(game_back);
    // The back key has closed the second box by now, and confirm closes the third, so both keys
    // count as pressing the button.
    EXPECT_TRUE(overlay->key_pressed(engine::service_overlay::key::confirm));
    EXPECT_EQ(closed, (strings{"first", "second", "third"}));
    EXPECT_FALSE(overlay->showing());
    EXPECT_FALSE(overlay->on_stage());
    // With no box up the key is not taken. In the same way, the back key below now reaches the
    // game's handler.
    EXPECT_FALSE(overlay->key_pressed(engine::service_overlay::key::confirm));
    h.rt.back_key();
    EXPECT_TRUE(game_back);
}

// With the game's look lent, a box stands on the game's card, its title in the title face, and
// closes by the game's button (a picture of its own size) as by the plain one.
TEST_F(overlay_fixture, ABoxInTheGamesLookStandsOnItsCardAndClosesByItsButton) {
    engine::service_overlay::look look;
    // The overlay passes the size it needs and the card is made to fit it. The names given in
    // these three makers are how the test finds each part later.
    look.card = [](float w, float h) {
        auto q = engine::make<engine::quad>(w, h);
        q->set_name("card");
        return q;
    };
    look.title_labels = [](const std::string& text, float size, std::uint32_t rgb) {
        auto l = fake_label(text, size, rgb);
        // Replaces the name that fake_label gave, so that a title made by the plain label maker
        // would not be found.
        l->set_name("title face: " + text);
        return l;
    };
    look.button = [](const std::string& word) {
        // The node has no size of its own; its bounds come from the 300 x 96 picture inside it,
        // and button_bounds has to report just that.
        auto b = engine::make<engine::node>();
        b->add_child(engine::make<engine::quad>(300, 96));
        b->set_name("button: " + word);
        return b;
    };
    overlay->set_look(look);
    strings closed;
    engine::window_alerts alerts(overlay);
    alerts.show("Network", "No network connection", "OK", [&] { closed.push_back("closed"); });
    auto card = overlay->child_by_name("card");
    auto title = overlay->child_by_name("title face: Network");
    auto line = overlay->child_by_name("No network connection");
    auto button = overlay->child_by_name("button: OK");
    ASSERT_TRUE(card && title && line && button);
    // All parts are measured in the stage's coordinates, so they can be compared although they may
    // sit at different depths in the tree.
    const auto c = card->bounds_in(&h.stage());
    for (const auto& n : {title, line, button}) {
        const auto b = n->bounds_in(&h.stage());
        EXPECT_TRUE(b.x >= c.x && b.y >= c.y && b.x + b.width <= c.x + c.width && b.y + b.height <= c.y + c.height)
            << n->name();
    }
    const auto b = overlay->button_bounds();
    EXPECT_FLOAT_EQ(b.width, 300);
    EXPECT_FLOAT_EQ(b.height, 96);
    h.tap(c.x + 10, c.y + 10);  // on the card, off the button
    EXPECT_TRUE(closed.empty());
    tap_button();
    EXPECT_EQ(closed, strings{"closed"});
}

TEST_F(overlay_fixture, ALineWiderThanTheBoxIsDrawnSmallerInsideIt) {
    engine::window_alerts alerts(overlay);
    const std::string title = "Your progress could not be saved, and this title is long";
    // The title's 56 characters make a label 28 times as wide as its text size, while the second
    // line is short enough to fit unscaled.
    alerts.show(title, "The device is full.", "OK", [] {});
    const auto box = overlay->button_bounds();  // as wide as the box
    for (const std::string& text : {title, std::string("The device is full.")}) {
        SCOPED_TRACE(text);
        auto l = overlay->child_by_name(text);
        ASSERT_TRUE(l);
        const auto b = l->bounds_in(nullptr);
        EXPECT_GE(b.x, box.x);
        EXPECT_LE(b.x + b.width, box.x + box.width);
        // A label that was made smaller must also be placed anew: shrinking it without moving it
        // would leave it off the middle.
        EXPECT_NEAR(b.x + b.width / 2, box.x + box.width / 2, 0.5f);
    }
    // A short line keeps its size.
    EXPECT_EQ(overlay->child_by_name("The device is full.")->scale_x(), 1.0f);
}

TEST_F(overlay_fixture, TheGameRunsOnUnderABoxButItsTouchesStopThere) {
    auto under = engine::make<engine::quad>(720, 1280);
    int touches = 0;
    under->add_touch_listener([&](engine::touch_event&) { ++touches; });
    h.stage().add_child(under);
    int frames = 0;
    h.rt.add_frame_listener([&](float) { ++frames; });
    overlay->show_panel({"Leaderboard", {"Your best total", "12"}, "OK"}, {});
    h.tap(10, 10);
    h.frames(10);
    EXPECT_EQ(touches, 0);
    // Ten of these frames come from the call above, so the tap has to run at least two more; a box
    // that paused the game would fail here.
    EXPECT_GE(frames, 12);
    EXPECT_TRUE(overlay->showing());
}

TEST(json_lines_analytics, EventsAreAppendedOneExactLineEachInOrder) {
    test_support::scratch_folder dir;
    std::int64_t now = 1000;
    {
        // The clock is read through a reference, so changing now between two events changes the
        // next time stamp. The inner scope ends this logger before another opens the same file,
        // which shows that a new run appends and does not start over.
        engine::json_lines_analytics a(dir.file("analytics.jsonl"), [&] { return now; });
        // Starting writes no line: the file checked below begins with the first event.
        a.start({"ABCDEFGHIJ0123456789", "1.15", true, true});
        a.log_event("OPEN_HOME");
        now = 2500;
        a.log_event("PLAY_LEVEL_7");
    }
    engine::json_lines_analytics again(dir.file("analytics.jsonl"), [&] { return now; });
    // The quote, the line break and the backslash must all be escaped; a raw line break would
    // split one event over two lines.
    again.log_event("say \"hi\"\n\\");
    // The second logger is still alive here, so each event must have reached the file by the time
    // log_event returns.
    EXPECT_EQ(dir.read("analytics.jsonl"),
              "{\"event\":\"OPEN_HOME\",\"time_ms\":1000}\n"
              "{\"event\":\"PLAY_LEVEL_7\",\"time_ms\":2500}\n"
              "{\"event\":\"say \\\"hi\\\"\\n\\\\\",\"time_ms\":2500}\n");
    // The key is handed to a client, never written down.
    EXPECT_EQ(dir.read("analytics.jsonl").find("ABCDEFGHIJ"), std::string::npos);
}

TEST(json_lines_analytics, LongNamesAreCutAtACharacterAndBadBytesReplaced) {
    std::string long_name(254, 'A');
    // The name is now 256 bytes. A cut at 255 would leave half of the last character, so all of it
    // goes and 254 bytes remain.
    long_name += "\xC3\xA9";  // one two-byte character across the limit
    EXPECT_EQ(engine::json_lines_analytics::line_for(long_name, 0),
              "{\"event\":\"" + std::string(254, 'A') + "\",\"time_ms\":0}");
    // The byte FF never occurs in valid UTF-8; it is replaced by U+FFFD, which is EF BF BD in the
    // expected text.
    EXPECT_EQ(engine::json_lines_analytics::line_for("A\xFF", 0), "{\"event\":\"A\xEF\xBF\xBD\",\"time_ms\":0}");
}

TEST(json_lines_analytics, AFileThatCannotBeWrittenSaysSoOnceAndTheGameRunsOn) {
    test_support::scratch_folder dir;
    // The folders do not exist and the logger does not make them. The clock is empty too, so
    // logging must cope without one.
    engine::json_lines_analytics a(dir.file("no/such/folder/analytics.jsonl"), {});
    testing::internal::CaptureStderr();
    a.log_event("OPEN_HOME");
    a.log_event("OPEN_LEVELS");
    const std::string err = testing::internal::GetCapturedStderr();
    // Two events fail but only one line is printed, so a long session cannot flood the error
    // output.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

struct leaderboard_fixture : overlay_fixture {
    test_support::scratch_folder dir;
    // Each call makes a new board on the same file, which is how a restart is played. Answers go
    // through the runtime's queue and so arrive in a later frame.
    std::shared_ptr<engine::local_leaderboard> make_board() {
        return std::make_shared<engine::local_leaderboard>(
            dir.file("leaderboard.json"), [this](std::function<void()> fn) { h.rt.post(std::move(fn)); }, overlay);
    }
};

TEST_F(leaderboard_fixture, SignInAnswersLaterAndOnlyThenAreScoresKept) {
    auto board = make_board();
    board->report_score("", 500);  // before any sign-in: dropped
    int answers = 0;
    board->sign_in({[&] { ++answers; }, {}, {}});
    EXPECT_EQ(answers, 0);         // never inside the call
    board->report_score("", 600);  // asked, not yet answered: dropped
    h.frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(board->signed_in());
    // Still 0, which proves that neither the 500 nor the 600 was kept for later.
    EXPECT_EQ(board->best(), 0);
    board->report_score("", 900);
    board->report_score("", 700);  // a lower total keeps the best
    EXPECT_EQ(board->best(), 900);

    // The best survives a restart, and the box shows it.
    auto after_restart = make_board();
    // The first board is still alive, so the best must have been saved when it was reported and
    // not on destruction. It can also be read before the new board signs in.
    EXPECT_EQ(after_restart->best(), 900);
    after_restart->show_leaderboard("");
    ASSERT_TRUE(overlay->current());
    EXPECT_EQ(overlay->current()->lines, (strings{"Your best total", "900"}));
}

TEST_F(leaderboard_fixture, ADamagedFileIsMovedAsideAndTheBoardStartsFromZero) {
    // This is valid JSON, but the total is a string, so a wrong type counts as damage just as
    // unreadable text would.
    dir.write("leaderboard.json", "{\"best_total\": \"lots\"}");
    testing::internal::CaptureStderr();
    auto board = make_board();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(board->best(), 0);
    // The file is renamed and not overwritten, so its old content is still there after the new
    // board saves.
    EXPECT_FALSE(dir.exists("leaderboard.json"));
    EXPECT_NE(err.find("damaged"), std::string::npos);
    bool aside = false;
    // The name goes on after "damaged-", so only its start is compared; rfind with position 0 can
    // match nowhere but at the beginning.
    for (const auto& f : std::filesystem::directory_iterator(dir.dir()))
        aside = aside || f.path().filename().string().rfind("leaderboard.json.damaged-", 0) == 0;
    EXPECT_TRUE(aside);
}

struct ad_log : engine::ad_listener {
    bool answer = true;
    strings notices;
    // The comma first notes the question and then returns the answer, so a test can tell "asked
    // and refused" from "never asked".
    bool should_display_more_apps(const std::string&) override { return notices.push_back("asked"), answer; }
    void ad_notified(engine::ad_notice n, const std::string&) override {
        notices.push_back(std::to_string(static_cast<int>(n)));
    }
};

struct house_ads_fixture : overlay_fixture {
    test_support::scratch_folder dir;
    engine::sizes_only_texture_factory textures;
    ad_log listener;
    // The ads get plain pointers to the factory and the listener. Both are members of the fixture
    // and so outlive the ads that a test body holds.
    std::shared_ptr<engine::house_ads> make_ads(const std::string& picture) {
        auto ads = std::make_shared<engine::house_ads>(
            picture, &textures, [this](std::function<void()> fn) { h.rt.post(std::move(fn)); }, overlay);
        ads->start("id", "sig", &listener);
        return ads;
    }
};

TEST_F(house_ads_fixture, WithoutAPictureNothingIsEverReady) {
    auto ads = make_ads("");
    ads->cache_interstitial("Default");
    ads->cache_more_apps("Default");
    // The failures are reported from the runtime's queue, so they need a frame to arrive.
    h.frames(2);
    EXPECT_FALSE(ads->has_interstitial("Default"));
    EXPECT_FALSE(ads->has_more_apps("Default"));
    ads->show_interstitial("Default");
    ads->show_more_apps("Default");
    EXPECT_FALSE(overlay->showing());
    using n = engine::ad_notice;
    // Exactly two notices: showing what is not ready adds none, and the listener is not even asked
    // about more apps.
    EXPECT_EQ(listener.notices, (strings{std::to_string(static_cast<int>(n::interstitial_failed)),
                                         std::to_string(static_cast<int>(n::more_apps_failed))}));
}

// The picture's bytes contain zeros, so the string is given its length of 24; without it the text
// would end at the first zero. In the size fields 0x140 is 320 and 0x1e0 is 480.
TEST_F(house_ads_fixture, APictureIsReadyAFrameAfterAFetchAndShowsOnce) {
    // The head of a 320 x 480 PNG is all that a factory without a renderer reads.
    dir.write("house.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x40\0\0\x01\xe0", 24));
    auto ads = make_ads(dir.file("house.png"));
    ads->cache_interstitial("Default");
    EXPECT_FALSE(ads->has_interstitial("Default"));
    h.frames(1);
    ASSERT_TRUE(ads->has_interstitial("Default"));
    ads->show_interstitial("Default");
    EXPECT_TRUE(overlay->showing_picture());
    EXPECT_FALSE(ads->has_interstitial("Default"));  // one fetch, one showing
    h.tap(100, 100);
    EXPECT_FALSE(overlay->showing());

    listener.answer = false;
    ads->cache_more_apps("Default");
    h.frames(1);
    ads->show_more_apps("Default");
    EXPECT_FALSE(overlay->showing());  // the listener said no
    // A refused showing does not use up the fetch, unlike the interstitial above, which was gone
    // once shown.
    EXPECT_TRUE(ads->has_more_apps("Default"));
}

TEST(desktop_services, TheSettingForcesOfflineAndTheFilesLiveInTheDataFolder) {
    test_support::harness h;
    test_support::scratch_folder dir;
    dir.write("settings.json", R"({"network": {"force_offline": true}})");
    // settings.json has to be written before this call, which looks for it in the data folder.
    engine::install_desktop_services(h.rt, {.data_dir = dir.dir()});
    auto& s = h.rt.services();
    EXPECT_FALSE(s.network->connected());
    ASSERT_TRUE(s.overlay);
    EXPECT_TRUE(s.game->supported());
    s.analytics->log_event("OPEN_HOME");
    EXPECT_TRUE(dir.exists(engine::analytics_file_name));
    s.alerts->show("Network", "No network connection", "OK", {});
    // The alerts are wired to the same overlay that the services expose, so a box shown through
    // one is visible in the other.
    EXPECT_EQ(s.overlay->current()->title, "Network");
    EXPECT_FALSE(s.ads->has_interstitial("Default"));

    // --settings names another file; the option forces offline on its own too.
    dir.write("other.json", R"({"network": {"force_offline": false}})");
    // Installing again replaces the services. This file says false, so being offline can only come
    // from the option.
    engine::install_desktop_services(
        h.rt, {.data_dir = dir.dir(), .settings_file = dir.file("other.json"), .force_offline = true});
    EXPECT_FALSE(h.rt.services().network->connected());
}

// A machine without a network still opens the challenges when told to; told both, it stays off.
TEST(desktop_services, TheSettingOrTheOptionForcesOnlineAndOfflineWins) {
    test_support::harness h;
    test_support::scratch_folder dir;
    struct row {
        const char* settings;
        bool option_online, option_offline, connected;
    };
    // The columns are settings, online option, offline option and the expected result. The last
    // two rows ask for both, once within the file and once across file and option, and offline
    // wins each time.
    const row rows[] = {
        {R"({"network": {"force_online": true}})", false, false, true},
        {R"({"network": {"force_online": false}})", true, false, true},
        {R"({"network": {"force_online": true, "force_offline": true}})", false, false, false},
        {R"({"network": {"force_online": true}})", false, true, false},
    };
    for (const auto& r : rows) {
        // The file is rewritten before each install on the same runtime, so every row also checks
        // that nothing of the previous row's choice is left.
        dir.write("settings.json", r.settings);
        engine::install_desktop_services(
            h.rt, {.data_dir = dir.dir(), .force_offline = r.option_offline, .force_online = r.option_online});
        EXPECT_EQ(h.rt.services().network->connected(), r.connected) << r.settings << " " << r.option_online;
    }
}

}  // namespace

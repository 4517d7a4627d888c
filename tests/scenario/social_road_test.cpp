// The social network's roads through the whole game, over the local social directory: the login
// from the level map, the friends screen and its rows, and the friends' progress on the map.
#include <gtest/gtest.h>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "events/listen.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_friends.hpp"
#include "screens/zamp_levels.hpp"
#include "screens/zamp_levels_ids.hpp"
#include "support/game_harness.hpp"
#include "support/scratch_folder.hpp"
#include "support/square_pictures.hpp"

namespace {

using strings = std::vector<std::string>;
using test_support::game_harness;

const char* settings_text = R"({
  "social": {"app_id": "1234567890", "directory": "directory.json", "login_as": "1001"},
  "cloud": {"mail_domain": "mail.example.org"},
  "network": {"force_offline": true}
})";
const char* directory_text = R"({
  "profiles": [
    {"id": "1001", "first_name": "Ann", "picture": "https://pics.example.org/ann.png"},
    {"id": "1002", "first_name": "Bo", "picture": "https://pics.example.org/bo.png"},
    {"id": "1003", "first_name": "Cy"}
  ],
  "friendships": [["1001", "1002"], ["1001", "1003"]]
})";

using test_support::square_pictures;

struct social_road : ::testing::Test {
    test_support::scratch_folder folder;
    std::unique_ptr<game_harness> g;
    std::unique_ptr<test_support::recorder> rec;
    std::shared_ptr<square_pictures> pictures = std::make_shared<square_pictures>();

    void SetUp() override {
        folder.write("settings.json", settings_text);
        folder.write("directory.json", directory_text);
        g = std::make_unique<game_harness>(game_harness::setup{.services_dir = folder.dir()});
        g->rt.services().pictures = pictures;
        rec = std::make_unique<test_support::recorder>(
            strings{ProjectEvent::CHANGE_SCREEN, ProjectEvent::APP42_EVENTS, ProjectEvent::FLURRY});
        g->run_seconds(1);
    }
    template <class T>
    T& module() {
        for (auto& m : g->app->modules())
            if (auto t = std::dynamic_pointer_cast<T>(m)) return *t;
        throw std::runtime_error("no such module");
    }
    zamp_friends& friends() { return module<zamp_friends>(); }
    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    // Logs in from the map's social button, as the player does.
    void log_in_from_the_map() {
        send(app_stage_wendrake_ids::open_levels);
        g->run_seconds(1);
        send(zamp_levels_ids::connect_facebook_levels);
        g->run_seconds(1);
    }
    void open_friends() {
        send(app_stage_wendrake_ids::open_friends);
        g->run_seconds(1.5);
    }
    bool logged(const std::string& entry) const {
        return std::find(rec->log.begin(), rec->log.end(), entry) != rec->log.end();
    }
};

TEST_F(social_road, ALoginFromTheMapPaysTheCoinsAndReopensTheMapWithTheShareButton) {
    const auto coins = g->datos().get_int(manager_coins_keys::coins);
    log_in_from_the_map();
    EXPECT_EQ(g->datos().get_int(manager_coins_keys::coins), coins + 1000);
    EXPECT_EQ(g->datos().get_text(mc_app42_keys::key), "1001");
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});  // the spinner is gone
    g->run_seconds(1);
    auto& social_button = *module<zamp_levels>().facebook_levels;
    EXPECT_TRUE(social_button.bot_share->visible());
    EXPECT_FALSE(social_button.bot_connect->visible());
    // The map asked for the friends' progress: the friends went to the cloud connector.
    EXPECT_TRUE(logged("APP42_EVENTS:load_progress_friends"));
    // A second login in the run pays nothing.
    send(zamp_levels_ids::connect_facebook_levels);
    g->run_seconds(1);
    EXPECT_EQ(g->datos().get_int(manager_coins_keys::coins), coins + 1000);
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
}

TEST_F(social_road, TheFriendsProgressThatTheCloudAnswersShowsOnTheMap) {
    // What the cloud connector answers for the friends it is handed: their progress documents.
    auto responder = std::make_shared<int>(0);
    events::listen(ProjectEvent::APP42_EVENTS, responder, [](int&, const ProjectEvent& e) {
        if (e.id_text() != "load_progress_friends") return;
        engine::list progress;
        for (const auto& f : *e.param(mc_app42_keys::datos).as_list())
            progress.emplace_back(engine::record{{"Key", f.field("id")},
                                                 {"Nombre", f.field("first_name")},
                                                 {"Foto", f.field("picture").field("data").field("url")},
                                                 {"Paths", engine::value::make_list({1, 1, 1, 1})}});
        EventCentral::getInstance().send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::set_friends_progress,
                                         {{mc_app42_keys::progress, engine::value(std::move(progress))}});
    });
    log_in_from_the_map();
    const auto& scroller = *module<zamp_levels>().scroller(1);
    ASSERT_EQ(scroller.friends.size(), 2u);
    EXPECT_TRUE(std::find(pictures->asked.begin(), pictures->asked.end(), "https://pics.example.org/bo.png") !=
                pictures->asked.end());
    EXPECT_TRUE(scroller.friends[0]->has_picture());
    EXPECT_FALSE(scroller.friends[1]->has_picture());  // Cy has no picture
}

TEST_F(social_road, TheFriendsScreenListsTheFriendsAndATapStartsAMatchAgainstOne) {
    log_in_from_the_map();
    open_friends();
    ASSERT_TRUE(friends().visible());
    EXPECT_FLOAT_EQ(friends().y(), 0);
    EXPECT_TRUE(friends().bot_close->visible());
    const auto& items = friends().menu->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->txt_name->txt_campo->text(), "Bo");
    EXPECT_EQ(items[1]->txt_name->txt_campo->text(), "Cy");
    EXPECT_TRUE(items[0]->picture->has_picture());
    EXPECT_FALSE(items[1]->picture->has_picture());  // a friend without a picture: the name alone

    // As the challenge side leaves it: the friends screen opens from the challenge panels.
    g->datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    rec->clear();
    ASSERT_TRUE(g->press(*items[1]));
    // The cloud connector starts the match against the friend at once, inside the tap: the
    // board opens before the recorder, registered last, hears the row's own ids.
    EXPECT_EQ(rec->log, (strings{"CHANGE_SCREEN:open_game", "APP42_EVENTS:cargar_oponente_amigo",
                                 "CHANGE_SCREEN:close_friends", "FLURRY:set_flurry"}));
    EXPECT_EQ(rec->events[3].param(mc_flurry_fields::user_info).as_text(), "MATCH_FRIEND");
    EXPECT_EQ(g->datos().get_text(mc_app42_keys::match_friend_id), "1003");
    EXPECT_EQ(g->datos().get_text(mc_app42_keys::match_friend_name), "Cy");
    EXPECT_EQ(test_support::written(g->datos(), mc_app42_keys::match_friend_pic).as_text(), "");
    EXPECT_EQ(g->datos().get_text(match_keys::player_2_id), "1003");
    EXPECT_EQ(g->datos().get_text(match_keys::player_2_alias), "Cy");
    g->run_seconds(1);
    EXPECT_FALSE(friends().visible());
    // The challenge board, with its start panel up.
    EXPECT_EQ(g->app->visible_modules(), (strings{"zamp_game_multiplayer", "alert_game"}));
}

TEST_F(social_road, ATouchThatMovesOrDragsTheListStartsNoMatch) {
    log_in_from_the_map();
    open_friends();
    const auto& row = *friends().menu->items[0];
    const auto b = row.bounds_in(&g->stage());
    const float x = b.x + b.width / 2, y = b.y + b.height / 2;
    struct move {
        const char* what;
        float dx, dy;
    };
    // 16 px is within the row's own tolerance, but it drags the list, which the row hears of.
    for (const move m : {move{"sideways past the tolerance", 25, 0}, move{"a short drag of the list", 0, 16},
                         move{"down the list", 0, 120}}) {
        SCOPED_TRACE(m.what);
        rec->clear();
        g->rt.queue_touch(0, engine::touch_phase::began, x, y);
        g->frame();
        for (int step = 1; step <= 4; ++step) {
            g->rt.queue_touch(0, engine::touch_phase::moved, x + m.dx * step / 4, y + m.dy * step / 4);
            g->frame();
        }
        // Back to where it began: a cancelled tap is not armed again.
        g->rt.queue_touch(0, engine::touch_phase::moved, x, y);
        g->frame();
        g->rt.queue_touch(0, engine::touch_phase::ended, x, y);
        g->frame();
        EXPECT_FALSE(logged("APP42_EVENTS:cargar_oponente_amigo"));
        EXPECT_FLOAT_EQ(row.scale_x(), 1);
        g->run_seconds(1);
    }
}

TEST_F(social_road, TheCloseButtonSlidesTheScreenAwayAndTheInviteButtonAsksForTheDialog) {
    log_in_from_the_map();
    open_friends();
    rec->clear();
    ASSERT_TRUE(g->press(*friends().menu->bot_invite));
    EXPECT_TRUE(logged("CHANGE_SCREEN:bot_invite"));
    // The challenges screen asks for the invitation dialog, which stands over everything.
    g->frame();
    auto overlay = g->rt.services().overlay;
    ASSERT_TRUE(overlay && overlay->showing());
    overlay->close_current();
    g->frame();
    ASSERT_TRUE(g->press(*friends().bot_close));
    EXPECT_TRUE(logged("CHANGE_SCREEN:close_friends"));
    g->run_seconds(1);
    EXPECT_FALSE(friends().visible());
    EXPECT_EQ(g->app->visible_modules(), strings{"zamp_levels"});
}

TEST_F(social_road, WithoutALoginTheFriendsScreenStaysEmptyAndQuiet) {
    open_friends();
    EXPECT_TRUE(friends().visible());
    EXPECT_TRUE(friends().menu->items.empty());
}

}  // namespace

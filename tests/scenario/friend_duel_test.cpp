// Two friends' duel through the whole game, in two game processes that run at the same time over
// one local social directory (in which they are friends) and one embedded cloud store. Ann logs
// in from the level map and challenges Bo from the friends screen; Bo, new to the challenges, logs
// in from the opponent choice, finds the match in the list and plays it; both see the winner, and
// Ann's map shows Bo's picture at Bo's level. Every step is a tap on the real screens, the turns
// are played by the robot on the real challenge board, frames run on each game's manual clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cloud/embedded_cloud_client.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_status.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/alert_multiplayer_sel_opponent.hpp"
#include "display/alertas/alert_multiplayer_status.hpp"
#include "engine/bag.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_friends.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_levels.hpp"
#include "support/cloud_players.hpp"
#include "support/game_harness.hpp"
#include "support/square_pictures.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace k = match_keys;
using test_support::game_harness;
using json = nlohmann::json;
using nlohmann::literals::operator""_json_pointer;

const char* directory_text = R"({
  "profiles": [
    {"id": "1001", "first_name": "Ann", "picture": "https://pics.example.org/ann.png"},
    {"id": "1002", "first_name": "Bo", "email": "bo@example.org", "picture": "https://pics.example.org/bo.png"},
    {"id": "1003", "first_name": "Cy"}
  ],
  "friendships": [["1001", "1002"], ["1001", "1003"]]
})";

void require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

using test_support::square_pictures;

// One friend's game: its own data folder (settings naming the profile it logs in as, the kept
// login), its own store, the shared directory and cloud store.
class friend_game {
public:
    // With an empty `app_id` the game runs as on a device without the social network.
    friend_game(const std::string& folder, const std::string& profile, const std::string& directory,
                const std::string& cloud_file, const std::string& app_id = "1234567890")
        : g((write_settings(folder, profile, directory, app_id),
             game_harness::setup{
                 .store_file = folder + "/game.sqlite", .services_dir = folder, .cloud_file = cloud_file})) {
        g.rt.services().pictures = pictures;
        g.run_seconds(1);
    }

    template <class T>
    T& module() {
        for (auto& m : g.app->modules())
            if (auto t = std::dynamic_pointer_cast<T>(m)) return *t;
        throw std::runtime_error("no such module");
    }
    template <class T>
    T& panel() {
        auto p = g.alerts->panel<T>();
        require(p != nullptr, "no such panel");
        return *p;
    }
    // A finger on the node, which must be where a finger reaches it; then `seconds` of frames.
    void tap(const engine::node& n, const std::string& what, double seconds = 1) {
        require(g.press(n), "cannot tap " + what);
        g.run_seconds(seconds);
    }
    // Frames, with the cloud store's answers let in, until `pred` holds.
    template <class Pred>
    bool settle(Pred pred, int rounds = 600) {
        for (int i = 0; i < rounds; ++i) {
            if (pred()) return true;
            if (auto* e = embedded()) e->wait_idle();
            g.frame();
        }
        return pred();
    }
    void settle() {
        settle([] { return false; }, 30);
    }
    bool outbox_empty() { return g.datos().get_text(mc_app42_keys::cloud_outbox).empty(); }

    // From the home screen to the level map, through the relaxed mode.
    void home_to_map() {
        auto& home = module<zamp_home>();
        tap(*home.bot_single, "the single-player button");
        tap(*home.select_mode->bot_relaxed, "the relaxed button", 2.5);
    }
    // The map's social button offers the login once its first-display tip has flown into it.
    mc_boton& map_connect_button() {
        auto& social = *module<zamp_levels>().facebook_levels;
        require(g.run_until([&] { return social.visible() && social.bot_connect->visible(); }, 12 * 60),
                "the map's connect button never came");
        g.run_seconds(1);
        return *social.bot_connect;
    }
    void home_to_challenges() {
        tap(*module<zamp_home>().bot_challenge, "the duel button");
        require(settle([&] { return g.datos().get_bool(mc_app42_keys::serverconect) && !loader_busy(); }),
                "no sign-in");
        settle();
    }
    bool loader_busy() { return g.alerts->visible() && g.alerts->loader()->busy(); }
    // The robot waits on the board for its start panel, then plays the turn to its end.
    void robot_plays_next_turn(int think_frames) {
        g.robot = std::make_unique<robot_player>(g.rt, find_module<zamp_game_multiplayer>(*g.app), g.alerts,
                                                 robot_player::options{.think_frames = think_frames});
    }
    // The turn played, its end panel in, its write stored.
    void finish_turn() {
        require(g.run_until([&] { return g.robot->finished(); }, 70 * 60), "the turn never ended");
        g.robot.reset();
        require(settle([&] { return outbox_empty(); }), "the turn was never stored");
        settle();
    }
    json match_row(const mc_item_challenge& row) {
        return {{"name", row.txt_name->txt_campo->text()}, {"status", row.txt_status->txt_campo->text()}};
    }

    std::shared_ptr<square_pictures> pictures = std::make_shared<square_pictures>();
    game_harness g;

private:
    cloud::embedded_cloud_client* embedded() {
        return g.cloud ? dynamic_cast<cloud::embedded_cloud_client*>(g.cloud->client.get()) : nullptr;
    }
    static void write_settings(const std::string& folder, const std::string& profile, const std::string& directory,
                               const std::string& app_id) {
        std::filesystem::create_directories(folder);
        const json settings = {{"social", {{"app_id", app_id}, {"directory", directory}, {"login_as", profile}}},
                               {"cloud", {{"mail_domain", "mail.example.org"}}},
                               {"network", {{"force_online", true}}}};
        std::ofstream(folder + "/settings.json") << settings.dump();
    }
};

// A game process of its own; what it saw, up to what went wrong, comes back as JSON.
class child_process {
public:
    child_process(const std::string& out_file, const std::function<void(json&)>& body) : out_(out_file) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        json result = json::object();
        try {
            body(result);
        } catch (const std::exception& e) {
            result["error"] = e.what();
        }
        std::ofstream(out_file) << result.dump();
        std::fflush(nullptr);
        ::_exit(0);
    }
    json finish() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        std::ifstream in(out_);
        auto j = json::parse(in, nullptr, false);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out_ << ": the game process failed";
        EXPECT_FALSE(j.is_discarded()) << out_ << ": the game process gave no result";
        EXPECT_FALSE(j.contains("error")) << out_ << ": " << j.dump(1);
        return j.is_discarded() ? json::object() : j;
    }

private:
    std::string out_;
    pid_t pid_ = -1;
};

// A one-way word between the two processes: the reader blocks until the writer has spoken, or
// sees the end when the writer is gone without a word.
class signal_pipe {
public:
    signal_pipe() { require(::pipe(fd_) == 0, "no pipe"); }
    ~signal_pipe() { close_both(); }
    void say() {
        const char c = 1;
        require(::write(fd_[1], &c, 1) == 1, "the other process is gone");
    }
    void wait_for() {
        char c = 0;
        require(::read(fd_[0], &c, 1) == 1, "the other process ended without a word");
    }
    // Each process keeps only its own end, so that a process that dies closes the pipe.
    void keep_writer() { close_fd(fd_[0]); }
    void keep_reader() { close_fd(fd_[1]); }
    void close_both() {
        close_fd(fd_[0]);
        close_fd(fd_[1]);
    }

private:
    void close_fd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fd_[2] = {-1, -1};
};

TEST(friend_duel, TwoFriendsPlayADuelFromTheFriendsScreenAndTheMapShowsTheFriendsLevel) {
    test_support::temp_dir work;
    const std::string directory = work.file("directory.json");
    std::ofstream(directory) << directory_text;
    const std::string cloud_file = work.file("duel.sqlite");
    signal_pipe challenged, answered;  // Ann to Bo: the match is there; Bo to Ann: it is played

    child_process ann(work.file("ann.json"), [&](json& out) {
        challenged.keep_writer();
        answered.keep_reader();
        friend_game a(work.file("ann"), "1001", directory, cloud_file);
        auto& d = a.g.datos();
        const auto coins = d.get_int(manager_coins_keys::coins);

        // The level map's social button logs in: the identity, the coins and the map again.
        a.home_to_map();
        auto& map = a.module<zamp_levels>();
        a.tap(a.map_connect_button(), "the map's connect button", 2);
        out["login"] = {{"coins", d.get_int(manager_coins_keys::coins) - coins},
                        {"key", d.get_text(mc_app42_keys::key)},
                        {"screens", a.g.app->visible_modules()},
                        {"share_shown", map.facebook_levels->bot_share->visible()}};
        a.settle();

        // Home, the duel button, the find-match button: the friends button is there.
        a.tap(*map.bot_menu, "the map's home button");
        a.home_to_challenges();
        a.tap(*a.module<zamp_challenges>().bot_findmatch, "the find-match button");
        auto& choice = a.panel<alert_multiplayer_sel_opponent>();
        out["choice"] = {{"friends", choice.bot_friends->visible()},
                         {"connect", choice.bot_connect_facebook->visible()}};
        a.tap(*choice.bot_friends, "the friends button", 1.5);

        // The friends screen over the panel: its rows, and the invite button's dialog.
        auto& friends = a.module<zamp_friends>();
        json names = json::array();
        for (const auto& item : friends.menu->items) names.push_back(item->txt_name->txt_campo->text());
        out["friends"] = names;
        a.tap(*friends.menu->bot_invite, "the invite button", 0.2);
        const auto overlay = a.g.rt.services().overlay;
        out["invitation"] = overlay && overlay->showing() ? overlay->current()->title : "";
        if (overlay && overlay->showing()) overlay->close_current();
        a.g.run(2);
        // Its close button leaves the opponent choice as it was, over its curtain; its friends
        // button brings the screen back.
        a.tap(*friends.bot_close, "the friends screen's close button");
        out["closed"] = {{"friends_screen", friends.visible()},
                         {"panel", a.g.alerts->visible() && a.g.alerts->shown_panel().get() == &choice},
                         {"friends_button", choice.bot_friends->visible()}};
        a.tap(*choice.bot_friends, "the friends button again", 1.5);

        // Bo's row starts the match; a slow robot, a letter every 5 s, plays Ann's turn.
        require(!friends.menu->items.empty() && friends.menu->items[0]->txt_name->txt_campo->text() == "Bo",
                "Bo is not the first friend");
        a.robot_plays_next_turn(300);
        a.tap(*friends.menu->items[0], "Bo's row", 0);
        out["board"] = {{"against", d.get_text(k::player_2_id)}, {"alias", d.get_text(k::player_2_alias)}};
        a.finish_turn();
        out["turn"] = {{"words", d.get_int(k::multiplayer_score)},
                       {"panel", a.panel<alert_multiplayer_status>().txt_info->txt_campo->text()}};
        challenged.say();

        // Bo has played meanwhile, in the other process.
        answered.wait_for();
        a.tap(*a.panel<alert_multiplayer_status>().bot_continue, "the status panel's continue button");
        a.settle([&] { return !a.module<zamp_challenges>().menu->rows().empty(); });
        json rows = json::array();
        for (const auto& row : a.module<zamp_challenges>().menu->rows()) rows.push_back(a.match_row(*row));
        out["list"] = rows;

        // Back on the map, Bo's picture stands at Bo's level.
        a.tap(*a.module<zamp_challenges>().bot_menu, "the challenges' menu button");
        a.home_to_map();
        auto& path = *map.scroller(1);
        a.settle([&] { return !path.friends.empty() && path.friends[0]->has_picture(); });
        out["map"] = {{"friends", path.friends.size()},
                      {"bo_picture", a.pictures->was_asked("https://pics.example.org/bo.png")}};
        if (!path.friends.empty()) {
            out["map"]["picture"] = path.friends[0]->has_picture();
            out["map"]["x"] = path.friends[0]->x();
            out["map"]["y"] = path.friends[0]->y();
        }
        // Where the picture of a friend at level 2 stands: beside that button, on its side of the path.
        out["level_2"] = {{"x", path.button(2)->x() - 250}, {"y", path.button(2)->y() - 50}};
    });

    child_process bo(work.file("bo.json"), [&](json& out) {
        challenged.keep_reader();
        answered.keep_writer();
        friend_game b(work.file("bo"), "1002", directory, cloud_file);
        auto& d = b.g.datos();

        // Bo wins the first level before any login: the map position moves on.
        b.g.open(1, 1);
        b.g.start_robot();
        require(b.g.play_to_end(), "the level never ended");
        b.g.robot.reset();
        out["level"] = d.get_int(engine::key(alert_game_status_keys::current_pos_path_, 1));
        b.tap(*b.panel<alert_game_status>().bot_menu, "the result's menu button", 2);
        b.tap(*b.module<zamp_levels>().bot_menu, "the map's home button");

        // Ann's match may not be there yet; Bo goes to the challenges when it is.
        challenged.wait_for();
        const auto coins = d.get_int(manager_coins_keys::coins);
        b.home_to_challenges();
        out["first_key"] = d.get_text(mc_app42_keys::key).size();
        b.tap(*b.module<zamp_challenges>().bot_findmatch, "the find-match button");
        auto& choice = b.panel<alert_multiplayer_sel_opponent>();
        b.tap(*choice.bot_connect_facebook, "the social-connect button");
        b.settle([&] { return !b.loader_busy(); });
        b.settle();
        out["login"] = {{"coins", d.get_int(manager_coins_keys::coins) - coins},
                        {"key", d.get_text(mc_app42_keys::key)},
                        {"local", d.get_text(mc_app42_keys::localPlayer_id)},
                        {"alerts", b.g.alerts->visible()},
                        {"screens", b.g.app->visible_modules()}};

        // The find-match button again: the panel offers the friends now; its close shows the
        // challenges again, with the list under the new key.
        b.tap(*b.module<zamp_challenges>().bot_findmatch, "the find-match button again");
        out["choice"] = {{"friends", choice.bot_friends->visible()},
                         {"connect", choice.bot_connect_facebook->visible()}};
        b.tap(*choice.bot_close, "the panel's close button");
        auto& list = *b.module<zamp_challenges>().menu;
        b.settle([&] { return !list.rows().empty(); });
        json rows = json::array();
        for (const auto& row : list.rows()) rows.push_back(b.match_row(*row));
        out["list"] = rows;
        require(list.rows().size() == 1, "no match in Bo's list");

        b.robot_plays_next_turn(3);
        b.tap(*list.rows()[0], "Ann's match", 0);
        b.finish_turn();
        out["turn"] = {{"words", d.get_int(k::multiplayer_score)},
                       {"panel", b.panel<alert_multiplayer_status>().txt_info->txt_campo->text()}};
        answered.say();
    });
    challenged.close_both();
    answered.close_both();
    // Not const: a key that a failed process never wrote reads as null.
    json a = ann.finish(), b = bo.finish();

    EXPECT_EQ(a["login"],
              (json{{"coins", 1000}, {"key", "1001"}, {"screens", {"zamp_levels"}}, {"share_shown", true}}));
    EXPECT_EQ(a["choice"], (json{{"friends", true}, {"connect", false}}));
    EXPECT_EQ(a["friends"], (json{"Bo", "Cy"}));
    EXPECT_EQ(a["invitation"], "Glimora");
    EXPECT_EQ(a["closed"], (json{{"friends_screen", false}, {"panel", true}, {"friends_button", true}}));
    EXPECT_EQ(a["board"], (json{{"against", "1002"}, {"alias", "Bo"}}));
    EXPECT_EQ(a["turn"]["panel"], "Opponent's Turn");

    EXPECT_EQ(b["level"], 2);
    EXPECT_EQ(b["first_key"], 70);
    EXPECT_EQ(
        b["login"],
        (json{
            {"coins", 1000}, {"key", "1002"}, {"local", "1002"}, {"alerts", false}, {"screens", {"zamp_challenges"}}}));
    EXPECT_EQ(b["choice"], (json{{"friends", true}, {"connect", false}}));
    EXPECT_EQ(b["list"], (json::array({{{"name", "Ann"}, {"status", "Your Turn"}}})));

    // One match, ended by Bo's turn; the store's winner is who spelled more.
    const int ann_words = a.value("/turn/words"_json_pointer, -1), bo_words = b.value("/turn/words"_json_pointer, -1);
    ASSERT_GT(bo_words, ann_words) << "the quick robot spells more than the slow one";
    const auto stored = test_support::stored_matches(cloud_file);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].body.value(k::player_1_id, ""), "1001");
    EXPECT_EQ(stored[0].body.value(k::player_2_id, ""), "1002");
    EXPECT_EQ(stored[0].body.value(k::isMatchEnded, false), true);
    EXPECT_EQ(stored[0].body.value(k::Ganador, ""), "1002");
    EXPECT_EQ(b["turn"]["panel"], "You Won!");
    const std::string score = std::to_string(ann_words) + "-" + std::to_string(bo_words);
    EXPECT_EQ(a["list"], (json::array({{{"name", "Bo"}, {"status", "You Lose  " + score}}})));
    EXPECT_EQ(test_support::pushes_to(cloud_file, "1002"), std::vector<std::string>{"Ann has challenged you!"});
    EXPECT_EQ(test_support::pushes_to(cloud_file, "1001"), std::vector<std::string>{"Bo has beaten you."});

    // Bo's picture by the button of Bo's level.
    EXPECT_EQ(a["map"]["friends"], 1);
    EXPECT_EQ(a["map"]["picture"], true);
    EXPECT_EQ(a["map"]["bo_picture"], true);
    EXPECT_FLOAT_EQ(a.value("/map/x"_json_pointer, 0.0f), a.value("/level_2/x"_json_pointer, 1.0f));
    EXPECT_FLOAT_EQ(a.value("/map/y"_json_pointer, 0.0f), a.value("/level_2/y"_json_pointer, 1.0f));
}

// A login that leads nowhere, from the map or from the opponent choice, only ends the spinner:
// the player keeps the identity, the coins and the screen they had.
TEST(friend_duel, ALoginThatLeadsNowhereEndsTheSpinnerAndChangesNothing) {
    struct row {
        const char* what;
        const char* profile;
        bool from_map;
        const char* app_id = "1234567890";
    };
    const row rows[] = {{"cancelled, from the map", "quits", true},
                        {"refused, from the map", "refused", true},
                        {"unknown profile, from the map", "9999", true},
                        {"cancelled, from the challenges", "quits", false},
                        {"refused, from the challenges", "refused", false},
                        {"no social network, from the map", "quits", true, ""},
                        {"no social network, from the challenges", "quits", false, ""}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        test_support::temp_dir work;
        const std::string directory = work.file("directory.json");
        std::ofstream(directory) << R"({"profiles": [{"id": "quits", "first_name": "Quinn", "login": "cancel"},
                                                     {"id": "refused", "first_name": "Rey", "login": "fail"}]})";
        friend_game p(work.file("player"), r.profile, directory, work.file("cloud.sqlite"), r.app_id);
        auto& d = p.g.datos();
        std::shared_ptr<engine::node> connect;
        if (r.from_map) {
            p.home_to_map();
            p.map_connect_button();
            connect = p.module<zamp_levels>().facebook_levels->bot_connect;
        } else {
            p.home_to_challenges();
            p.tap(*p.module<zamp_challenges>().bot_findmatch, "the find-match button");
            connect = p.panel<alert_multiplayer_sel_opponent>().bot_connect_facebook;
        }
        const std::string key = d.get_text(mc_app42_keys::key), name = d.get_text(mc_facebook_keys::username);
        const auto coins = d.get_int(manager_coins_keys::coins);
        const auto screens = p.g.app->visible_modules();
        test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
        ASSERT_TRUE(p.g.press(*connect));
        p.g.run_seconds(1);
        EXPECT_EQ(std::count(rec.log.begin(), rec.log.end(), "CHANGE_SCREEN:open_alert_loading"), 1);
        EXPECT_EQ(rec.log.back(), "CHANGE_SCREEN:close_alerts");
        EXPECT_FALSE(p.loader_busy());
        EXPECT_FALSE(p.g.alerts->visible());
        EXPECT_EQ(d.get_text(mc_app42_keys::key), key);
        EXPECT_EQ(d.get_text(mc_facebook_keys::username), name);
        EXPECT_EQ(d.get_int(manager_coins_keys::coins), coins);
        EXPECT_FALSE(test_support::written(d, mc_facebook_keys::connect_facebook).as_bool());
        auto without_alerts = screens;
        std::erase(without_alerts, std::string("alert_game"));
        EXPECT_EQ(p.g.app->visible_modules(), without_alerts);
        // The connect button is still offered, and takes a finger.
        if (r.from_map) {
            EXPECT_TRUE(p.g.press(*connect));
        }
    }
}

}  // namespace

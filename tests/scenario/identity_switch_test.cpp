// The player's cloud identity through the whole game, over the embedded store's file and (in the
// service tests) a wendrake-cloud service on loopback: a social-network login from the map or
// from the challenges, before or after the challenges' sign-in, moves the player to the social
// key in one switch, and every later record (turns, the player document, the level progress)
// is written by the identity it names; where the switch cannot be made the old key stays.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_levels_ids.hpp"
#include "support/cloud_players.hpp"
#include "support/scratch_folder.hpp"
#include "support/temp_dir.hpp"
#ifdef WENDRAKE_NETWORKED_FORM
#include "networked_place.hpp"
#endif

namespace {

namespace k = match_keys;
namespace keys = mc_app42_keys;
using test_support::cloud_player;
using op = cloud::operation;

const char* directory_text = R"({
  "profiles": [{"id": "1001", "first_name": "Ann", "picture": "https://pics.example.org/ann.png"}],
  "friendships": []
})";

std::string settings_text(const std::string& mail_domain) {
    return R"({
  "social": {"app_id": "1234567890", "directory": "directory.json", "login_as": "1001"},
  "cloud": {"mail_domain": ")" +
           mail_domain + R"("},
  "network": {"force_online": true}
})";
}

struct identity_form {
    std::string name;
    bool networked;
    std::function<std::unique_ptr<test_support::cloud_place>(const std::string& folder)> make;
};

inline void PrintTo(const identity_form& f, std::ostream* os) {
    *os << f.name;
}

std::vector<identity_form> identity_forms() {
#ifdef WENDRAKE_NETWORKED_FORM
    return {{"networked", true,
             [](const std::string& folder) { return std::make_unique<server_test::networked_place>(folder); }}};
#else
    return {{"embedded", false,
             [](const std::string& folder) { return std::make_unique<test_support::embedded_place>(folder); }}};
#endif
}

class identity_switch : public ::testing::TestWithParam<identity_form> {
protected:
    test_support::temp_dir work;
    std::unique_ptr<test_support::cloud_place> place = GetParam().make(work.path());
    test_support::scratch_folder services;
    std::string store_file = work.file("player.sqlite");

    void SetUp() override { write_settings("mail.example.org"); }
    void write_settings(const std::string& mail_domain) {
        services.write("settings.json", settings_text(mail_domain));
        services.write("directory.json", directory_text);
    }
    std::unique_ptr<cloud_player> run(bool faulty = false) {
        return std::make_unique<cloud_player>(store_file, *place, faulty, services.dir());
    }
    // As the home screen's DUEL button, until the sign-in of this run is made.
    static void sign_in(cloud_player& p) {
        p.enter_challenges();
        ASSERT_TRUE(p.settle([&] { return p.h.datos().get_bool(keys::serverconect); }));
        p.settle();
    }
    // The player logs in to the social network from the map's social button, or from the
    // connect buttons of the challenges.
    static void log_in(cloud_player& p, bool from_the_map) {
        auto& bus = EventCentral::getInstance();
        if (from_the_map) {
            bus.send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
            p.h.run(60);
            bus.send(ProjectEvent::CHANGE_SCREEN, zamp_levels_ids::connect_facebook_levels);
        } else {
            p.h.datos().set(mc_facebook_keys::facebook_connect_type, mc_facebook_ids::CHALLENGES);
            bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
            bus.send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
        }
        p.settle([&] { return p.key() == "1001"; });
        p.settle();
    }
    // A new match of one's own, waiting for a random opponent, and its first turn; what the
    // connector tells of the records asked for in this run.
    static mc_app42::write_tally play_a_turn(cloud_player& p, int words) {
        const int before = p.boards_opened;
        p.send_app42(mc_app42_ids::cargar_random);
        EXPECT_TRUE(p.settle([&] { return p.boards_opened > before; })) << "the board never opened";
        p.end_turn(words);
        p.settle([&] { return p.connector()->writes().asked > 0 && p.h.datos().get_text(keys::cloud_outbox).empty(); });
        p.settle();
        return p.connector()->writes();
    }
    std::string only_match_maker() {
        const auto stored = place->matches();
        return stored.size() == 1 ? stored[0].body.value(k::player_1_id, "")
                                  : "(" + std::to_string(stored.size()) + ")";
    }

    // A login after the challenges' sign-in: the player, their documents and their next turn
    // are the social key's.
    void log_in_after_the_sign_in(bool from_the_map) {
        auto p = run();
        sign_in(*p);
        const std::string old_key = p->key();
        auto& d = p->h.datos();
        d.set(engine::key(alert_game_status_keys::current_pos_path_, 1), 6);
        log_in(*p, from_the_map);
        ASSERT_EQ(p->key(), "1001");
        EXPECT_EQ(d.get_text(keys::localPlayer_id), "1001");
        EXPECT_FALSE(p->h.alerts->visible()) << "the spinner is closed";

        const auto writes = play_a_turn(*p, 3);
        EXPECT_EQ(writes.stored, 1);
        EXPECT_EQ(writes.refused, 0);
        EXPECT_EQ(only_match_maker(), "1001");

        // The player document and the level progress follow the player, with the social name.
        const auto players = place->documents(cloud::players_collection, "1001");
        ASSERT_EQ(players.size(), 1u);
        EXPECT_EQ(players[0].value("Nombre", ""), "Ann");
        EXPECT_TRUE(place->documents(cloud::players_collection, old_key).empty());
        const auto progress = place->documents(cloud::levels_collection, "1001");
        ASSERT_EQ(progress.size(), 1u);
        EXPECT_EQ(progress[0].at("Paths"), nlohmann::json({6, 1, 1, 1}));
        EXPECT_EQ(progress[0].value("Nombre", ""), "Ann");
    }
};

TEST_P(identity_switch, AMapLoginAfterTheSignInStoresItsTurnsUnderTheNewKey) {
    log_in_after_the_sign_in(true);
}

TEST_P(identity_switch, AChallengesLoginAfterTheSignInStoresItsTurnsUnderTheNewKey) {
    log_in_after_the_sign_in(false);
}

TEST_P(identity_switch, ARunNeverSignedInToTheChallengesSignsInBeforeItWritesTheProgress) {
    {
        auto p = run();
        sign_in(*p);
    }
    const std::string old_key = [&] {
        auto p = run();
        const std::string key = p->key();
        // A map login in a run that never opens the challenges.
        log_in(*p, true);
        EXPECT_EQ(p->key(), "1001");
        return key;
    }();
    EXPECT_EQ(place->documents(cloud::players_collection, "1001").size(), 1u);
    EXPECT_TRUE(place->documents(cloud::players_collection, old_key).empty());
    ASSERT_EQ(place->documents(cloud::levels_collection, "1001").size(), 1u);

    // A won level in the next run, the challenges still unopened.
    auto p = run();
    p->h.datos().set(engine::key(alert_game_status_keys::current_pos_path_, 2), 9);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_won);
    p->settle();
    const auto progress = place->documents(cloud::levels_collection, "1001");
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].at("Paths"), nlohmann::json({1, 9, 1, 1}));
    // And the turns of that run are the social key's.
    sign_in(*p);
    const auto writes = play_a_turn(*p, 2);
    EXPECT_EQ(writes.stored, 1);
    EXPECT_EQ(only_match_maker(), "1001");
}

TEST_P(identity_switch, TheChallengesOpenedWhileTheSwitchIsOnItsWaySignInAsTheNewKey) {
    const std::string old_key = [&] {
        auto p = run();
        sign_in(*p);
        return p->key();
    }();
    auto p = run();
    auto& d = p->h.datos();
    // What the social connector leaves after a login, and the challenges opened in that frame.
    d.set(keys::old_key, old_key);
    d.set(mc_app42_keys::key, "1001");
    d.set(mc_facebook_keys::username, "Ann");
    d.set(mc_app42_keys::email, "1001@mail.example.org");
    d.set(mc_facebook_keys::connect_facebook, true);
    EventCentral::getInstance().send(ProjectEvent::SHARED_EVENT, manager_shared_ids::save_username);
    p->enter_challenges();
    ASSERT_TRUE(p->settle([&] { return d.get_bool(keys::serverconect); }));
    p->settle();
    EXPECT_EQ(d.get_text(keys::localPlayer_id), "1001");
    EXPECT_EQ(place->documents(cloud::players_collection, "1001").size(), 1u);
    EXPECT_TRUE(place->documents(cloud::players_collection, old_key).empty()) << "the player moved";
    const auto writes = play_a_turn(*p, 2);
    EXPECT_EQ(writes.stored, 1);
    EXPECT_EQ(only_match_maker(), "1001");
}

TEST_P(identity_switch, ATurnStillWaitingUnderTheOldKeyIsSentBeforeTheSwitch) {
    auto p = run(true);
    sign_in(*p);
    const std::string old_key = p->key();
    // The store cannot be reached for the turn: it waits in the outbox.
    p->faults()->refuse[op::insert] = cloud::failure_kind::unavailable;
    const auto kept = play_a_turn(*p, 4);
    ASSERT_EQ(kept.kept, 1);
    ASSERT_FALSE(p->h.datos().get_text(keys::cloud_outbox).empty());
    p->faults()->refuse.clear();

    log_in(*p, true);
    p->settle([&] { return p->h.datos().get_text(keys::cloud_outbox).empty(); });
    EXPECT_EQ(p->key(), "1001");
    EXPECT_TRUE(test_support::written(p->h.datos(), keys::cloud_outbox).as_text().empty()) << "nothing is left behind";
    EXPECT_EQ(only_match_maker(), old_key) << "the turn went as the player who played it";
}

TEST_P(identity_switch, ATurnThatCannotGoBeforeTheSwitchMovesToTheNewKeyAndGoesAtTheNextSignIn) {
    {
        auto p = run(true);
        sign_in(*p);
        // The store takes no match while the player switches.
        p->faults()->refuse[op::insert] = cloud::failure_kind::unavailable;
        ASSERT_EQ(play_a_turn(*p, 4).kept, 1);
        log_in(*p, true);
        ASSERT_EQ(p->key(), "1001");
        const auto box = nlohmann::json::parse(p->h.datos().get_text(keys::cloud_outbox), nullptr, false);
        ASSERT_TRUE(box.is_array() && box.size() == 1) << box.dump();
        EXPECT_EQ(box[0].value("player", ""), "1001");
        EXPECT_EQ(box[0]["doc"].value(k::player_1_id, ""), "1001");
    }
    EXPECT_TRUE(place->matches().empty());
    auto next = run();
    sign_in(*next);
    next->settle([&] { return next->h.datos().get_text(keys::cloud_outbox).empty(); });
    EXPECT_TRUE(test_support::written(next->h.datos(), keys::cloud_outbox).as_text().empty());
    EXPECT_EQ(only_match_maker(), "1001");
}

TEST_P(identity_switch, WhereTheSwitchCannotBeMadeTheOldKeyStaysAndStoresTheTurns) {
    if (GetParam().networked) GTEST_SKIP() << "the service makes no user of an address it cannot mail";
    // A mail domain without a dot: no cloud user is made, so the old one cannot be deleted.
    write_settings("localhost");
    auto p = run();
    sign_in(*p);
    const std::string old_key = p->key();
    log_in(*p, false);
    p->settle();
    EXPECT_EQ(p->key(), old_key);
    EXPECT_EQ(p->h.datos().get_text(keys::localPlayer_id), old_key);
    EXPECT_FALSE(p->h.alerts->visible()) << "the spinner is closed";
    const auto writes = play_a_turn(*p, 3);
    EXPECT_EQ(writes.stored, 1);
    EXPECT_EQ(writes.refused, 0);
    EXPECT_EQ(only_match_maker(), old_key);
    // The next run is the same player.
    p.reset();
    auto next = run();
    EXPECT_EQ(next->key(), old_key);
}

TEST_P(identity_switch, TheFailuresThePlayerIsNotShownEachSayOneLine) {
    auto p = run(true);
    sign_in(*p);
    auto& d = p->h.datos();
    d.set(mc_facebook_keys::connect_facebook, true);
    d.set(k::match_id, "no-such-match");
    engine::list friends{engine::record{{"id", "a-friend"}}};
    const struct {
        const char* what;
        op refused;
        std::function<void()> act;
        const char* line;
    } cases[] = {
        {"the match delete", op::delete_by_id, [&] { p->send_app42(mc_app42_ids::delete_match); },
         "the match could not be deleted"},
        {"the progress write", op::update_by_key, [&] { p->send_app42(mc_app42_ids::actualizar_player_level); },
         "the level progress could not be written"},
        {"the friends' progress", op::find,
         [&] {
             p->send_app42(mc_app42_ids::load_progress_friends, {{keys::datos, friends}});
         },
         "the friends' progress could not be read"},
        {"the device registration", op::store_device_token,
         [&] { p->send_app42(mc_app42_ids::actualizar_player_level); },
         "this device could not be registered for messages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p->faults()->refuse = {{c.refused, cloud::failure_kind::refused}};
        ::testing::internal::CaptureStderr();
        c.act();
        p->settle();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.line), std::string::npos) << said;
        p->faults()->refuse.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(forms, identity_switch, ::testing::ValuesIn(identity_forms()),
                         [](const auto& info) { return info.param.name; });

}  // namespace

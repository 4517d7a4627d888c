// Each cloud call of the connector whose failure the player is not shown says so in one line on
// stderr, once, whatever the call was for: the user creations of a sign-in and of the social
// switch, the switch's own steps, a message, a search for an open match, its claim, and a turn
// that waits while the player switches. The whole game over the embedded store, with a stand-in
// client between it and the store that fails the one call a row names.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "cloud/cloud_forms.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "support/cloud_players.hpp"
#include "support/scratch_folder.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace keys = mc_app42_keys;
using test_support::cloud_player;
using op = cloud::operation;
using kind = cloud::failure_kind;

const char* directory_text = R"({
  "profiles": [{"id": "1001", "first_name": "Ann", "picture": "https://pics.example.org/ann.png"}],
  "friendships": []
})";
const char* settings_text = R"({
  "social": {"app_id": "1234567890", "directory": "directory.json", "login_as": "1001"},
  "cloud": {"mail_domain": "mail.example.org"},
  "network": {"force_online": true}
})";

// As the home screen's DUEL button, until the sign-in of this run is made.
void sign_in(cloud_player& p) {
    p.enter_challenges();
    ASSERT_TRUE(p.settle([&] { return p.h.datos().get_bool(keys::serverconect); }));
    p.settle();
}

// A social-network login from the challenges' connect button: the switch to the social key.
void log_in(cloud_player& p) {
    p.h.datos().set(mc_facebook_keys::facebook_connect_type, mc_facebook_ids::CHALLENGES);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_loading);
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
    p.settle([&] { return p.key() == "1001"; });
    p.settle();
}

// A match of one's own, waiting for a random opponent, and its first turn.
void play_a_turn(cloud_player& p) {
    const int before = p.boards_opened;
    p.send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p.settle([&] { return p.boards_opened > before; })) << "the board never opened";
    p.end_turn(4);
    p.settle([&] { return p.connector()->writes().asked > 0; });
    p.settle();
}

// A match that another player made and that waits for its second player.
void another_players_waiting_match(const std::string& cloud_file) {
    cloud::answer_queue queue;
    cloud::embedded_cloud_client ann({cloud_file, queue.poster(), std::chrono::milliseconds(20), {}});
    ann.set_user("ann-key");
    auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
        ann.insert(cloud::database_name, cloud::matches_collection, cloud_test::new_match("ann-key"), h);
    });
    ASSERT_TRUE(r.ok) << r.error.message;
}

std::size_t times(const std::string& said, const std::string& line) {
    std::size_t n = 0;
    for (auto at = said.find(line); at != std::string::npos; at = said.find(line, at + 1)) ++n;
    return n;
}

struct failure_row {
    const char* what;
    // What happens before the failing calls (the sign-in of the run, a turn kept for later).
    std::function<void(cloud_player&, const std::string& cloud_file)> before;
    std::map<op, kind> refused;
    std::function<void(cloud_player&)> act;
    const char* line;
};

void PrintTo(const failure_row& r, std::ostream* os) {
    *os << r.what;
}

void signed_in(cloud_player& p, const std::string&) {
    sign_in(p);
}
void nothing(cloud_player&, const std::string&) {}

const failure_row rows[] = {
    {"the user creation of the sign-in",
     nothing,
     {{op::create_user, kind::unavailable}},
     sign_in,
     "wendrake: the cloud user could not be made"},
    {"the user creation of a sign-in for a progress save",
     [](cloud_player& p, const std::string&) {
         p.h.datos().set(keys::key, "bo-key");
         p.h.datos().set(mc_facebook_keys::username, "Bo");
         p.h.datos().set(keys::email, "bo@mail.example.org");
     },
     {{op::create_user, kind::unavailable}},
     [](cloud_player& p) {
         p.send_app42(mc_app42_ids::actualizar_player_level);
         p.settle();
     },
     "wendrake: the cloud user could not be made"},
    {"the device's move to the new key",
     signed_in,
     {{op::store_device_token, kind::unavailable}},
     log_in,
     "wendrake: this device could not be registered for messages to the new key"},
    {"the user creation of the new key",
     signed_in,
     {{op::create_user, kind::unavailable}},
     log_in,
     "wendrake: the cloud user of the new key could not be made"},
    {"the player document's move to the new key",
     signed_in,
     {{op::update_by_key, kind::unavailable}},
     log_in,
     "wendrake: the player document could not move to the new key"},
    {"the old key's player document",
     signed_in,
     {{op::create_user, kind::conflict}, {op::delete_by_key, kind::unavailable}},
     log_in,
     "wendrake: the old key's player document could not be deleted"},
    {"a message to a friend",
     signed_in,
     {{op::send_push, kind::unavailable}},
     [](cloud_player& p) {
         p.h.datos().set(keys::friend_to_send_notification, "a-friend");
         p.send_app42(mc_app42_ids::enviar_notificacion_level);
         p.settle();
     },
     "wendrake: a message could not be sent"},
    {"the search for an open match",
     signed_in,
     {{op::find, kind::unavailable}},
     [](cloud_player& p) {
         p.send_app42(mc_app42_ids::cargar_random);
         p.settle([&] { return p.boards_opened == 1; });
         p.settle();
     },
     "wendrake: the open matches could not be searched"},
    {"the claim of an open match",
     [](cloud_player& p, const std::string& cloud_file) {
         sign_in(p);
         another_players_waiting_match(cloud_file);
     },
     {{op::update_by_id, kind::unavailable}},
     [](cloud_player& p) {
         p.send_app42(mc_app42_ids::cargar_random);
         p.settle([&] { return p.boards_opened == 1; });
         p.settle();
     },
     "wendrake: the cloud store could not take the claim of an open match"},
    {"a turn that waits while the player switches",
     [](cloud_player& p, const std::string&) {
         sign_in(p);
         p.faults()->refuse = {{op::insert, kind::unavailable}};
         play_a_turn(p);
         ASSERT_EQ(p.connector()->writes().kept, 1);
     },
     {{op::insert, kind::unavailable}},
     log_in,
     "wendrake: the cloud store could not take a match write before the switch; it waits"},
};

class connector_failures : public ::testing::TestWithParam<failure_row> {
protected:
    test_support::temp_dir work;
    test_support::embedded_place place{work.path()};
    test_support::scratch_folder services;
    std::string cloud_file = place.location();
    std::string store_file = work.file("player.sqlite");

    void SetUp() override {
        services.write("settings.json", settings_text);
        services.write("directory.json", directory_text);
    }
};

TEST_P(connector_failures, TheFailedCallSaysOneLine) {
    const auto& row = GetParam();
    cloud_player p(store_file, place, true, services.dir());
    row.before(p, cloud_file);
    p.faults()->refuse = row.refused;
    ::testing::internal::CaptureStderr();
    row.act(p);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(times(said, row.line), 1u) << said;
}

INSTANTIATE_TEST_SUITE_P(calls, connector_failures, ::testing::ValuesIn(rows), [](const auto& info) {
    std::string n = info.param.what;
    for (auto& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The connector sends a turn once; the embedded store waits for a file that another game
// process holds for a moment (SQLite's own wait) rather than failing, so the turn is stored in
// the run and nothing waits in the outbox.
TEST(embedded_store_held, ATurnEndedWhileAnotherProcessHoldsTheStoreForAMomentIsStoredInTheRun) {
    test_support::temp_dir work;
    test_support::embedded_place place(work.path());
    cloud_player p(work.file("player.sqlite"), place.location(), true);
    sign_in(p);
    p.send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p.settle([&] { return p.boards_opened == 1; }));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(place.location().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    const int inserts = p.faults()->count(op::insert);
    p.end_turn(4);
    p.settle([&] { return p.connector()->writes().stored + p.connector()->writes().kept > 0; });
    release.join();
    sqlite3_close(other);
    p.settle();
    EXPECT_EQ(p.connector()->writes().stored, 1);
    EXPECT_EQ(p.connector()->writes().kept, 0);
    EXPECT_EQ(p.faults()->count(op::insert) - inserts, 1) << "sent once";
    EXPECT_EQ(p.h.datos().get_text(keys::cloud_outbox), "");
    EXPECT_EQ(place.matches().size(), 1u);
}

}  // namespace

// The challenge side's flow against late answers and outside names, through the whole game over
// an embedded store file: a turn start with no board set up, a search left before its answer,
// names longer than the store keeps, and what the rows draw of them.
#include <gtest/gtest.h>

#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "cloud/cloud_forms.hpp"
#include "cloud/match_rules.hpp"
#include "conect/mc_app42.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/elements/mc_item_challenge.hpp"
#include "display/elements/mc_item_friends.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/cloud_players.hpp"
#include "support/temp_dir.hpp"

namespace {

namespace k = match_keys;
namespace keys = mc_app42_keys;
using test_support::cloud_player;
using op = cloud::operation;

std::string repeated(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}
const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, four bytes
const std::string ellipsis = "\xE2\x80\xA6";

bool valid_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (std::size_t j = 1; j < len; ++j)
            if ((static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}
bool has_control(const std::string& s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

class challenge_flow : public ::testing::Test {
protected:
    test_support::temp_dir work;
    std::string cloud_file = work.file("cloud.sqlite");
    std::string store_file = work.file("player.sqlite");

    std::unique_ptr<cloud_player> player() {
        auto p = std::make_unique<cloud_player>(store_file, cloud_file, true);
        p->enter_challenges();
        EXPECT_TRUE(p->settle([&] { return p->h.datos().get_bool(keys::serverconect); }));
        p->settle();
        return p;
    }
    // Another player's match that waits for its second player.
    void waiting_match_of(const std::string& other) {
        cloud::answer_queue queue;
        cloud::embedded_cloud_client c({cloud_file, queue.poster(), std::chrono::milliseconds(20), {}});
        c.set_user(other);
        auto r = cloud_test::await(queue, [&](cloud::result_handler h) {
            c.insert(cloud::database_name, cloud::matches_collection, cloud_test::new_match(other, "", 2, {60, 3}), h);
        });
        ASSERT_TRUE(r.ok) << r.error.message;
    }
};

TEST_F(challenge_flow, ATurnStartWithNoBoardSetUpStartsNothingAndStoresNothing) {
    auto p = player();
    test_support::recorder screens({ProjectEvent::CHANGE_SCREEN, ProjectEvent::LIVES_EVENT});
    const auto lives = p->h.datos().get(manager_lives_keys::lives);
    const int inserts = p->faults()->count(op::insert);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
    p->h.run_seconds(3);
    p->settle();
    for (const auto& line : screens.log) {
        EXPECT_NE(line, "CHANGE_SCREEN:fin_multiplayer");
        EXPECT_NE(line, "LIVES_EVENT:remove_live");
    }
    EXPECT_EQ(p->h.datos().get(manager_lives_keys::lives), lives);
    EXPECT_EQ(p->faults()->count(op::update_by_id), 0);
    EXPECT_EQ(p->faults()->count(op::insert), inserts);
}

TEST_F(challenge_flow, AnEndRecordWithoutItsDocumentIdIsRefusedWithALine) {
    auto p = player();
    for (const engine::value& id : {engine::value(), engine::value(""), engine::value(42)}) {
        engine::record match{{k::player_1_id, "someone"}, {k::player_2_id, p->key()}, {k::isMatchEnded, true}};
        match[k::match_id] = id;
        ::testing::internal::CaptureStderr();
        p->send_app42(mc_app42_ids::save_current_match, {{manager_multiplayer_keys::match, match}});
        p->settle();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("without its document id"), std::string::npos) << err;
    }
    EXPECT_EQ(p->faults()->count(op::update_by_id), 0);
}

// A search that the player leaves before its answer comes: neither a match of one's own nor a
// claimed one opens a board, whatever screen the player went to; the level map stays.
TEST_F(challenge_flow, ASearchLeftBeforeItsAnswerOpensNoBoardAndNoLevel) {
    for (const bool open_match : {false, true}) {
        SCOPED_TRACE(open_match ? "an open match to claim" : "no open match");
        test_support::temp_dir folder;
        cloud_file = folder.file("cloud.sqlite");
        store_file = folder.file("player.sqlite");
        if (open_match) waiting_match_of("other-player-key");
        auto p = player();
        auto& d = p->h.datos();
        const auto lives = d.get(manager_lives_keys::lives);
        p->boards_opened = 0;
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_challenges_ids::bot_random);
        p->h.rt.press_back();  // the challenges' back state leads home
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_home_ids::relaxed_mode);
        p->settle();
        p->h.run(60);
        EXPECT_EQ(p->boards_opened, 0);
        EXPECT_FALSE(p->h.game->visible()) << "level " << d.get_int(manager_levels_keys::current_level);
        EXPECT_EQ(d.get(manager_lives_keys::lives), lives);
        EXPECT_EQ(p->faults()->count(op::update_by_id), 0) << "no claim is made for a player who left";
        EXPECT_EQ(d.get_text(manager_levels_keys::board_type_game), "SINGLE");
    }
}

// A random join costs two lives: one when the store confirms the claim, one when the turn starts.
TEST_F(challenge_flow, ARandomJoinSpendsALifeAtTheClaimAndOneAtTheTurn) {
    waiting_match_of("other-player-key");
    auto p = player();
    auto& d = p->h.datos();
    const auto lives = d.get_int(manager_lives_keys::lives);
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    ASSERT_FALSE(test_support::written(d, k::crearjuego).as_bool()) << "the claim was not made";
    EXPECT_EQ(d.get_int(manager_lives_keys::lives), lives - 1);
    p->h.run(40);  // the board's fade-in and its start panel
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_single_ids::init_game);
    p->h.run(2);
    EXPECT_EQ(d.get_int(manager_lives_keys::lives), lives - 2);
}

// A match of one's own is stored as new: the other player's device opens it with its rules text.
TEST_F(challenge_flow, ANewMatchIsStoredAsNew) {
    auto p = player();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    ASSERT_TRUE(p->h.datos().get_bool(k::crearjuego));
    p->end_turn(2);
    p->settle();
    const auto stored = test_support::stored_matches(cloud_file);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].body.at(k::isNewMatch), true);
    EXPECT_EQ(stored[0].body.at(k::isMatchEnded), false);
}

TEST_F(challenge_flow, ALevelOutsideTheMapNeverOpens) {
    auto p = player();
    auto& d = p->h.datos();
    for (int level : {0, -1, 51}) {
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        d.set(manager_levels_keys::current_path, 1);
        d.set(manager_levels_keys::current_level, level);
        ::testing::internal::CaptureStderr();
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
        p->h.run(5);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(p->h.game->visible()) << level;
        EXPECT_NE(err.find("no level"), std::string::npos) << err;
    }
}

// A name of 40 emoji is 160 bytes; the store keeps 128. Signed in under it, the player's match,
// player document and turn are all stored, the name cut on a character.
TEST_F(challenge_flow, AFortyEmojiNameStoresItsTurns) {
    std::unique_ptr<cloud_player> p = std::make_unique<cloud_player>(store_file, cloud_file, true);
    auto& d = p->h.datos();
    d.set(mc_app42_keys::key, mc_app42::make_user_key());
    d.set(mc_facebook_keys::username, repeated(emoji, 40));
    d.set(mc_app42_keys::email, "long@example.org");
    p->enter_challenges();
    ASSERT_TRUE(p->settle([&] { return d.get_bool(keys::serverconect); }));
    p->settle();
    p->send_app42(mc_app42_ids::cargar_random);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    p->end_turn(4);
    p->settle();
    const auto& w = p->connector()->writes();
    EXPECT_EQ(w.stored, 1);
    EXPECT_EQ(w.refused, 0);
    const auto stored = test_support::stored_matches(cloud_file);
    ASSERT_EQ(stored.size(), 1u);
    const std::string alias = stored[0].body.at(k::player_1_alias).get<std::string>();
    EXPECT_EQ(alias, repeated(emoji, 32));
}

// A friend's name of 200 characters shows on the one line of its row, between the picture and
// the play arrow, cut with an ellipsis.
TEST(challenge_rows, AFriendsLongNameFitsItsRowWithAnEllipsis) {
    test_support::game_harness h(test_support::game_harness::setup{.fonts = test_support::built_fonts::real});
    auto row = std::make_shared<mc_item_friends>(360.0f, 600.0f);
    h.stage().add_child(row);
    for (const std::string& name : {repeated("Bartholomew", 18).substr(0, 200), repeated("Anna Maria ", 18)}) {
        row->set_item("friend-1", name, "");
        EXPECT_EQ(row->txt_name->txt_campo->layout().lines_total, 1);
        const std::string shown = row->txt_name->txt_campo->text();
        ASSERT_GE(shown.size(), ellipsis.size());
        EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
        EXPECT_LT(row->txt_name->x() + row->txt_name->txt_campo->text_width(), row->play->x());
    }
    row->set_item("friend-2", "Ann", "");
    EXPECT_EQ(row->txt_name->txt_campo->text(), "Ann");
}

// A friend's name of 200 characters: the match against them is made and stored with the name cut
// to the store's cap.
TEST_F(challenge_flow, AFriendWithALongNameCanBeChallenged) {
    auto p = player();
    auto row = std::make_shared<mc_item_friends>(360.0f, 600.0f);
    p->h.stage().add_child(row);
    row->set_item("friend-1", repeated("Bartholomew", 18).substr(0, 200), "");
    p->h.tap(*row);
    ASSERT_TRUE(p->settle([&] { return p->boards_opened == 1; }));
    EXPECT_LE(p->h.datos().get_text(k::player_2_alias).size(), cloud::caps::alias);
    p->end_turn(3);
    p->settle();
    EXPECT_EQ(p->connector()->writes().stored, 1);
    EXPECT_EQ(p->connector()->writes().refused, 0);
}

// Peer aliases as another device wrote them: control characters and 128 wide letters are drawn
// cleaned, on one line of the match row, cut with an ellipsis.
TEST(challenge_rows, APeerAliasIsDrawnCleanedOnOneLineOfItsRow) {
    test_support::game_harness h(test_support::game_harness::setup{.fonts = test_support::built_fonts::real});
    h.datos().set(keys::localPlayer_id, "me-key");
    const std::string wide = "\xEF\xBC\xB7";  // U+FF37, a full-width W
    for (const std::string& alias : {std::string("Ann\x01\x1b[31mRed\nLine"), repeated(wide, 42)}) {
        auto row = std::make_shared<mc_item_challenge>(360.0f, 600.0f);
        h.stage().add_child(row);
        engine::record match{{k::player_1_id, "peer"},  {k::player_1_alias, alias}, {k::player_2_id, "me-key"},
                             {k::player_2_alias, "me"}, {k::Turno, "me-key"},       {k::isMatchEnded, false},
                             {k::player_1_words, 1},    {k::player_2_words, 0},     {k::id, "m1"}};
        row->set_item(engine::value(match));
        const std::string shown = row->txt_name->txt_campo->text();
        EXPECT_FALSE(has_control(shown)) << shown;
        EXPECT_TRUE(valid_utf8(shown));
        EXPECT_EQ(row->txt_name->txt_campo->layout().lines_total, 1) << shown;
        if (alias.size() > 100) {
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << shown;
        }
        row->remove_from_parent();
    }
}

}  // namespace

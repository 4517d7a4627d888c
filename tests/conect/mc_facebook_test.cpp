// The social-network connector over the local social directory: login and the identity it
// takes, the dead ends that only end the spinner, the friends, the friends' progress and the
// invitation dialog.
#include "conect/mc_facebook.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/social_profile.hpp"
#include "engine/services/local_social_directory.hpp"
#include "managers/manager_coins_ids.hpp"
#include "support/harness.hpp"
#include "support/scratch_folder.hpp"

namespace {

using strings = std::vector<std::string>;
namespace names = engine::setting_names;

// Ann and Bo are friends, and so are Ann and Cy; Dee knows nobody.
const char* directory_text = R"json({
  "profiles": [
    {"id": "1001", "first_name": "Ann", "email": "ann@example.org", "picture": "https://pics.example.org/ann.png"},
    {"id": "1002", "first_name": "Bo", "picture": "https://pics.example.org/bo.png"},
    {"id": "1003", "first_name": "Cy"},
    {"id": "1004", "first_name": "Dee"},
    {"id": "quits", "first_name": "Quinn", "login": "cancel"},
    {"id": "refused", "first_name": "Rey", "login": "fail"},
    {"id": "a/b", "first_name": "Slash"},
    {"id": "TIE", "first_name": "Tie"},
    {"id": "noname"},
    {"id": "messy", "first_name": "\u0007Zo\u0001e\u0085 ", "email": "not an address",
     "picture": "javascript:alert(1)"}
  ],
  "friendships": [["1001", "1002"], ["1003", "1001"], ["1002", "1003"]]
})json";

// The directory above with two profiles whose fields run past every cap: one id, and every field
// of another.
std::string full_directory() {
    // This parse throws on bad text, so a slip in the literal above fails the test at once instead
    // of leaving a directory that nobody can log in to.
    auto doc = nlohmann::json::parse(directory_text);
    // The id rule takes up to 128 characters, so 129 is the shortest id refused for its length
    // alone.
    doc["profiles"].push_back({{"id", std::string(129, '7')}, {"first_name", "Long"}});
    // The id is good and the other fields are too long: 60 letters of name come out as 40, while
    // the 262-character address and the picture URL of over 2100 characters are dropped whole
    // rather than cut.
    doc["profiles"].push_back({{"id", "long"},
                               {"first_name", std::string(60, 'N')},
                               {"email", std::string(250, 'e') + "@example.org"},
                               {"picture", "https://pics.example.org/" + std::string(2100, 'p')}});
    return doc.dump();
}

// Members are built in the order they stand, so h has to come before overlay, which takes its
// stage. The harness, the folder and the overlay last the whole test; settings, directory and
// recording are replaced from case to case.
struct social : ::testing::Test {
    test_support::harness h;
    test_support::scratch_folder folder;
    std::shared_ptr<engine::service_settings> settings = std::make_shared<engine::service_settings>();
    std::shared_ptr<engine::service_overlay> overlay = std::make_shared<engine::service_overlay>(h.rt.stage_ptr());
    std::shared_ptr<engine::local_social_directory> directory;
    std::unique_ptr<test_support::recorder> recording;

    // gtest calls this before a test and next_case calls it again inside one, so each step has to
    // be repeatable: files and values are simply overwritten. Nothing is launched here, which
    // leaves a test room to change settings or files first.
    void SetUp() override {
        recording = std::make_unique<test_support::recorder>(
            strings{ProjectEvent::CHANGE_SCREEN, ProjectEvent::SHARED_EVENT, ProjectEvent::SOUNDS_ACTIONS,
                    ProjectEvent::APP42_EVENTS, ProjectEvent::FACEBOOK, ProjectEvent::FLURRY});
        folder.write("directory.json", full_directory());
        settings->set_text(names::social_app_id, "1234567890");
        settings->set_text(names::cloud_mail_domain, "mail.example.org");
        h.rt.services().settings = settings;
        // The starting identity differs from every profile's, so a test can tell a login that was
        // taken from one that left the bag alone.
        h.datos().set(mc_app42_keys::key, "the-old-random-key");
        h.datos().set(mc_facebook_keys::username, "Player");
        h.datos().set(mc_facebook_keys::facebook_connect_type, "LEVELS");
    }
    // Each case of a table starts from a fresh bus, bag and directory, as a new run would.
    void next_case() {
        test_support::clean_bus::reset();
        // The session file keeps a login for the next run. Left over from the last case, it could
        // make a new directory for the same profile start as logged in. Removing a file that is
        // not there is no error.
        std::filesystem::remove(folder.file("session.json"));
        settings = std::make_shared<engine::service_settings>();
        SetUp();
    }
    // A game that logs in as `profile`; the connector reads its settings when it is added.
    void launch(const std::string& profile = "1001", bool device_has_it = true) {
        // The directory member is filled even when the device is to have no network, but the
        // services then get the empty network instead. All of this comes before the connector is
        // added, because it reads its settings at that moment.
        directory = make_directory(profile);
        h.rt.services().social = directory;
        if (!device_has_it) h.rt.services().social = std::make_shared<engine::no_social_network>();
        h.stage().add_child(std::make_shared<mc_facebook>());
    }
    // Directories made here share one directory file and one session file, so a second one stands
    // for the next run of the game. Answers are posted to the runtime and arrive in a later frame,
    // not inside the call that asked.
    std::shared_ptr<engine::local_social_directory> make_directory(const std::string& profile) {
        return std::make_shared<engine::local_social_directory>(engine::local_social_directory::options{
            folder.file("directory.json"), profile, folder.file("session.json"),
            [this](std::function<void()> fn) { h.rt.post(std::move(fn)); }, overlay});
    }
    void send(const char* channel, const char* id) { EventCentral::getInstance().send(channel, id); }
    // Sends the id and runs a few frames; what was sent inside the call is checked first.
    strings ask(const char* id) {
        // Clearing first makes the request itself the first entry of the log. It must be alone
        // there until frames run, which proves that no answer came inside the call; after three
        // frames it is cut off and the rest is returned in the order sent.
        recording->clear();
        send(ProjectEvent::FACEBOOK, id);
        EXPECT_EQ(recording->log, strings{std::string("FACEBOOK:") + id}) << "answered inside the call";
        h.frames(3);
        return {recording->log.begin() + 1, recording->log.end()};
    }
    // Finds the first event whose log entry matches, relying on log and events growing side by
    // side. The pointer leads into the recorder, so what is needed has to be read before the next
    // ask clears it. Null means the entry was not sent.
    const ProjectEvent* sent(const std::string& entry) const {
        for (std::size_t i = 0; i < recording->log.size(); ++i)
            if (recording->log[i] == entry) return &recording->events[i];
        return nullptr;
    }
    strings ids_of(const engine::value& friends) const {
        strings out;
        for (const auto& f : *friends.as_list()) out.push_back(f.field("id").as_text());
        return out;
    }
};

// --- login

TEST_F(social, ALoginTakesTheProfileAndTheCoinsThenGoesBackWhereItCameFrom) {
    struct row {
        const char* connect_type;
        const char* last;
    };
    for (const row r :
         {row{"LEVELS", "CHANGE_SCREEN:open_levels"}, row{"CHALLENGES", "APP42_EVENTS:change_username_to_facebook"}}) {
        SCOPED_TRACE(r.connect_type);
        next_case();
        // This has to follow next_case, whose SetUp puts the type back to LEVELS. The type decides
        // the fourth message: the levels screen for LEVELS, a rename request to the cloud for
        // CHALLENGES.
        h.datos().set(mc_facebook_keys::facebook_connect_type, r.connect_type);
        launch();
        EXPECT_EQ(ask("conectar"), (strings{"SHARED_EVENT:save_username", "CHANGE_SCREEN:gana_coins",
                                            "SOUNDS_ACTIONS:coin", r.last, "FLURRY:set_flurry"}));
        EXPECT_EQ(sent("CHANGE_SCREEN:gana_coins")->param(manager_coins_fields::gana).as_int(), 1000);
        EXPECT_EQ(sent("FLURRY:set_flurry")->param(mc_flurry_fields::user_info).as_text(), "CONNECT_WITH_FACEBOOK");
        auto& d = h.datos();
        // The earlier key is kept under old_key before the network id replaces it, so both
        // identities are known after the login.
        EXPECT_EQ(d.get_text(mc_app42_keys::old_key), "the-old-random-key");
        EXPECT_EQ(d.get_text(mc_app42_keys::key), "1001");
        EXPECT_EQ(d.get_text(mc_facebook_keys::username), "Ann");
        EXPECT_EQ(d.get_text(mc_app42_keys::email), "ann@example.org");
        EXPECT_EQ(d.get_text(mc_facebook_keys::photo), "https://pics.example.org/ann.png");
        EXPECT_TRUE(d.get_bool(mc_facebook_keys::connect_facebook));
        EXPECT_TRUE(d.get_bool(mc_facebook_keys::login_facebbok));
    }
}

TEST_F(social, EveryDeadEndOfALoginOnlyEndsTheSpinner) {
    struct row {
        const char* what;
        std::string profile;
        bool app_id = true;
        bool device_has_it = true;
    };
    // The ids a/b, TIE and the 129 sevens do stand in the directory, so it is the id rule that
    // stops them and not a failed search. The last two rows use the good profile 1001, leaving the
    // app id or the device as the single thing wrong.
    const row rows[] = {{"cancelled", "quits"},
                        {"failed", "refused"},
                        {"no such profile", "9999"},
                        {"no profile set", ""},
                        {"unsafe id", "a/b"},
                        {"the draw word as id", "TIE"},
                        {"over-long id", std::string(129, '7')},
                        {"no app id", "1001", false},
                        {"no network on the device", "1001", true, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        next_case();
        // The app id is emptied before launch, since the connector would not see a change made
        // after it was added.
        if (!r.app_id) settings->set_text(names::social_app_id, "");
        launch(r.profile, r.device_has_it);
        EXPECT_EQ(ask("conectar"), strings{"CHANGE_SCREEN:close_alerts"});
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::key), "the-old-random-key");
        EXPECT_EQ(h.datos().get_text(mc_facebook_keys::username), "Player");
        // These keys were not set by SetUp, so has() shows that a dead end does not even write an
        // empty value or a false flag.
        EXPECT_FALSE(h.datos().has(mc_app42_keys::email));
        EXPECT_FALSE(h.datos().has(mc_facebook_keys::photo));
        EXPECT_FALSE(h.datos().has(mc_app42_keys::old_key));
        EXPECT_FALSE(h.datos().has(mc_facebook_keys::connect_facebook));
        EXPECT_FALSE(h.datos().has(mc_facebook_keys::login_facebbok));
    }
}

TEST_F(social, TheCoinsComeOnceARunAndASecondLoginOnlyEndsTheSpinner) {
    launch();
    ask("conectar");
    EXPECT_EQ(ask("conectar"), strings{"CHANGE_SCREEN:close_alerts"});
    // After the first login the key is 1001. Had the second request run the whole login again,
    // 1001 would have been moved into old_key and the first key lost.
    EXPECT_EQ(h.datos().get_text(mc_app42_keys::old_key), "the-old-random-key");
    // The login is kept for the next run, as a phone's client keeps it, and only for the profile
    // that logged in.
    auto next = make_directory("1001");
    EXPECT_FALSE(next->logged_in());  // not started yet
    next->start("1234567890", false);
    EXPECT_TRUE(next->logged_in());
    auto other = make_directory("1002");
    other->start("1234567890", false);
    EXPECT_FALSE(other->logged_in());
}

TEST_F(social, AProfileAnswerIsCleanedBeforeItBecomesTheIdentity) {
    struct row {
        std::string profile, username, email, photo;
    };
    // Player is both the name SetUp puts in the bag and the name the rules give a profile without
    // one. In messy, the control characters U+0007, U+0001 and U+0085 and the trailing space go,
    // which leaves Zoe.
    const row rows[] = {
        {"1002", "Bo", "1002@mail.example.org", "https://pics.example.org/bo.png"},  // no e-mail
        {"noname", "Player", "noname@mail.example.org", ""},                         // no name, no picture
        {"messy", "Zoe", "messy@mail.example.org", ""},               // controls stripped, bad address and URL dropped
        {"long", std::string(40, 'N'), "long@mail.example.org", ""},  // every field past its cap
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.profile);
        next_case();
        launch(r.profile);
        send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
        h.frames(3);
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::key), r.profile);
        EXPECT_EQ(h.datos().get_text(mc_facebook_keys::username), r.username);
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::email), r.email);
        EXPECT_EQ(h.datos().get_text(mc_facebook_keys::photo), r.photo);
    }
    // Without a usable mail domain the address ends in the one no mail reaches.
    for (const char* domain : {"", "not a domain"}) {
        // One domain is empty and one has spaces, and both lead to the same fallback. It comes
        // from outside identity_from, which on its own leaves the address empty when the domain
        // cannot be used.
        next_case();
        settings->set_text(names::cloud_mail_domain, domain);
        launch("1002");
        send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
        h.frames(3);
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::email), "1002@wendrake.invalid") << domain;
    }
}

TEST(social_profile_rules, IdsNamesAndAddressesFromTheNetworkAreBoundedAndSafe) {
    EXPECT_TRUE(social_profile::acceptable_id("10153928473"));
    EXPECT_TRUE(social_profile::acceptable_id("a.b_c-d"));
    // The byte pair is one letter outside ASCII: ids are held to a small ASCII set, although names
    // may use other letters. TIE is refused because the game uses that word for a draw.
    for (const std::string& bad : strings{"", "TIE", "a b", "a/b", "a\"b", "\xc3\xbc", std::string(129, '1')})
        EXPECT_FALSE(social_profile::acceptable_id(bad)) << bad;
    EXPECT_TRUE(social_profile::acceptable_id(std::string(128, '1')));

    // Cleaning drops the escape, delete and newline characters and trims the spaces around the
    // name. The printable rest of the terminal sequence, [31m, is ordinary text and stays.
    EXPECT_EQ(social_profile::clean_name("  J\x1b[31mo\x7f\n"), "J[31mo");
    // Capped by characters, never inside one: 50 two-byte letters become 40.
    std::string long_name;
    for (int i = 0; i < 50; ++i) long_name += "\xc3\xa9";
    // The 50 letters take 100 bytes and the kept 40 take 80, so a cap counted in bytes would give
    // a different result here.
    EXPECT_EQ(social_profile::clean_name(long_name), long_name.substr(0, 80));
    EXPECT_EQ(social_profile::clean_name("\xff\xfe"), "");

    // The record has no first name, an address of 255 characters and an overlong picture URL. Each
    // bad field falls back by itself: the address is built from the id and the domain, the picture
    // is empty and the name is Player.
    engine::record over{
        {"id", "1"},
        {"email", std::string(250, 'a') + "@b.cd"},
        {"picture", engine::record{{"data", engine::record{{"url", "https://x.org/" + std::string(2100, 'p')}}}}}};
    const auto made = social_profile::identity_from(engine::value(over), "mail.example.org");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->email, "1@mail.example.org");
    EXPECT_EQ(made->picture, "");
    EXPECT_EQ(made->first_name, "Player");
    // Without a usable mail domain nothing is made up.
    EXPECT_EQ(social_profile::identity_from(engine::value(over), "bad domain!")->email, "");
    EXPECT_FALSE(social_profile::identity_from(engine::value("1001"), "d.org"));
    // A numeric id is refused, not turned into text, so a profile without a text id gives no
    // identity at all.
    EXPECT_FALSE(social_profile::identity_from(engine::value(engine::record{{"id", 1001}}), "d.org"));
}

// --- friends

TEST_F(social, TheFriendsRequestIsAnsweredInTheDirectorysOrderAndOnlyAfterALogin) {
    launch();
    EXPECT_EQ(ask("traer_amigos"), strings{});  // not logged in yet: no answer
    ask("conectar");
    EXPECT_EQ(ask("traer_amigos"), strings{"FACEBOOK:friends"});
    const engine::value friends = sent("FACEBOOK:friends")->param(mc_facebook_keys::datos);
    // Ann is first in one pair and second in the other, so a friendship counts from both sides.
    // The pair of Bo and Cy adds nothing to her list.
    EXPECT_EQ(ids_of(friends), (strings{"1002", "1003"}));
    EXPECT_EQ(friends.at(0).field("first_name").as_text(), "Bo");
    // The directory file holds the picture as a plain string, but the answer wraps it in picture,
    // data and url, the same shape that identity_from reads.
    EXPECT_EQ(friends.at(0).field("picture").field("data").field("url").as_text(), "https://pics.example.org/bo.png");
    // The connector does not answer its own answer.
    EXPECT_EQ(ask("friends"), strings{});
}

TEST_F(social, AProfileWithoutFriendsGetsAnEmptyList) {
    launch("1004");
    ask("conectar");
    EXPECT_EQ(ask("traer_amigos"), strings{"FACEBOOK:friends"});
    const engine::value friends = sent("FACEBOOK:friends")->param(mc_facebook_keys::datos);
    // Dee is in no pair. She still gets a list, unlike a player who has not logged in and gets no
    // answer, so the two cases must be told apart by type and not by size.
    ASSERT_TRUE(friends.is_list());
    EXPECT_EQ(friends.size(), 0u);
}

TEST_F(social, TheMapsFriendsLevelsRequestHandsTheFriendsToTheCloud) {
    launch();
    ask("conectar");
    EXPECT_EQ(ask("get_friends_levels"), strings{"APP42_EVENTS:load_progress_friends"});
    EXPECT_EQ(ids_of(sent("APP42_EVENTS:load_progress_friends")->param(mc_facebook_keys::datos)),
              (strings{"1002", "1003"}));
}

TEST_F(social, ADamagedDirectoryIsSaidOnceAndNobodyLogsIn) {
    // The four texts are broken in turn as JSON, in the type of profiles, in the type of an id and
    // in the length of a friendship pair.
    for (const char* text : {"{not json", R"({"profiles": {"id": "1"}})", R"({"profiles": [{"id": 7}]})",
                             R"({"profiles": [], "friendships": [["1"]]})"}) {
        SCOPED_TRACE(text);
        next_case();
        // SetUp has just written a good directory, so the damaged text must replace it after
        // next_case and before launch.
        folder.write("directory.json", text);
        launch();
        testing::internal::CaptureStderr();
        // Both requests go out before any frame runs. Each still gets its own close_alerts, while
        // the complaint is printed once for the two of them.
        send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
        send(ProjectEvent::FACEBOOK, mc_facebook_ids::conectar);
        h.frames(3);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("wendrake: the social directory " + folder.file("directory.json")), std::string::npos)
            << err;
        // The first newline being the last character means exactly one line. The check before it
        // matters, because on empty output both sides here would be the same huge number.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "said more than once: " << err;
        EXPECT_EQ(recording->log, (strings{"FACEBOOK:conectar", "FACEBOOK:conectar", "CHANGE_SCREEN:close_alerts",
                                           "CHANGE_SCREEN:close_alerts"}));
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::key), "the-old-random-key");
    }
}

// --- invitation

TEST_F(social, BothInvitationIdsOpenTheDialogWithTheGamesTexts) {
    launch();
    ask("conectar");
    for (const char* id : {"share_friends", "share_facebook_levels"}) {
        SCOPED_TRACE(id);
        const auto stored = h.datos().get_text(mc_app42_keys::key);
        EXPECT_EQ(ask(id), strings{});  // nothing is sent for an invitation
        ASSERT_TRUE(overlay->showing());
        EXPECT_EQ(overlay->current()->title, "Glimora");
        EXPECT_EQ(overlay->current()->lines, strings{"Play Glimora"});
        // The other profiles, as many as the dialog lists.
        EXPECT_EQ(overlay->option_bounds().size(), engine::local_social_directory::dialog_rows);
        // Closing the dialog lets the second id open one of its own, and the log must then still
        // hold just the request: a cancelled invitation sends nothing either.
        overlay->key_pressed(engine::service_overlay::key::back);
        h.frames(2);
        EXPECT_EQ(recording->log.size(), 1u);
        EXPECT_EQ(h.datos().get_text(mc_app42_keys::key), stored);
    }
}

TEST_F(social, TheInvitationDialogAnswersWhomThePlayerPicked) {
    launch();
    ask("conectar");
    std::vector<engine::value> answers;
    engine::record params{{"title", "Glimora"}, {"message", "Play Glimora"}};
    directory->dialog("apprequests", params, [&](const engine::value& v) { answers.push_back(v); });
    ASSERT_GE(overlay->option_bounds().size(), 3u);
    // Ann's own profile is left out, so the rows start with Bo at 0, Cy at 1 and Dee at 2. Bo is
    // tapped twice and ends unpicked. Dee is tapped before Cy, yet the answer lists 1003 before
    // 1004: it follows the rows, not the taps.
    for (std::size_t pick : {0u, 2u, 0u, 1u}) {  // Bo on, Dee on, Bo off again, Cy on
        const engine::rect b = overlay->option_bounds()[pick];
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    EXPECT_EQ(overlay->picked()[1], true);
    const engine::rect send_button = overlay->button_bounds();
    h.tap(send_button.x + send_button.width / 2, send_button.y + send_button.height / 2);
    ASSERT_EQ(answers.size(), 1u);
    const engine::value to = answers[0].field("to");
    ASSERT_EQ(to.size(), 2u);
    EXPECT_EQ((strings{to.at(0).as_text(), to.at(1).as_text()}), (strings{"1003", "1004"}));
    EXPECT_FALSE(overlay->showing());

    directory->dialog("apprequests", params, [&](const engine::value& v) { answers.push_back(v); });
    // Backing out also answers, once, with cancelled set, so whoever opened the dialog is not left
    // waiting.
    overlay->key_pressed(engine::service_overlay::key::back);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].field("cancelled").as_bool());
}

// --- the directory command

TEST_F(social, TheDirectoryCommandAddsProfilesAndFriendshipsAndRefusesWhatCannotBe) {
    using dir = engine::local_social_directory;
    const std::string path = folder.file("new.json");
    // The file does not exist yet and the first profile creates it. These commands return an empty
    // string on success and a reason on refusal.
    EXPECT_EQ(dir::add_profile(path, {"2001", "Eve", "", "https://pics.example.org/eve.png", ""}), "");
    EXPECT_EQ(dir::add_profile(path, {"2002", "Fay", "fay@example.org", "", "cancel"}), "");
    EXPECT_EQ(dir::add_friendship(path, "2001", "2002"), "");
    EXPECT_EQ(dir::add_friendship(path, "2002", "2001"), "");  // friends already: no second pair
    EXPECT_NE(dir::add_profile(path, {"2001", "Again", "", "", ""}), "");
    EXPECT_NE(dir::add_profile(path, {"", "Nobody", "", "", ""}), "");
    EXPECT_NE(dir::add_profile(path, {"2003", "Gus", "", "", "maybe"}), "");
    EXPECT_NE(dir::add_friendship(path, "2001", "2001"), "");
    EXPECT_NE(dir::add_friendship(path, "2001", "9999"), "");
    std::string error;
    // Reading the file back shows that the refused calls left no trace: two profiles and one pair
    // remain, although the same friendship was given twice.
    const auto d = dir::read(path, error);
    ASSERT_TRUE(d) << error;
    ASSERT_EQ(d->profiles.size(), 2u);
    EXPECT_EQ(d->profiles[1].login, "cancel");
    EXPECT_EQ(d->friendships.size(), 1u);
    ASSERT_EQ(d->friends_of("2002").size(), 1u);
    EXPECT_EQ(d->friends_of("2002")[0]->first_name, "Eve");
    // A damaged file is never written over.
    folder.write("broken.json", "[1, 2");
    EXPECT_NE(dir::add_profile(folder.file("broken.json"), {"1", "A", "", "", ""}), "");
}

}  // namespace

// The settings file of the outside services: parsing, the forms of the keys, and silence about
// their values.
#include "engine/services/service_settings.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/scratch_folder.hpp"

namespace {

using engine::service_settings;
namespace forms = engine::key_forms;
namespace names = engine::setting_names;

TEST(service_settings, KeyFormsAcceptOnlyTheirStatedShapes) {
    struct row {
        const engine::key_form* form;
        std::string value;
        bool accepted;
    };
    // Both samples mix upper and lower case, so the hex forms have to take either.
    const std::string hex24 = "0123456789abcdefABCDEF01", hex40 = "0123456789abcdef0123456789ABCDEF01234567";
    // Most forms get a good value and then near misses: one character short, one too many, or one
    // of the wrong kind. A package id needs two parts or more, none empty and none beginning with
    // a digit. A web address must be http or https with a host, and is refused for spaces, line
    // breaks, quotes and backticks, while ; & and $ may stand in its query.
    const row rows[] = {
        {&forms::hex_24, hex24, true},
        {&forms::hex_24, hex24 + "0", false},
        {&forms::hex_24, hex24.substr(1), false},
        {&forms::hex_24, "0123456789abcdefABCDEF0g", false},
        {&forms::hex_40, hex40, true},
        {&forms::hex_40, hex24, false},
        {&forms::hex_64, std::string(64, 'f'), true},
        {&forms::hex_64, std::string(63, 'f') + " ", false},
        {&forms::analytics_key, "ABCDEFGHIJ0123456789", true},
        {&forms::analytics_key, "abcdefghij0123456789", false},
        {&forms::analytics_key, "ABCDEFGHIJ012345678", false},
        {&forms::analytics_key, "ABCDEFGHIJ012345678-", false},
        {&forms::package_id, "com.wendrake.game", true},
        {&forms::package_id, "com.Wendrake_2.game", true},
        {&forms::package_id, "wendrake", false},
        {&forms::package_id, "com..game", false},
        {&forms::package_id, "com.1game", false},
        {&forms::package_id, "com.game&x=1", false},
        {&forms::package_id, "com.game;rm", false},
        {&forms::web_address, "https://wendrake.example/contact", true},
        {&forms::web_address, "http://wendrake.example:8080/a?b=1&c=2;d=$3", true},
        {&forms::web_address, "https://wendrake.example", true},
        {&forms::web_address, "ftp://wendrake.example", false},
        {&forms::web_address, "https://", false},
        {&forms::web_address, "https://wendrake.example/a b", false},
        {&forms::web_address, "https://wendrake.example/\"x\"", false},
        {&forms::web_address, "https://wendrake.example/a\nb", false},
        {&forms::web_address, "https://wendrake.example/`id`", false},
        {&forms::web_address, "javascript:alert(1)", false},
        {&forms::web_address, "https://wendrake.example:99999999/", false},
        {&forms::leaderboard_id, "CgkI7a-board_1.total", true},
        {&forms::leaderboard_id, "board total", false},
        {&forms::leaderboard_id, std::string(129, 'a'), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.form->accepts(r.value), r.accepted) << r.form->description << ": " << r.value;
}

TEST(service_settings, SectionsBecomeDottedNamesAndBadValuesAreAbsent) {
    // The input mixes kinds on purpose: a text, a list, a number and a flag inside sections, and a
    // bare number outside any section.
    auto s = service_settings::parse(R"({"ads": {"app_id": "0123456789abcdef01234567", "list": [1], "n": 42},
                                          "network": {"force_offline": true}, "junk": 5})",
                                     "test.json");
    EXPECT_EQ(s.text(names::ads_app_id), "0123456789abcdef01234567");
    // A number is kept as its text, while the list on the next line has no text form and counts as
    // absent.
    EXPECT_EQ(s.text("ads.n"), "42");
    EXPECT_FALSE(s.text("ads.list"));
    EXPECT_TRUE(s.flag(names::force_offline));
    EXPECT_FALSE(s.text(names::force_offline));      // a flag is not a text
    EXPECT_FALSE(s.flag(names::ads_app_id, false));  // nor a text a flag
    // junk holds a plain value where a section is expected, so nothing is stored under its name.
    EXPECT_FALSE(s.has("junk"));
}

TEST(service_settings, AFileThatIsNotJsonTurnsEveryServiceOffWithOneLine) {
    test_support::scratch_folder dir;
    // The text breaks off after a colon, as a half-written file would.
    dir.write("settings.json", "{ \"ads\": { \"app_id\": ");
    testing::internal::CaptureStderr();
    // The path comes from default_path(), so the test also pins the file name that function looks
    // for: with another name the broken file would not be read and there would be no message to
    // find.
    auto s = service_settings::load_file(service_settings::default_path(dir.dir()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.has(names::ads_app_id));
    EXPECT_NE(err.find("not a JSON object"), std::string::npos) << err;

    // A missing file is the normal state of a fresh install: no word about it.
    testing::internal::CaptureStderr();
    auto none = service_settings::load_file(dir.file("nothing.json"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(none.has(names::ads_app_id));
}

TEST(service_settings, AMalformedKeyIsReportedOnceByNameAndNeverByValue) {
    const std::string secret = "SECRET-VALUE-THAT-MUST-NOT-SHOW";
    service_settings s;
    // set_text() takes the value as it is. The form is checked only when key() asks for it, so
    // that is where the report is made.
    s.set_text(names::ads_app_id, secret);
    s.set_text(names::store_web_page, "");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(s.key(names::ads_app_id, forms::hex_24));
    // Asked a second time on purpose: the answer is the same but the report must not come again.
    EXPECT_FALSE(s.key(names::ads_app_id, forms::hex_24));
    EXPECT_FALSE(s.key(names::store_web_page, forms::web_address));  // empty: not given, not malformed
    EXPECT_FALSE(s.key(names::ads_app_signature, forms::hex_40));    // absent: quiet
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find(secret), std::string::npos) << err;
    // The name has to be in the message, or nobody could tell which entry to correct.
    EXPECT_NE(err.find(names::ads_app_id), std::string::npos) << err;
    // One line break for all four questions: the first malformed one speaks, and the repeat, the
    // empty and the absent one stay quiet.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(service_settings, TheCommittedExampleHoldsPlaceholdersOnly) {
    std::ifstream in(std::string(WENDRAKE_SOURCE_DIR) + "/settings.example.json");
    // Stops the test here, because an unreadable file would otherwise show up as a failure for
    // each key below.
    ASSERT_TRUE(in) << "settings.example.json is missing";
    std::ostringstream text;
    text << in.rdbuf();
    // Malformed placeholders make key() write to stderr, so the output is caught to keep it out of
    // the test log.
    testing::internal::CaptureStderr();
    auto s = service_settings::parse(text.str(), "settings.example.json");
    struct row {
        const char* name;
        const engine::key_form* form;
    };
    const row keys[] = {
        {names::ads_app_id, &forms::hex_24},
        {names::ads_app_signature, &forms::hex_40},
        {names::analytics_android_key, &forms::analytics_key},
        {names::store_package_id, &forms::package_id},
        {names::store_web_page, &forms::web_address},
        {names::cloud_app_key, &forms::hex_64},
        {names::leaderboard_id, &forms::leaderboard_id},
    };
    // Every key is named, and none is usable as it stands.
    for (const auto& k : keys) {
        // text() gives the entry whatever its form and key() only one that fits. Both checks
        // together mean that the name is in the example but its value would not be taken for a
        // real key.
        EXPECT_TRUE(s.text(k.name)) << k.name;
        EXPECT_FALSE(s.key(k.name, *k.form)) << k.name;
    }
    // Asked with true as the second argument, both flags must still come back false, so a copy of
    // the example forces neither mode.
    EXPECT_FALSE(s.flag(names::force_offline, true));
    EXPECT_FALSE(s.flag(names::force_online, true));
    // The text is not needed, but the capture has to be closed: GoogleTest allows only one on
    // stderr at a time, and a later test that starts its own would abort.
    testing::internal::GetCapturedStderr();
}

}  // namespace

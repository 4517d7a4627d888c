/*
 * Checks that scripts of input actions are parsed and loaded, and that a bag of values is dumped
 * as JSON. Both parse and load answer with an empty string on success, leaving the actions in the
 * object, and with the error text otherwise. The dump is parsed back before it is checked, so the
 * tests hold to its structure and not to its spacing.
 */
#include "app/input_script.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/state_dump.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/temp_dir.hpp"

TEST(InputScript, ParsesEveryActionAndNamesTheLineOfABadOne) {
    input_script s;
    ASSERT_EQ(s.parse("# a level\nwait 10\ntap 320 640\ntouch began 1 2 3\ntouch moved 5 6\n\ntouch ended 5 6 3\n"
                      "back\ndeactivate\nactivate\nscreenshot out.png\nopen open_levels\n"),
              "");
    ASSERT_EQ(s.actions.size(), 10u);
    EXPECT_EQ(s.actions[9].what, script_action::kind::open);
    EXPECT_EQ(s.actions[9].file, "open_levels");
    EXPECT_EQ(s.actions[0].frames, 10);
    EXPECT_EQ(s.actions[1].what, script_action::kind::tap);
    // The third number of a touch is its id; "touch moved 5 6" shows that it may be left out.
    EXPECT_EQ(s.actions[2].id, 3);
    EXPECT_EQ(s.actions[4].line, 7);
    EXPECT_EQ(s.actions[8].file, "out.png");
    const std::pair<const char*, const char*> bad[] = {
        {"wait\n", "line 1"},           {"wait -1\n", "line 1"},           {"tap 1\n", "line 1"},
        {"wait 1\njump 3\n", "line 2"}, {"touch pressed 1 2\n", "line 1"}, {"back now\n", "line 1"},
        {"open\n", "line 1"},
    };
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // error begins with the line's name.
    for (auto [text, where] : bad) EXPECT_EQ(s.parse(text).rfind(where, 0), 0u) << text;
    EXPECT_NE(s.load("/nonexistent/script.txt"), "");
}

TEST(InputScript, OnlyASmallRegularFileIsRead) {
    test_support::temp_dir dir;
    const auto big = dir.file("big.script"), fifo = dir.file("fifo.script"), fine = dir.file("fine.script");
    std::ofstream(fine) << "wait 3\n";
    std::ofstream(big) << "wait 1\n";
    // Resizing makes the file one byte too large without writing its content.
    std::filesystem::resize_file(big, input_script::max_bytes + 1);
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here: a load
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    input_script s;
    EXPECT_EQ(s.load(fine), "");
    EXPECT_EQ(s.actions.size(), 1u);
    EXPECT_EQ(s.load(big), "the script is larger than 4 MB");
    EXPECT_EQ(s.load(fifo), "the script is not a regular file");  // and no wait for a writer
    // A device that never ends yet reports no size, so a check of the size alone would let it
    // through.
    EXPECT_EQ(s.load("/dev/zero"), "the script is not a regular file");
}

TEST(StateDump, PlainBagValuesBecomeOneJsonObject) {
    engine::bag datos;
    datos.set(app_stage_wendrake_keys::activo_back_boton, "BACK_");
    datos.set(manager_coins_keys::coins, 12);
    datos.set(manager_levels_keys::word_letters, engine::value::make_list({"A", ""}));
    datos.set(manager_vars_keys::texture_globos, engine::value::of(std::make_shared<int>(1)));
    const std::string bad_text = "bad_text";  // a key of this test alone, holding no UTF-8
    // These two bytes occur in no UTF-8 text, and the JSON library throws on such text by default
    // when it writes. One bad value must not cost the whole dump.
    datos.set(bad_text, std::string("\xff\xfe"));
    auto j = nlohmann::json::parse(dump_state({675, 1200, 0x4ED1E7, {"zamp_home"}}, datos));
    EXPECT_EQ(j["design"]["width"], 675);
    EXPECT_EQ(j["stage_color"], "0x4ED1E7");
    EXPECT_EQ(j["activo_back_boton"], "BACK_");
    EXPECT_EQ(j["visible_modules"], nlohmann::json::array({"zamp_home"}));
    EXPECT_EQ(j["datos"]["coins"], 12);
    EXPECT_EQ(j["datos"]["word_letters"][0], "A");
    EXPECT_FALSE(j["datos"].contains("texture_globos"));
}

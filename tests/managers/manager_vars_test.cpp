/*
 * Checks the constants and start values that manager_vars puts into GlobalObjects::datos. They get
 * there in two ways: by adding the manager to the stage, which also stores the ball texture from
 * the assets, or by calling the static write_entries directly on the bag. The first two tests take
 * the stage route and the others call write_entries, which needs neither a stage nor assets. The
 * bag is shared, so it is cleared around each test.
 */
#include "managers/manager_vars.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "conect/mc_gamecenter_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_wordday_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

// The globos texture is kept as a member so that a test can compare the stored pointer with this
// very object.
struct constants : ::testing::Test {
    engine::runtime rt{720, 1280, std::make_shared<engine::manual_wall_clock>()};
    engine::asset_store assets;
    std::shared_ptr<engine::texture> globos = std::make_shared<engine::texture>();

    void SetUp() override {
        GlobalObjects::datos.clear();
        globos->name = "globos";
        globos->width = globos->height = 128;
        assets.add_texture("globos", globos);
    }
    void TearDown() override { GlobalObjects::datos.clear(); }
    static engine::bag& datos() { return GlobalObjects::datos; }
};

// Construction alone must leave the bag empty; joining the stage triggers the writing. The level
// table entry and the seventh prize card stand as samples for the tables.
TEST_F(constants, NothingIsWrittenUntilTheManagerJoinsTheStageThenEverythingIs) {
    auto vars = engine::make<manager_vars>(&assets);
    EXPECT_EQ(datos().size(), 0u);
    rt.stage().add_child(vars);
    EXPECT_EQ(datos().get(manager_vars_keys::texture_globos).as<const engine::texture>().get(), globos.get());
    EXPECT_TRUE(datos().has(level_tables_keys::of(4, level_tables_keys::_time_, 50)));
    EXPECT_TRUE(datos().has(manager_vars_keys::bonus_prizes_day_7));
}

// A missing texture leaves only its own key absent and must not stop the remaining entries from
// being written.
TEST_F(constants, WithoutTheBallTextureTheTablesAreWrittenAllTheSame) {
    engine::asset_store empty;
    rt.stage().add_child(engine::make<manager_vars>(&empty));
    EXPECT_TRUE(datos().get(manager_vars_keys::texture_globos).is_absent());
    EXPECT_EQ(datos().get_text(manager_levels_keys::board_type_game), "SINGLE");
}

TEST_F(constants, StartValuesOfTheRunTimeState) {
    manager_vars::write_entries(datos());
    const std::map<std::string, engine::value> expected = {
        {manager_levels_keys::jugando, false},
        {manager_levels_keys::board_type_game, "SINGLE"},
        {zamp_home_keys::single_game_mode, "RELAX"},
        {manager_levels_keys::current_path, 1},
        {manager_levels_keys::current_level, 0},
        {manager_levels_keys::input_word, ""},
        {mc_submit_word_keys::bad_id, 0},
        {hud_alert_keys::rowns, 0},
        {zamp_game_single_keys::words_in_streak, 0},
        {mc_ficha_physic_keys::porcent_letters, 0},
        {mc_ficha_physic_keys::sound_explode_ficha, 1},
        {manager_achieves_keys::achv_usepower, 0},
        {hud_single_keys::count_to_rate, 0},
        {zamp_game_single_keys::power_board_active, false},
        {zamp_game_single_keys::open_alert_pauused, true},
        {zamp_game_single_keys::set_pause_alert, false},
        {mc_world_keys::create_hero, 0.4},
        {mc_world_keys::create_bubble, 0.4},
        {mc_world_keys::create_fire, 0.3},
        {manager_sound_keys::sound_intro, false},
        {manager_achieves_keys::player_new_achv, false},
        {mc_gamecenter_keys::log_gamecenter, false},
        {mc_boton_level_keys::current_pos_bot_level, 0},
        {manager_shared_keys::total_score, 0},
        {zamp_challenges_keys::challenges_wins, 0},
        {manager_vars_keys::challenge_speed, 200},
        {mc_wordday_keys::show_worday, true},
    };
    for (const auto& [k, v] : expected) {
        EXPECT_EQ(datos().get(k), v) << k;
        // The type is compared as well as the value, so a flag stored as a number or a number
        // stored as text is caught even where a comparison might accept it.
        EXPECT_EQ(datos().get(k).type(), v.type()) << k;
    }
    // These keys must exist as empty lists, not be absent, hence the list check before the size.
    for (const char* k : {mc_submit_word_keys::word_takes, manager_levels_keys::colors_letters}) {
        ASSERT_TRUE(datos().get(k).is_list()) << k;
        EXPECT_EQ(datos().get(k).size(), 0u) << k;
    }
}

TEST_F(constants, LetterValuesAreTextsInAlphabetOrder) {
    manager_vars::write_entries(datos());
    const std::string values = "11111222133333344445567899";  // A..Z
    auto alphabet = datos().get_list(manager_vars_keys::Alphabet_1);
    auto vals = datos().get_list(manager_vars_keys::Alph_1_val);
    // Both sizes are asserted first because the loop indexes the two lists side by side up to 25.
    ASSERT_EQ(alphabet->size(), 26u);
    ASSERT_EQ(vals->size(), 26u);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ((*alphabet)[i].as_text(), std::string(1, static_cast<char>('A' + i)));
        // The value must be stored as text; a number would fail here even if it converts to the
        // same digit.
        ASSERT_TRUE((*vals)[i].is_text()) << i;
        EXPECT_EQ((*vals)[i].as_text(), std::string(1, values[i])) << static_cast<char>('A' + i);
    }
}

// The two lists are joined in stored order, so a wrong order fails as well as a missing or
// repeated letter. Five vowels and 21 consonants make up the 26.
TEST_F(constants, VowelsAndConsonantsSplitTheAlphabet) {
    manager_vars::write_entries(datos());
    std::string all;
    for (const auto& v : *datos().get_list(manager_vars_keys::Alphabet_vowels)) all += v.as_text();
    EXPECT_EQ(all, "AEIOU");
    std::string cons;
    for (const auto& v : *datos().get_list(manager_vars_keys::Alphabet_consonants)) cons += v.as_text();
    EXPECT_EQ(cons, "BCDFGHJKLMNPQRSTVWXYZ");
}

TEST_F(constants, ColourTables) {
    manager_vars::write_entries(datos());
    auto general = datos().get_list(manager_vars_keys::general_colors);
    ASSERT_EQ(general->size(), 8u);
    EXPECT_EQ((*general)[0].as_int(), 0x3598DC);
    EXPECT_EQ((*general)[7].as_int(), 0x808B8D);
    auto paths = datos().get_list(manager_vars_keys::paths_colors);
    ASSERT_EQ(paths->size(), 8u);
    const int first_five[] = {0x84B3CA, 0x91EC42, 0x9138DC, 0xF3217A, 0xFFC937};
    for (int i = 0; i < 5; ++i) EXPECT_EQ((*paths)[i].as_int(), first_five[i]) << i;
    // No bit above the low 24 may be set, so every path colour is a plain RGB value with no alpha.
    // The last three entries are held to this rule alone, as only the first five are pinned
    // exactly.
    for (const auto& c : *paths) EXPECT_EQ(c.as_int() & ~0xFFFFFF, 0);
}

TEST_F(constants, EveryPrizeCardHoldsTheBonusLettersOnceAndTheDaysCoinCells) {
    manager_vars::write_entries(datos());
    struct counts {
        int c25, c50, c100;
    };
    // Each row adds up to 11, the cells left of 16 after the five letters. As the three counts
    // fill all 11, a cell with any other text would make one of them fall short.
    const counts days[7] = {{11, 0, 0}, {8, 3, 0}, {8, 3, 0}, {5, 6, 0}, {4, 6, 1}, {3, 6, 2}, {2, 6, 3}};
    for (int day = 1; day <= 7; ++day) {
        auto card = datos().get_list(engine::key(manager_vars_keys::bonus_prizes_day_, day));
        ASSERT_TRUE(card) << day;
        ASSERT_EQ(card->size(), 16u) << day;
        std::string letters;
        std::map<std::string, int> coins;
        for (std::size_t i = 0; i < card->size(); ++i) {
            // The first five cells are joined in order, so the letters must spell BONUS from the
            // start of the card and not merely be present.
            if (i < 5)
                letters += (*card)[i].as_text();
            else
                ++coins[(*card)[i].as_text()];
        }
        EXPECT_EQ(letters, "BONUS") << day;
        EXPECT_EQ(coins["$25"], days[day - 1].c25) << day;
        EXPECT_EQ(coins["$50"], days[day - 1].c50) << day;
        EXPECT_EQ(coins["$100"], days[day - 1].c100) << day;
    }
    // On the days with "$100" cells they come between the "$25" and the "$50" cells.
    auto day6 = datos().get_list(manager_vars_keys::bonus_prizes_day_6);
    // Day 6 has 3, 6 and 2 coin cells, so after the letters "$25" fills 5 to 7, "$100" fills 8 and
    // 9, and "$50" begins at 10. The indexes checked sit on those borders.
    EXPECT_EQ((*day6)[7].as_text(), "$25");
    EXPECT_EQ((*day6)[8].as_text(), "$100");
    EXPECT_EQ((*day6)[10].as_text(), "$50");
}

}  // namespace

/*
 * Fills the shared data bag with the game's fixed tables and starting state as soon as the node
 * joins the stage. armaIntro stores the ball texture if there is one, then write_entries runs one
 * writer for each group of entries and finishes with the level tables. The small helpers at the
 * top turn literal lists into bag values. Writing the entries a second time puts the run-time
 * state back to its start values, so it is not something to repeat during play.
 */
#include "managers/manager_vars.hpp"

#include <string>
#include <vector>

#include "conect/mc_gamecenter_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_wordday_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"

namespace {

// Keeps the given order, which matters because tables such as the letters and their values are
// matched by position.
engine::value texts(std::initializer_list<const char*> items) {
    engine::list l;
    for (const char* s : items) l.emplace_back(s);
    return engine::value(std::move(l));
}

engine::value numbers(std::initializer_list<int> items) {
    engine::list l;
    for (int n : items) l.emplace_back(n);
    return engine::value(std::move(l));
}

// A day's card: the five bonus letters, then the coin cells in their stored order.
engine::value prize_day(std::initializer_list<std::pair<const char*, int>> coin_runs) {
    // Each pair is a label and how many times to repeat it, so {"$25", 5}, {"$50", 6} gives five
    // letters, five "$25" and six "$50": 16 cells. A count of zero adds nothing.
    engine::list l;
    for (const char* s : {"B", "O", "N", "U", "S"}) l.emplace_back(s);
    for (const auto& [label, count] : coin_runs)
        for (int i = 0; i < count; ++i) l.emplace_back(label);
    return engine::value(std::move(l));
}

// Run-time state that other components change later, in contrast to the fixed tables below. The
// tap and win counters of the sound manager are not set here; it reads them with a default of 1.
void write_start_values(engine::bag& d) {
    d.set(manager_levels_keys::jugando, false);
    d.set(manager_levels_keys::board_type_game, zamp_game_single_ids::SINGLE);
    d.set(zamp_home_keys::single_game_mode, zamp_home_ids::RELAX);
    d.set(manager_levels_keys::current_path, 1);
    d.set(manager_levels_keys::current_level, 0);
    d.set(manager_levels_keys::input_word, "");
    // This list and colors_letters come from separate make_list calls, one for each key.
    d.set(mc_submit_word_keys::word_takes, engine::value::make_list());
    d.set(manager_levels_keys::colors_letters, engine::value::make_list());
    d.set(mc_submit_word_keys::bad_id, 0);
    d.set(hud_alert_keys::rowns, 0);
    d.set(zamp_game_single_keys::words_in_streak, 0);
    d.set(mc_ficha_physic_keys::porcent_letters, 0);
    d.set(mc_ficha_physic_keys::sound_explode_ficha, 1);
    d.set(manager_achieves_keys::achv_usepower, 0);
    d.set(hud_single_keys::count_to_rate, 0);
    d.set(zamp_game_single_keys::power_board_active, false);
    d.set(zamp_game_single_keys::open_alert_pauused, true);
    d.set(zamp_game_single_keys::set_pause_alert, false);
    d.set(mc_world_keys::create_hero, 0.4);
    d.set(mc_world_keys::create_bubble, 0.4);
    d.set(mc_world_keys::create_fire, 0.3);
    // The sound manager plays its intro only while this is false and sets it to true afterwards.
    // Resetting it lets the intro play again.
    d.set(manager_sound_keys::sound_intro, false);
    d.set(manager_achieves_keys::player_new_achv, false);
    d.set(mc_gamecenter_keys::log_gamecenter, false);
    d.set(mc_boton_level_keys::current_pos_bot_level, 0);
    d.set(manager_shared_keys::total_score, 0);
    d.set(zamp_challenges_keys::challenges_wins, 0);
    d.set(manager_vars_keys::challenge_speed, 200);
    d.set(mc_wordday_keys::show_worday, true);
}

void write_letter_tables(engine::bag& d) {
    // Alphabet_1 and Alph_1_val both hold 26 entries and are paired by index: F at index 5 has
    // "2", and Z at index 25 has "9". A letter added, removed or moved in one needs the same
    // change in the other.
    d.set(manager_vars_keys::Alphabet_1, texts({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"}));
    // Held as texts; the letter ball converts the value when it takes it.
    d.set(manager_vars_keys::Alph_1_val, texts({"1", "1", "1", "1", "1", "2", "2", "2", "1", "3", "3", "3", "3",
                                                "3", "3", "4", "4", "4", "4", "5", "5", "6", "7", "8", "9", "9"}));
    // The 5 vowels and 21 consonants together make up the 26 letters of Alphabet_1 with no
    // overlap, so a change to the alphabet must be carried into one of these two lists.
    d.set(manager_vars_keys::Alphabet_vowels, texts({"A", "E", "I", "O", "U"}));
    d.set(manager_vars_keys::Alphabet_consonants, texts({"B", "C", "D", "F", "G", "H", "J", "K", "L", "M", "N",
                                                         "P", "Q", "R", "S", "T", "V", "W", "X", "Y", "Z"}));
}

// Colours are written as 0xRRGGBB. In paths_colors the index of a path's colour is the path's own
// number, so path 3 takes index 3, 0xF3217A; inserting an entry before index 5 would shift the
// paths' colours.
void write_colour_tables(engine::bag& d) {
    // The number of ball colours sets the odds of the same-colour bonus.
    d.set(manager_vars_keys::general_colors,
          numbers({0x3598DC, 0x2FCC71, 0xE84C3D, 0xF1C40F, 0x9C59B8, 0x34495E, 0xE77E23, 0x808B8D}));
    // A played level, then paths 1 to 4, then three spare accents of the game's palette.
    d.set(manager_vars_keys::paths_colors,
          numbers({0x84B3CA, 0x91EC42, 0x9138DC, 0xF3217A, 0xFFC937, 0x2FC5DE, 0x84C64D, 0xFF6C00}));
}

// The coin counts of each day add up to 11, which with the five letters keeps every card at 16
// cells. From day 5 on, each further "$100" takes the place of one "$25": day 7 has 2 + 3 + 6 =
// 11. Changing one count means adjusting another in the same day.
void write_prize_tables(engine::bag& d) {
    d.set(manager_vars_keys::bonus_prizes_day_1, prize_day({{"$25", 11}}));
    d.set(manager_vars_keys::bonus_prizes_day_2, prize_day({{"$25", 8}, {"$50", 3}}));
    d.set(manager_vars_keys::bonus_prizes_day_3, prize_day({{"$25", 8}, {"$50", 3}}));
    d.set(manager_vars_keys::bonus_prizes_day_4, prize_day({{"$25", 5}, {"$50", 6}}));
    d.set(manager_vars_keys::bonus_prizes_day_5, prize_day({{"$25", 4}, {"$100", 1}, {"$50", 6}}));
    d.set(manager_vars_keys::bonus_prizes_day_6, prize_day({{"$25", 3}, {"$100", 2}, {"$50", 6}}));
    d.set(manager_vars_keys::bonus_prizes_day_7, prize_day({{"$25", 2}, {"$100", 3}, {"$50", 6}}));
}

}  // namespace

// The asset store is not owned and may be null. A store that is given must still exist when the
// node joins the stage, since that is when it is first read.
manager_vars::manager_vars(const engine::asset_store* assets) : assets_(assets) {}

void manager_vars::on_added_to_stage() {
    armaIntro();
}

// Works only through the bag it is given and uses no member, which is why it can be static and run
// without an asset store.
void manager_vars::write_entries(engine::bag& datos) {
    write_start_values(datos);
    write_letter_tables(datos);
    write_colour_tables(datos);
    write_prize_tables(datos);
    level_tables::write(datos);
}

void manager_vars::armaIntro() {
    auto& datos = GlobalObjects::datos;
    // Covers both a null store and a store without the texture. The store's pointer is to const,
    // and the cast below removes that so the bag holds the handle under the plain texture type.
    std::shared_ptr<const engine::texture> globos = assets_ ? assets_->get_texture("globos") : nullptr;
    // Pictures read the handle with as<const engine::texture>() (or as<engine::texture>()).
    if (globos)
        datos.set(manager_vars_keys::texture_globos,
                  engine::value::of(std::const_pointer_cast<engine::texture>(globos)));
    write_entries(datos);
}

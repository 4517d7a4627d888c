/*
 * Prepares a challenge round in the data bag. init_level settles the time and the letter count,
 * from the player's choice for a new match or from the match record otherwise, and clears the
 * marks of the previous round. set_count_letters then reads that letter count, lays out the rings,
 * requests a word and splits it into letters. It has to run after init_level, and the two share
 * nothing but the bag.
 */
#include "managers/manager_challenge.hpp"

#include <array>
#include <string>

#include "Main_ids.hpp"
#include "display/elements/mechanics/mechanic_table.hpp"
#include "display/huds/hud_alert_ids.hpp"
#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_challenge_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

// Ring x offsets from the screen centre, ring 0 first, by letter count 3 to 6, and ring scales.
constexpr std::array<std::array<int, 6>, 4> ring_offsets = {{
    {-160, 0, 160, 0, 0, 0},
    {-225, -75, 75, 225, 0, 0},
    {-240, -120, 0, 120, 240, 0},
    {-250, -150, -50, 50, 150, 250},
}};
// Both tables are indexed by the letter count minus 3, so five letters use row 2: scale 0.8 and
// offsets from -240 to 240. The zeros that pad the shorter rows are never read, as the loop stops
// at the letter count.
constexpr std::array<double, 4> ring_scales = {1, 1, 0.8, 0.65};

// A missing list or one that is too short yields 0, so the caller can check the result like any
// other setting.
std::int64_t config_entry(std::size_t i) {
    auto config = datos().get_list(match_keys::match_config);
    return config && i < config->size() ? (*config)[i].as_int(0) : 0;
}

}  // namespace

void manager_challenge::init_level() {
    auto& d = datos();
    d.set(manager_levels_keys::jugando, false);
    d.set(manager_levels_keys::pause, false);
    d.set(manager_levels_keys::verificando, false);
    d.set(hud_alert_keys::rowns, 0);
    d.set(match_keys::multiplayer_score, 0);
    d.set(manager_levels_keys::letters_added, 0);
    d.set(mc_submit_word_keys::word_takes, engine::value::make_list());
    d.set(manager_levels_keys::bad_message, engine::value::make_list({"Word not found", "Already played"}));

    // In match_config entry 0 is the time and entry 1 the letter count, the same order in which it
    // is written below.
    const bool new_match = d.get_bool(match_keys::isNewMatch);
    std::int64_t seconds = new_match ? d.get_int(match_keys::challenge_time) : config_entry(0);
    std::int64_t letters = new_match ? d.get_int(match_keys::challenge_letters) : config_entry(1);
    // Out of their sets there is no ring layout and no word list: such settings play on the
    // fallbacks, and the record of a new match says so, so that both turns are played alike.
    if (!valid_time(seconds) || !valid_letters(letters)) {
        // Each setting falls back on its own, so a valid time is kept when only the letter count
        // is out of its set.
        if (!valid_time(seconds)) seconds = fallback_time;
        if (!valid_letters(letters)) letters = fallback_letters;
        if (new_match) d.set(match_keys::match_config, engine::value::make_list({seconds, letters}));
    }
    d.set(manager_challenge_keys::match_time, seconds);
    // set_count_letters takes its ring count from this key.
    d.set(manager_challenge_keys::match_letters, letters);
    // The word service reads the letter count here.
    d.set(match_keys::challenge_time, seconds);
    d.set(match_keys::challenge_letters, letters);
}

void manager_challenge::set_count_letters() {
    auto& d = datos();
    d.set(manager_levels_keys::numBolas, 1);
    d.set(manager_levels_keys::input_word, "");
    d.set(manager_levels_keys::total_letters, engine::value::make_list());
    d.set(manager_levels_keys::verificando, false);
    d.set(manager_levels_keys::mechanics, mechanic_names::normal);
    d.set(manager_challenge_keys::collide_mode, false);
    d.set(manager_levels_keys::rotate_mode, false);
    d.set(manager_challenge_keys::any_letter, false);
    d.set(manager_levels_keys::level_letters, balls);
    d.set(manager_levels_keys::set_letters_board, 0);
    d.set(manager_levels_keys::porcent_miss, 0);

    std::int64_t n = d.get_int(manager_challenge_keys::match_letters);
    // Checked again because n - 3 becomes an unsigned index: a count below 3 would wrap round to a
    // huge number.
    if (!valid_letters(n)) n = fallback_letters;
    const auto row = static_cast<std::size_t>(n - 3);
    const double centre = d.get_real(Main_keys::screenWidth) / 2;
    d.set(manager_levels_keys::total_aros, n);
    d.set(manager_levels_keys::posY, 100);
    d.set(manager_levels_keys::aro_scale, ring_scales[row]);
    engine::list empty;
    for (std::int64_t k = 0; k < n; ++k) {
        // Rings are numbered from 0. With a screen 800 wide and three letters the centre is 400,
        // so posX_0 to posX_2 are 240, 400 and 560.
        d.set(engine::key(manager_levels_keys::posX_, k), centre + ring_offsets[row][static_cast<std::size_t>(k)]);
        // The empty text marks a ring without a letter, which is what
        // level_state::first_empty_ring looks for.
        empty.emplace_back("");
    }
    d.set(manager_levels_keys::word_letters, engine::value(std::move(empty)));
    d.set(manager_levels_keys::num_letters, n);
    d.set(manager_challenge_keys::normal_mode, true);
    d.set(manager_levels_keys::current_level, 0);

    // The word is read from the bag straight after this call, so the listener has to store it
    // before send returns. The ring count and layout are already in place by then.
    EventCentral::getInstance().send(ProjectEvent::INPUT_LETTER_MULTIPLAYER,
                                     mc_submit_word_multiplayer_ids::search_word_multiplayer);
    const std::string word = d.get_text(manager_levels_keys::word_to_anagram);
    engine::list letters_of_word;
    for (std::size_t i = 0; i < word.size(); ++i) {
        letters_of_word.emplace_back(std::string(1, word[i]));
        // The missing letters are numbered from 1, unlike the rings: "CAT" gives missing_letter_1
        // = "C" up to missing_letter_3 = "T". The word is cut byte by byte, so each letter must be
        // a single byte.
        d.set(engine::key(manager_levels_keys::missing_letter_, i + 1), std::string(1, word[i]));
    }
    d.set(manager_levels_keys::anagram_letters, engine::value(std::move(letters_of_word)));
}

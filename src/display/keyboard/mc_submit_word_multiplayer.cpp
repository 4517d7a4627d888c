/*
 * Draws targets and judges words for the challenge board, using the same bag keys as the
 * single-player service: word_to_anagram, input_word, word_takes and bad_id. Messages pass a
 * board-type test and are then routed to a draw or a check, which picks its list by
 * challenge_letters at that moment. Verdicts go out on VERIFICA_WORD without the wait of the
 * single-player game.
 */
#include "display/keyboard/mc_submit_word_multiplayer.hpp"

#include <cstdio>
#include <string_view>

#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "display/keyboard/target_draw.hpp"
#include "display/keyboard/word_lists.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"

namespace {

namespace ids = mc_submit_word_multiplayer_ids;

engine::bag& datos() {
    return GlobalObjects::datos;
}

bool challenge_board() {
    return datos().get_text(manager_levels_keys::board_type_game) == zamp_game_multiplayer_ids::MULTIPLAYER;
}

bool taken(const engine::list* takes, const std::string& w) {
    if (!takes) return false;
    for (const auto& x : *takes)
        if (x.is_text() && x.as_text() == w) return true;
    return false;
}

// Slot 0 holds the 3-letter list, so n = 5 gives slot 2. The range is tested before the cast,
// since a negative n would turn into a huge unsigned index.
const word_list_loader* of_length(const std::array<std::shared_ptr<word_list_loader>, 4>& f, std::int64_t n) {
    return n >= 3 && n <= 6 ? f[static_cast<std::size_t>(n - 3)].get() : nullptr;
}

}  // namespace

void mc_submit_word_multiplayer::on_added_to_stage() {
    targets_ = {std::make_shared<dict_3_letters_1_10>(), std::make_shared<dict_4_letters_1_10>(),
                std::make_shared<dict_5_letters_1_10>(), std::make_shared<dict_6_letters_1_10>()};
    checks_ = {std::make_shared<global_words_3>(), std::make_shared<global_words_4>(),
               std::make_shared<global_words_5>(), std::make_shared<global_words_6>()};
    for (const family* f : {&targets_, &checks_})
        for (const auto& loader : *f) add_child(loader);  // joining the stage reads the list
    events::listen(ProjectEvent::INPUT_LETTER_MULTIPLAYER,
                   std::static_pointer_cast<mc_submit_word_multiplayer>(shared_from_this()),
                   &mc_submit_word_multiplayer::on_input_letter);
}

const word_list_loader* mc_submit_word_multiplayer::target_list(std::int64_t letters) const {
    return of_length(targets_, letters);
}

const word_list_loader* mc_submit_word_multiplayer::check_list(std::int64_t letters) const {
    return of_length(checks_, letters);
}

void mc_submit_word_multiplayer::on_input_letter(const ProjectEvent& e) {
    static const events::id_table<mc_submit_word_multiplayer> table = {
        {ids::search_word_multiplayer, events::route<&mc_submit_word_multiplayer::search_word_multiplayer>},
        {ids::verificar_word, events::route<&mc_submit_word_multiplayer::verificar_word>},
    };
    // Tested on every message because the node keeps listening whatever board is in play. Direct
    // calls to the public handlers bypass this test.
    if (!challenge_board()) return;
    events::dispatch(table, *this, e);
}

void mc_submit_word_multiplayer::search_word_multiplayer() {
    const auto n = datos().get_int(match_keys::challenge_letters);
    const word_list_loader* list = target_list(n);
    // A list that failed to load has no playable words, so draw_target returns null for it too.
    // With 8 playable words, places 0 and 3 accepted and a random 0.5, the pick among the 6 open
    // ones is 3; it moves past place 0 to 4 and past place 3 to 5.
    const std::string* word = list ? draw_target(*list, datos().get_list(mc_submit_word_keys::word_takes).get(),
                                                 engine::runtime::current().random().next_double())
                                   : nullptr;
    if (!word) {
        // The set-up keeps the letter count within 3 to 6, so only a broken list lands here; the
        // last target stays and the turn goes on.
        std::fprintf(stderr, "wendrake: no %lld-letter target word for the challenge\n", static_cast<long long>(n));
        return;
    }
    datos().set(manager_levels_keys::word_to_anagram, *word);
}

void mc_submit_word_multiplayer::verificar_word() {
    auto& d = datos();
    // A row completed after the turn ended gets no verdict.
    if (!d.get_bool(manager_levels_keys::jugando)) return;
    const word_list_loader* list = check_list(d.get_int(match_keys::challenge_letters));
    const std::string word = d.get_text(manager_levels_keys::input_word);
    auto& bus = EventCentral::getInstance();
    // Membership is tested first, so bad_already_played is given only for a word that the check
    // list holds. A letter count outside 3 to 6 yields no list and ends as bad_not_found.
    if (!list || !list->has_word(word)) {
        // The code is stored before the send, so a listener can read it while handling mal.
        d.set(mc_submit_word_keys::bad_id, bad_not_found);
        bus.send(ProjectEvent::VERIFICA_WORD, ids::mal);
    } else if (taken(d.get_list(mc_submit_word_keys::word_takes).get(), word)) {
        d.set(mc_submit_word_keys::bad_id, bad_already_played);
        bus.send(ProjectEvent::VERIFICA_WORD, ids::mal);
    } else {
        auto takes = d.get_list(mc_submit_word_keys::word_takes);
        // The first accepted word creates the list. It is then fetched again, because the push has
        // to reach the list in the bag and is not written back.
        if (!takes) {
            d.set(mc_submit_word_keys::word_takes, engine::value::make_list());
            takes = d.get_list(mc_submit_word_keys::word_takes);
        }
        // Recorded before bien goes out, so a draw requested in answer to that event already skips
        // this word.
        takes->push_back(word);
        bus.send(ProjectEvent::VERIFICA_WORD, ids::bien);
    }
}

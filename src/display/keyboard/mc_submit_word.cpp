/*
 * Supplies the single-player levels with target words and verdicts, passing its results through
 * the shared bag GlobalObjects::datos. A message on INPUT_LETTER leads either to a draw, which
 * writes word_to_anagram, or to a delayed check of input_word, which ends in a VERIFICA_WORD
 * event. Both read path, level and letter count afresh from the bag. Accepted words gather in
 * word_takes, so that the check can refuse repeats and the draw can skip them.
 */
#include "display/keyboard/mc_submit_word.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "display/keyboard/mc_submit_word_ids.hpp"
#include "display/keyboard/target_draw.hpp"
#include "display/keyboard/word_files.hpp"
#include "display/keyboard/word_lists.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

constexpr float check_delay_s = 0.3f;

bool taken(const engine::list* takes, const std::string& w) {
    if (!takes) return false;
    for (const auto& x : *takes)
        if (x.is_text() && x.as_text() == w) return true;
    return false;
}

// One loader of each class, at the index of its word length, from `first` letters on.
template <class... Loaders>
std::array<std::shared_ptr<word_list_loader>, 9> make_family(std::size_t first) {
    // The fold fills slots from left to right: with first = 3, four loaders take slots 3 to 6 and
    // leave the others null. The last index is 8, so first plus the number of loaders must not
    // exceed 9.
    std::array<std::shared_ptr<word_list_loader>, 9> family;
    ((family[first++] = std::make_shared<Loaders>()), ...);
    return family;
}

}  // namespace

void mc_submit_word::on_added_to_stage() {
    dict_ = make_family<dict_3_letters_1_10, dict_4_letters_1_10, dict_5_letters_1_10, dict_6_letters_1_10>(3);
    global_ =
        make_family<global_words_3, global_words_4, global_words_5, global_words_6, global_words_7, global_words_8>(3);
    scramble_ = make_family<scramble_3_dict, scramble_4_dict, scramble_5_dict, scramble_6_dict, scramble_7_dict,
                            scramble_8_dict>(3);
    wrap_ = make_family<wrap_3_dict, wrap_4_dict, wrap_5_dict, wrap_6_dict, wrap_7_dict, wrap_8_dict>(3);
    animals_ =
        make_family<animals_3_dict, animals_4_dict, animals_5_dict, animals_6_dict, animals_7_dict, animals_8_dict>(3);
    std::size_t i = 0;
    // list() pairs all_[i] with entry i of word_files::all(), so this order of families and
    // lengths has to match that table. Skipping the null slots gives 4 + 6 + 6 + 6 + 6 = 28
    // loaders, which exactly fills all_.
    for (const family* f : {&dict_, &global_, &scramble_, &wrap_, &animals_})
        for (const auto& loader : *f)
            if (loader) {
                all_[i++] = loader;
                add_child(loader);  // joining the stage reads the list
            }

    events::listen(ProjectEvent::INPUT_LETTER, this, &mc_submit_word::on_input_letter);
}

// Fills `out` even when it returns false, so search_word can print the refused path and level. A
// true result keeps letters within 3 to 8, the range in which target_for and check_for index the
// families unchecked.
bool mc_submit_word::current_level(level_address& out) {
    auto& datos = GlobalObjects::datos;
    out.path = static_cast<int>(datos.get_int(manager_levels_keys::current_path));
    out.level = static_cast<int>(datos.get_int(manager_levels_keys::current_level));
    out.letters =
        static_cast<int>(datos.get_int(level_tables_keys::of(out.path, level_tables_keys::_word_length_, out.level)));
    return out.path >= 1 && out.path <= 4 && out.level >= 1 && out.letters >= 3 && out.letters <= 8;
}

const word_list_loader* mc_submit_word::target_for(const level_address& at) const {
    const auto n = static_cast<std::size_t>(at.letters);
    if (at.path == 4) return animals_[n].get();
    // dict_ stops at 6 letters, so longer words on early levels come from global_. On path 2 with
    // 7 letters, level 15 uses global_words_7 and level 16 scramble_7_dict.
    if (at.level <= 15) return at.letters <= 6 ? dict_[n].get() : global_[n].get();
    if (at.path == 2) return scramble_[n].get();
    if (at.path == 3) return wrap_[n].get();
    return global_[n].get();
}

const word_list_loader* mc_submit_word::check_for(const level_address& at) const {
    const auto n = static_cast<std::size_t>(at.letters);
    // Outside path 4 the verdict rests on global_, even where the target came from dict_,
    // scramble_ or wrap_.
    return at.path == 4 ? animals_[n].get() : global_[n].get();
}

const word_list_loader* mc_submit_word::target_list() const {
    level_address at;
    return current_level(at) ? target_for(at) : nullptr;
}

const word_list_loader* mc_submit_word::check_list() const {
    level_address at;
    return current_level(at) ? check_for(at) : nullptr;
}

const word_list_loader* mc_submit_word::list(std::string_view class_name) const {
    const auto& files = word_files::all();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].class_name == class_name) return all_[i].get();
    return nullptr;
}

void mc_submit_word::on_input_letter(const ProjectEvent& e) {
    // The id verificar_word leads to ask_verdict; the method of that name runs only once the wait
    // is over.
    static const events::id_table<mc_submit_word> table = {
        {mc_submit_word_ids::search_word, events::route<&mc_submit_word::search_word>},
        {mc_submit_word_ids::verificar_word, events::route<&mc_submit_word::ask_verdict>},
    };
    events::dispatch(table, *this, e);
}

void mc_submit_word::ask_verdict() {
    // Only the arrival is tested: a check asked for before the time ran out still answers.
    if (!GlobalObjects::datos.get_bool(manager_levels_keys::jugando)) return;
    // A wait is a tween like every other delay of the game, so a pause holds it and the
    // start of a level cancels it; a second request replaces a pending one.
    std::weak_ptr<mc_submit_word> self = std::static_pointer_cast<mc_submit_word>(shared_from_this());
    // The tween takes alpha to the value it already has, so only its duration matters. The
    // callback holds a weak pointer: if the node is gone by then, no verdict is sent.
    engine::runtime::current().tweens().to(shared_from_this(), check_delay_s, {{"alpha", alpha()}},
                                           {.on_complete = [self] {
                                               if (auto s = self.lock()) s->verificar_word();
                                           }});
}

void mc_submit_word::search_word() {
    level_address at;
    const word_list_loader* list = current_level(at) ? target_for(at) : nullptr;
    if (!list || !list->has_list()) {
        std::fprintf(stderr, "wendrake: no target list for path %d level %d\n", at.path, at.level);
        return;
    }
    // Only accepted words are skipped, so a target that was shown but never spelled can be drawn
    // again.
    const std::string* word = draw_target(*list, GlobalObjects::datos.get_list(mc_submit_word_keys::word_takes).get(),
                                          engine::runtime::current().random().next_double());
    if (!word) {
        std::fprintf(stderr, "wendrake: the word list %s holds no %d-letter word\n", list->path().c_str(), at.letters);
        return;
    }
    GlobalObjects::datos.set(manager_levels_keys::word_to_anagram, *word);
}

void mc_submit_word::verificar_word() {
    auto& datos = GlobalObjects::datos;
    level_address at;
    const bool known = current_level(at);
    const word_list_loader* list = known ? check_for(at) : nullptr;
    // Read when the wait ends, not when the check was requested. List entries are upper case and
    // has_word matches exactly, so the word must be in capitals to be found.
    const std::string word = datos.get_text(manager_levels_keys::input_word);
    const bool found = list && list->has_word(word);
    const bool is_taken = taken(datos.get_list(mc_submit_word_keys::word_takes).get(), word);
    if (found && is_taken)
        check_error(bad_already_played);
    else if (found)
        check_good(word);
    else
        check_error(known && at.path == 4 ? bad_not_animal : bad_not_found);
}

void mc_submit_word::check_good(const std::string& word) {
    auto& datos = GlobalObjects::datos;
    auto takes = datos.get_list(mc_submit_word_keys::word_takes);
    if (!takes) {
        datos.set(mc_submit_word_keys::word_takes, engine::value::make_list());
        // Fetched again because the push below is not written back: it has to land in the list
        // that the bag holds.
        takes = datos.get_list(mc_submit_word_keys::word_takes);
    }
    takes->push_back(word);
    EventCentral::getInstance().send(ProjectEvent::VERIFICA_WORD, zamp_game_single_ids::bien);
}

void mc_submit_word::check_error(int code) {
    // Set before the event goes out, so that a listener handling mal finds the code of this word.
    // check_good leaves bad_id as it was.
    GlobalObjects::datos.set(mc_submit_word_keys::bad_id, code);
    EventCentral::getInstance().send(ProjectEvent::VERIFICA_WORD, zamp_game_single_ids::mal);
}

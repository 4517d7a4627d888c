/*
 * Carries out the steps of play that the two boards share, with nearly all their state in the bag
 * rather than in the object, so most are static and work on whichever board is in play.
 * `word_letters` has one slot for each ring, empty text meaning a free one, while `total_letters`
 * matters here only for its length, which `start_check` measures against `num_letters`. A screen
 * calls `begin_play` once its pieces are out, then the letter steps as pieces come and go.
 * `hold_play` and `resume_play` are a pair around a pause.
 */
#include "screens/zamp_game_board.hpp"

#include <algorithm>
#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "events/EventCentral.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::bag_list;
using level_state::datos;

}  // namespace

EventCentral& zamp_game_board_base::bus() {
    return EventCentral::getInstance();
}

engine::tween_engine& zamp_game_board_base::tweens() {
    return engine::runtime::current().tweens();
}

bool zamp_game_board_base::on_this_board() const {
    return datos().get_text(manager_levels_keys::board_type_game) == board_type_;
}

void zamp_game_board_base::fresh_holder() {
    // Without this the old layer would stay in `Container` under the new one, its tiles still
    // showing.
    drop_holder();
    Holder = engine::make<engine::node>();
    Container->add_child(Holder);
}

void zamp_game_board_base::drop_holder() {
    // `Holder` keeps its node after the removal, so the parent check is what makes a second drop
    // do nothing.
    if (Holder && Holder->parent() == Container.get()) Container->remove_child(Holder);
}

void zamp_game_board_base::begin_play() {
    auto& d = datos();
    // Raised before the events go out, so a handler that reads it finds play already running.
    d.set(manager_levels_keys::jugando, true);
    bus().send(ProjectEvent::LIVES_EVENT, manager_lives_ids::remove_live);
    for (const char* id : {hud_bots_powerups_ids::active_powerup_1, hud_bots_powerups_ids::active_powerup_2,
                           hud_bots_powerups_ids::active_powerup_3, alert_game_ids::close_alerts})
        bus().send(ProjectEvent::CHANGE_SCREEN, id);
    bus().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::music_low);
    d.set(manager_levels_keys::numWins, 1);
    d.set(app_stage_wendrake_keys::activo_back_boton, app_stage_wendrake_ids::BACK_GAME);
}

void zamp_game_board_base::hold_play() {
    auto& d = datos();
    d.set(manager_levels_keys::jugando, false);
    d.set(manager_levels_keys::pause, true);
    // Holds the tweens of the whole runtime, delayed calls included, not just this screen's.
    tweens().pause_all();
}

void zamp_game_board_base::offer_pause_panel(const char* panel, const char* analytics_name) {
    auto& d = datos();
    // The flag is read before it is raised: with it unset, the first pause opens no panel and only
    // sets it, and the next one opens the panel. Both are counted in the analytics.
    if (d.get_bool(zamp_game_single_keys::open_alert_pauused)) bus().send(ProjectEvent::CHANGE_SCREEN, panel);
    d.set(zamp_game_single_keys::open_alert_pauused, true);
    bus().send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, analytics_name}});
}

void zamp_game_board_base::resume_play(bool over) {
    auto& d = datos();
    d.set(zamp_game_single_keys::set_pause_alert, false);
    // After the end of a game only the pause is lifted; `jugando` stays down, so the frame loop
    // does not start again.
    if (!over) d.set(manager_levels_keys::jugando, true);
    d.set(manager_levels_keys::pause, false);
    tweens().resume_all();
    bus().send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
}

void zamp_game_board_base::spell_row(bool read_backwards) {
    std::string word;
    // Free rings add nothing: slots C, empty, T spell "CT". The reversal below goes byte by byte
    // and so relies on one-byte letters.
    for (const auto& l : *bag_list(manager_levels_keys::word_letters)) word += l.as_text();
    if (read_backwards) std::reverse(word.begin(), word.end());
    datos().set(manager_levels_keys::input_word, word);
}

float zamp_game_board_base::ring_x(std::size_t p) {
    return static_cast<float>(datos().get_real(engine::key(manager_levels_keys::posX_, p)));
}

std::int64_t zamp_game_board_base::take_back_letter(const ProjectEvent& e) {
    auto& d = datos();
    const auto added = d.get_int(manager_levels_keys::letters_added) - 1;
    d.set(manager_levels_keys::letters_added, added);
    // Whichever letter leaves, the first entry goes, since only the length of this list counts
    // here.
    if (auto total = bag_list(manager_levels_keys::total_letters); !total->empty()) total->erase(total->begin());
    const auto pos = e.param(mc_ficha_physic_fields::id_pos).as_int(-1);
    // The slot is blanked, not erased, so the other letters keep their ring numbers: C, A, T with
    // position 1 taken back becomes C, empty, T. An event with no position gives -1, which empties
    // no ring although the counts have already gone down.
    if (auto letters = bag_list(manager_levels_keys::word_letters);
        pos >= 0 && static_cast<std::size_t>(pos) < letters->size())
        (*letters)[static_cast<std::size_t>(pos)] = "";
    return added;
}

void zamp_game_board_base::after_take_back(std::int64_t letters_left) {
    if (letters_left == 0) bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
}

bool zamp_game_board_base::start_check() {
    auto& d = datos();
    // With 3 letters picked of 4 this returns false and the caller sends no word to be checked.
    if (static_cast<std::int64_t>(bag_list(manager_levels_keys::total_letters)->size()) <
        d.get_int(manager_levels_keys::num_letters))
        return false;
    d.set(manager_levels_keys::verificando, true);
    return true;
}

void zamp_game_board_base::count_powerup_use() {
    auto& d = datos();
    d.set(manager_achieves_keys::achv_usepower, d.get_int(manager_achieves_keys::achv_usepower) + 1);
    d.set(manager_levels_keys::achv_streak_level, 0);
}

void zamp_game_board_base::hint_powerup_waits() {
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::desactive_powerup_3);
}

void zamp_game_board_base::no_letters_in_row() {
    // Resets the counter alone; the ring slots and `total_letters` are not touched here.
    datos().set(manager_levels_keys::letters_added, 0);
}

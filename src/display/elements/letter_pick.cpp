/*
 * Turns one pick and one landing into a fixed run of bus events and bag updates, with the letter's
 * kind choosing which fields and events go out. A caller runs send_pick at the tap and
 * send_arrival once the flight has ended. Nothing is kept here between the two, so the caller
 * brings the ring and the letter's data again. The bag holds the shared counts: `letters_added`
 * rises at the pick, `total_letters` at the landing.
 */
#include "display/elements/letter_pick.hpp"

#include "display/efectos/mc_sel_ficha_ids.hpp"
#include "display/elements/board_counters.hpp"
#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "events/EventCentral.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace letter_pick {

namespace {

using level_state::datos;

bool is_ball(kind k) {
    return k != kind::alphabet_tile;
}

}  // namespace

void send_pick(const picked& p, float x, float y) {
    auto& d = datos();
    // Counted before "add" goes out, so that its handlers read a row that includes this letter:
    // the third pick is announced with the count at 3.
    d.set(manager_levels_keys::letters_added, d.get_int(manager_levels_keys::letters_added) + 1);
    auto& bus = EventCentral::getInstance();
    engine::record add{{mc_ficha_physic_fields::id_ficha, p.id},
                       {mc_ficha_physic_fields::letter, p.letter},
                       {mc_ficha_physic_fields::color, static_cast<std::int64_t>(p.colour)}};
    // The challenge ball and the tile say that the letter leaves from no x of its own.
    if (p.of != kind::single_ball) add.emplace(mc_ficha_physic_fields::posx, 0);
    add.emplace(mc_ficha_physic_fields::ficha, p.self);
    bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::add, add);
    if (is_ball(p.of)) {
        bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removePhysic,
                 {{mc_ficha_physic_fields::id_ficha, p.id}, {mc_ficha_physic_fields::ficha, p.self}});
        d.set(manager_levels_keys::word_points, d.get_int(manager_levels_keys::word_points) + p.points);
    } else {
        bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::powerup_remove_board);
    }
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click_bola);
    // `posX` here and the `posx` of "add" are different keys, told apart only by case; this one is
    // the place of the pick.
    bus.send(ProjectEvent::EXPLODE_FICHA, mc_sel_ficha_ids::explode,
             {{mc_ficha_physic_fields::posX, x}, {mc_ficha_physic_fields::posY, y}});
}

void send_arrival(const picked& p, int ring, const std::function<void()>& leave) {
    auto& bus = EventCentral::getInstance();
    engine::record letter{{mc_ficha_physic_fields::id_pos, ring},
                          {mc_ficha_physic_fields::letter, p.letter},
                          {mc_ficha_physic_fields::color, static_cast<std::int64_t>(p.colour)}};
    // No value for a tile: the ring shows 0 and the word's points do not change.
    if (is_ball(p.of)) letter.emplace(mc_ficha_physic_fields::points, p.points);
    if (p.of == kind::challenge_ball) letter.emplace(mc_ficha_physic_fields::bonus, false);
    bus.send(ProjectEvent::SELECT_FICHA, mc_aro_ids::set_aro_letter, letter);
    if (is_ball(p.of))
        bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removeGraphics,
                 {{mc_ficha_physic_fields::id_ficha, p.id}, {mc_ficha_physic_fields::ficha, p.self}});
    leave();
    count_arrived_letter();
    // The check must follow the count: with five letters to a word, the fifth landing has to be in
    // `total_letters` before the row can be found full.
    bus.send(ProjectEvent::SELECT_FICHA, p.of == kind::challenge_ball ? mc_submit_word_multiplayer_ids::verificar_word
                                                                      : zamp_game_single_ids::verificar_word);
}

}  // namespace letter_pick

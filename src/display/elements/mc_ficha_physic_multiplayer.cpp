/*
 * Runs a challenge-board ball: it takes a letter from the shared cycle, answers a tap, and hands
 * its letter over when its flight ends. Taps and landings go out as bus messages, and the counters
 * that tie the balls together live in the data bag. A pick raises letters_added before anything is
 * sent, while arrive counts the landing before asking for the word check.
 */
#include "display/elements/mc_ficha_physic_multiplayer.hpp"

#include "display/elements/board_counters.hpp"
#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/keyboard/mc_submit_word_multiplayer_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

engine::bag& datos() {
    return GlobalObjects::datos;
}

// Positions 0 to 3 of the cycle of nine deal the target's letters, 4 to 8 random ones.
constexpr std::int64_t target_steps = 4, cycle_length = 9;
// Every third random letter is a vowel.
constexpr std::int64_t vowel_every = 3;
constexpr mc_ficha_ball::face ball_face = {1.0f, 0.8f, 30, -30};

}  // namespace

// Returns the next letter and stores the moved counters. With no target word it returns current
// and leaves the cycle where it is, so dealing resumes at the same position once a word is there.
std::string mc_ficha_physic_multiplayer::next_letter(const std::string& current) {
    auto& d = datos();
    std::int64_t pos = d.get_int(manager_levels_keys::set_letters_board);
    if (pos < 0 || pos >= cycle_length) pos = 0;
    if (pos < target_steps) {
        auto word = d.get_list(manager_levels_keys::anagram_letters);
        const auto len = static_cast<std::int64_t>(word ? word->size() : 0);
        if (len == 0) return current;
        std::int64_t miss = d.get_int(manager_levels_keys::porcent_miss);
        // An index left over from a longer word restarts at the first letter.
        if (miss < 0 || miss >= len) miss = 0;
        std::string out = (*word)[static_cast<std::size_t>(miss)].as_text();
        // Wraps at the word's end: a word of five goes from index 4 back to 0, and the next cycle
        // carries on from there.
        d.set(manager_levels_keys::porcent_miss, miss + 1 >= len ? 0 : miss + 1);
        d.set(manager_levels_keys::set_letters_board, pos + 1);
        return out;
    }
    // The count runs on across cycles. From 0, the five random positions give consonant,
    // consonant, vowel, consonant, consonant and leave 2, so the next cycle's random letters open
    // with a vowel.
    std::int64_t count = d.get_int(mc_ficha_physic_keys::porcent_letters) + 1;
    std::string out;
    if (count >= vowel_every) {
        count = 0;
        out = random_entry(manager_vars_keys::Alphabet_vowels).as_text();
    } else {
        out = random_entry(manager_vars_keys::Alphabet_consonants).as_text();
    }
    d.set(mc_ficha_physic_keys::porcent_letters, count);
    d.set(manager_levels_keys::set_letters_board, pos + 1 >= cycle_length ? 0 : pos + 1);
    return out;
}

void mc_ficha_physic_multiplayer::on_added_to_stage() {
    // A ball that rejoins the stage keeps its children, listener and letter as they are.
    if (built_) return;
    built_ = true;
    set_y(start_y);
    add_globo();
    add_labels(ball_face);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) on_touch_began();
    });
    // Needs the labels and balloon above, since show_letter skips parts that do not exist yet.
    change_letter();
    set_alpha(0);
    engine::runtime::current().tweens().to(shared_from_this(), 1.0f, {{"alpha", 1.0f}});
}

void mc_ficha_physic_multiplayer::change_letter() {
    letter = next_letter(letter);
    value_and_colour();
    show_letter(ball_face);
}

void mc_ficha_physic_multiplayer::on_touch_began() {
    if (!may_pick()) return;
    auto& d = datos();
    // Kept alive to the end: a handler may drop the ball from every table.
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    // Claims the place in the row before any message goes out, so a handler that tries another
    // pick is checked against the new count.
    d.set(manager_levels_keys::letters_added, d.get_int(manager_levels_keys::letters_added) + 1);
    seleccionado = true;
    // Stops the ball's own tweens, the fade-in included, ahead of the add message; a flight that a
    // handler starts there must survive.
    engine::runtime::current().tweens().kill_tweens_of(this);
    // The explosion belongs where the ball was tapped, and handlers may move it before that
    // message is sent.
    const float px = x(), py = y();
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::add,
             {{"id_ficha", id},
              {"letter", letter},
              {"color", static_cast<std::int64_t>(uicolor)},
              {"posx", 0},
              {"ficha", engine::value::of(self)}});
    bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removePhysic,
             {{"id_ficha", id}, {"ficha", engine::value::of(self)}});
    // The value is added at the pick, before the letter reaches its ring.
    d.set(manager_levels_keys::word_points, d.get_int(manager_levels_keys::word_points) + points);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click_bola);
    bus.send(ProjectEvent::EXPLODE_FICHA, "explode", {{"posX", px}, {"posY", py}});
    set_touchable(false);
}

void mc_ficha_physic_multiplayer::arrive() {
    // No longer in flight from here on, so handlers of the messages below see a landed ball.
    flying_ = false;
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, mc_aro_ids::set_aro_letter,
             {{"id_pos", ring_},
              {"letter", letter},
              {"color", static_cast<std::int64_t>(uicolor)},
              {"points", points},
              {"bonus", false}});
    bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removeGraphics,
             {{"id_ficha", id}, {"ficha", engine::value::of(self)}});
    // The ring has its letter by now, so the ball's own pictures can go; letter and points are
    // plain fields and stay.
    remove_ficha();
    count_arrived_letter();
    bus.send(ProjectEvent::SELECT_FICHA, mc_submit_word_multiplayer_ids::verificar_word);
}

void mc_ficha_physic_multiplayer::game_over() {
    auto& tw = engine::runtime::current().tweens();
    // A flight cancelled here never lands: its letter is not placed.
    tw.kill_tweens_of(this);
    flying_ = false;
    // Started after the kill above, which would otherwise end this fade as well.
    tw.to(shared_from_this(), 0.5f, {{"alpha", 0.0f}});
}

/*
 * Runs a challenge ball from its first letter to its landing or its fade. Joining the stage builds
 * it and deals a letter through next_letter, whose place in the cycle and in the target word is
 * kept in the bag for all balls. A tap sends the pick, and the end of the flight calls arrive,
 * which sends the landing and takes the ball's picture away.
 */
#include "display/elements/mc_ficha_physic_multiplayer.hpp"

#include "display/elements/mc_ficha_physic_ids.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"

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

// With a target of five letters, one cycle deals entries 0 to 3 and the next 4, 0, 1, 2. The five
// random steps do not divide evenly by three, so the vowels shift: from a count of 0, one cycle
// has its vowel third, the next has them first and fourth.
std::string mc_ficha_physic_multiplayer::next_letter(const std::string& current) {
    auto& d = datos();
    std::int64_t pos = d.get_int(manager_levels_keys::set_letters_board);
    if (pos < 0 || pos >= cycle_length) pos = 0;
    if (pos < target_steps) {
        auto word = d.get_list(manager_levels_keys::anagram_letters);
        const auto len = static_cast<std::int64_t>(word ? word->size() : 0);
        // Returns before anything is written, so the cycle waits at this step until the target has
        // letters.
        if (len == 0) return current;
        std::int64_t miss = d.get_int(manager_levels_keys::porcent_miss);
        if (miss < 0 || miss >= len) miss = 0;
        std::string out = (*word)[static_cast<std::size_t>(miss)].as_text();
        d.set(manager_levels_keys::porcent_miss, miss + 1 >= len ? 0 : miss + 1);
        d.set(manager_levels_keys::set_letters_board, pos + 1);
        return out;
    }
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
    // A ball that joins the stage again keeps its children and its letter, and takes no further
    // step of the shared cycle.
    if (built_) return;
    built_ = true;
    set_y(start_y);
    add_globo();
    add_labels(ball_face);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) on_touch_began();
    });
    change_letter();
    set_alpha(0);
    engine::runtime::current().tweens().to(shared_from_this(), 1.0f, {{"alpha", 1.0f}});
}

void mc_ficha_physic_multiplayer::change_letter() {
    // The old letter goes in because next_letter may hand it back; the value and colour are then
    // taken anew all the same.
    letter = next_letter(letter);
    value_and_colour();
    show_letter(ball_face);
}

void mc_ficha_physic_multiplayer::on_touch_began() {
    if (!may_pick()) return;
    // Kept alive to the end: a handler may drop the ball from every table.
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    seleccionado = true;
    // Done before the pick is sent, so that a flight started by one of its handlers is not
    // cancelled.
    engine::runtime::current().tweens().kill_tweens_of(this);
    letter_pick::send_pick(as_picked(self), x(), y());
    set_touchable(false);
}

letter_pick::picked mc_ficha_physic_multiplayer::as_picked(
    const std::shared_ptr<mc_ficha_physic_multiplayer>& self) const {
    return {letter_pick::kind::challenge_ball, id, letter, uicolor, points, engine::value::of(self)};
}

void mc_ficha_physic_multiplayer::arrive() {
    // Cleared before the landing is sent, so that its handlers no longer see the ball as in
    // flight. `self` keeps the ball alive while `leave` uses `this`.
    flying_ = false;
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    letter_pick::send_arrival(as_picked(self), ring_, [this] { remove_ficha(); });
}

void mc_ficha_physic_multiplayer::game_over() {
    auto& tw = engine::runtime::current().tweens();
    // A flight cancelled here never lands: its letter is not placed.
    tw.kill_tweens_of(this);
    flying_ = false;
    tw.to(shared_from_this(), 0.5f, {{"alpha", 0.0f}});
}

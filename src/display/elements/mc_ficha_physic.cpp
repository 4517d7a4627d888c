/*
 * Runs a single-player ball from its first letter to its landing, its pop or its fade. Joining the
 * stage builds the pictures, deals a letter and lets the board's mechanic dress the ball. A tap
 * then sends the pick, and the end of the flight calls arrive, which sends the landing. The
 * dealing state lives in the bag, so all these balls advance one common cycle. The flags
 * `seleccionado`, `activo` and `explota` keep a picked ball from being picked again, timed out or
 * popped.
 */
#include "display/elements/mc_ficha_physic.hpp"

#include "Main_ids.hpp"
#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mc_world_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

double draw_random() {
    return engine::runtime::current().random().next_double();
}

engine::value entry_at(std::string_view key, std::int64_t i) {
    auto l = datos().get_list(key);
    if (!l || i < 0 || static_cast<std::size_t>(i) >= l->size()) return engine::value();
    return (*l)[static_cast<std::size_t>(i)];
}

// The letter is drawn a little under its face's size and its value sits a little further out,
// so that the value stays clear of every letter, also on boards that turn the balls, and inside
// the ball.
constexpr float letter_scale = 0.88f;
// Wide letters come out at 0.8 * 0.88 = 0.704 of full size.
constexpr mc_ficha_ball::face ball_face = {letter_scale, 0.8f * letter_scale, 34, -33};

}  // namespace

mc_ficha_physic::mc_ficha_physic() {
    bubbSpeed = 2 + 3 * draw_random();
    screenWidth = static_cast<int>(datos().get_int(Main_keys::screenWidth));
    screenHeight = static_cast<int>(datos().get_int(Main_keys::screenHeight));
}

mc_ficha_physic::~mc_ficha_physic() = default;

// Runs its body once: joining the stage again must neither add the children twice nor use up
// another step of the letter cycle. The letter comes after the labels and the line, which
// change_letter updates, and before dress, so that the mechanic gets a ball that already has its
// letter.
void mc_ficha_physic::on_added_to_stage() {
    if (set_up_) return;
    set_up_ = true;
    set_y(-300);
    add_globo();
    line_letter = engine::make<mc_image>(0, 40, "line_letter", true);
    line_letter->set_visible(false);
    add_child(line_letter);
    add_labels(ball_face);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) on_touch_began();
    });

    activo = true;
    change_letter();

    rules().dress(*this);
    set_alpha(0);
    engine::runtime::current().tweens().to(shared_from_this(), 1.0f, {{"alpha", 1.0f}});
}

// Without a mechanic of its own the ball looks the name up at each call, so it follows a later
// change of `mechanics` in the bag.
const board_mechanic& mc_ficha_physic::rules() const {
    return mechanic ? *mechanic : board_mechanic::named(datos().get_text(manager_levels_keys::mechanics));
}

// Deals by one of two schemes. On a mechanic that deals the word, the ball takes the target letter
// at its own `id`. Otherwise a shared cycle of nine steps gives target letters at steps 0 to 2 and
// random ones at 3 to 8. Each call moves the cycle on, so call it only when the letter will be
// used.
std::string mc_ficha_physic::set_letter() {
    auto& d = datos();
    if (rules().deals_the_word()) {
        // Clearing the flag gives the letter taken back from a ring to the first ball that asks,
        // and to no other.
        if (d.get_bool(manager_levels_keys::anagram_removed)) {
            d.set(manager_levels_keys::anagram_removed, false);
            return d.get_text(mc_aro_keys::anagram_letter_removed);
        }
        return entry_at(manager_levels_keys::anagram_letters, id).as_text();
    }
    std::int64_t pos = d.get_int(manager_levels_keys::set_letters_board);
    if (pos < 0 || pos > 8) pos = 0;
    if (pos <= 2) {
        auto word = d.get_list(manager_levels_keys::anagram_letters);
        // `porcent_miss` is the place in the target word and carries over between cycles: a word
        // of five letters gives entries 0, 1, 2 in one cycle and 3, 4, 0 in the next.
        std::int64_t miss = d.get_int(manager_levels_keys::porcent_miss);
        const auto len = static_cast<std::int64_t>(word ? word->size() : 0);
        if (miss < 0 || miss >= len) miss = 0;
        std::string out = len > 0 ? (*word)[static_cast<std::size_t>(miss)].as_text() : "";
        ++miss;
        if (miss >= len) miss = 0;
        d.set(manager_levels_keys::porcent_miss, miss);
        d.set(manager_levels_keys::set_letters_board, pos + 1);
        return out;
    }
    // From a count of 0, two consonants bring it to 2 and the third draw makes it 3, which deals a
    // vowel and starts again at 0. The six random steps then run consonant, consonant, vowel,
    // twice.
    std::int64_t vowel_count = d.get_int(mc_ficha_physic_keys::porcent_letters) + 1;
    std::string out;
    if (vowel_count > 2) {
        vowel_count = 0;
        out = random_entry(manager_vars_keys::Alphabet_vowels).as_text();
    } else {
        out = random_entry(manager_vars_keys::Alphabet_consonants).as_text();
    }
    d.set(mc_ficha_physic_keys::porcent_letters, vowel_count);
    ++pos;
    if (pos > 8) pos = 0;
    d.set(manager_levels_keys::set_letters_board, pos);
    return out;
}

void mc_ficha_physic::change_letter() {
    letter = set_letter();
    value_and_colour();
    show_letter(ball_face);
    // M and W turn into each other upside down, so on boards that rotate the line shows which way
    // is up. The line is null once remove_ficha has run.
    if (line_letter) line_letter->set_visible(datos().get_bool(manager_levels_keys::rotate_mode) && wide(letter));
}

void mc_ficha_physic::deactive() {
    seleccionado = true;
    activo = false;
}

void mc_ficha_physic::on_touch_began() {
    if (!may_pick()) return;
    // Kept alive to the end: a handler may drop the ball from every list.
    auto self = std::static_pointer_cast<mc_ficha_physic>(shared_from_this());
    // The flags are set before any event goes out, so a handler that calls explotar or taps again
    // finds the ball taken. The tweens are killed first as well: a flight started by a handler
    // during send_pick must not be cancelled here.
    seleccionado = true;
    explota = true;
    activo = false;
    engine::runtime::current().tweens().kill_tweens_of(this);
    stop_drop_life();
    letter_pick::send_pick(as_picked(self), x(), y());
    set_touchable(false);
}

// The result refers to this ball's `letter` without copying it, so it must not outlive the ball;
// both callers hold `self` while they use it.
letter_pick::picked mc_ficha_physic::as_picked(const std::shared_ptr<mc_ficha_physic>& self) const {
    return {letter_pick::kind::single_ball, id, letter, uicolor, points, engine::value::of(self)};
}

void mc_ficha_physic::arrive() {
    flying_ = false;
    auto self = std::static_pointer_cast<mc_ficha_physic>(shared_from_this());
    letter_pick::send_arrival(as_picked(self), ring_, [this] { remove_ficha(); });
}

// After 10 seconds the ball shrinks for 0.2 more, and only then asks the board to destroy it,
// provided it is still active and the game is on. Both callbacks hold the ball weakly, so a
// waiting timer does not keep it alive. One timer id is kept, so start it once per ball.
void mc_ficha_physic::start_drop_life() {
    std::weak_ptr<mc_ficha_physic> weak = std::static_pointer_cast<mc_ficha_physic>(shared_from_this());
    auto& tw = engine::runtime::current().tweens();
    drop_life_ = tw.delayed_call(10.0f, [weak] {
        auto b = weak.lock();
        if (!b) return;
        b->drop_life_ = 0;
        engine::runtime::current().tweens().to(
            b, 0.2f, {{"scaleX", 0.2f}, {"scaleY", 0.2f}}, {.on_complete = [weak] {
                auto ball = weak.lock();
                if (!ball || !ball->activo || !datos().get_bool(manager_levels_keys::jugando)) return;
                ball->activo = false;
                EventCentral::getInstance().send(ProjectEvent::SELECT_FICHA, mc_world_ids::destroy,
                                                 {{mc_ficha_physic_fields::id_ficha, ball->id},
                                                  {mc_ficha_physic_fields::ficha, engine::value::of(ball)}});
            }});
    });
}

// The delayed call is stopped by its id, where 0 means that none is waiting.
void mc_ficha_physic::stop_drop_life() {
    if (drop_life_ == 0) return;
    if (engine::runtime::exists()) engine::runtime::current().tweens().kill(drop_life_);
    drop_life_ = 0;
}

void mc_ficha_physic::game_over() {
    auto& tw = engine::runtime::current().tweens();
    // Killed before the fade starts, or the fade would go too. A flight stopped here never reaches
    // arrive, hence the reset of `flying_`.
    tw.kill_tweens_of(this);
    stop_drop_life();
    flying_ = false;
    tw.to(shared_from_this(), 0.5f, {{"alpha", 0.0f}});
}

void mc_ficha_physic::explotar() {
    if (explota) return;
    // Set first, so that a second call, even from a handler of the event below, does nothing.
    explota = true;
    if (globo) remove_child(globo);
    if (line_letter) remove_child(line_letter);
    if (holder) remove_child(holder);
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::explotar_ficha,
             {{mc_ficha_physic_fields::fichaX, x()}, {mc_ficha_physic_fields::fichaY, y()}});
    if (rules().loud_pops()) {
        std::int64_t n = datos().get_int(mc_ficha_physic_keys::sound_explode_ficha, 1);
        if (n < 1 || n > 4) n = 1;
        bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                 {{manager_sound_fields::sound, engine::key("sfxLetterExplode", n)}});
        // The bag keeps the next variant for all balls: 1, 2, 3, 4, then 1 again.
        datos().set(mc_ficha_physic_keys::sound_explode_ficha, n >= 4 ? 1 : n + 1);
    }
}

void mc_ficha_physic::remove_ficha() {
    mc_ficha_ball::remove_ficha();
    line_letter.reset();
}

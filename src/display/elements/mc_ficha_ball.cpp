/*
 * Builds a letter ball's balloon and labels, gives its letter a value and colour, and flies it to
 * a ring. Derived balls choose the letter in change_letter, then call value_and_colour before
 * show_letter, which paints what the first stored. A flight starts in set_pos and ends in the
 * derived arrive; remove_ficha then drops the pictures, and later drawing calls skip the empty
 * pointers.
 */
#include "display/elements/mc_ficha_ball.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"

using level_state::datos;

// Each showing also draws a new letter, so calling this twice moves the letter sequence on twice.
void mc_ficha_ball::ficha_on() {
    if (holder) holder->set_visible(true);
    change_letter();
}

void mc_ficha_ball::ficha_off() {
    if (holder) holder->set_visible(false);
}

void mc_ficha_ball::add_globo() {
    globo = engine::make<mc_image>(0, 0, "globos", true);
    add_child(globo);
}

void mc_ficha_ball::add_labels(const face& f) {
    holder = engine::make<engine::node>();
    holder->set_touchable(false);
    add_child(holder);
    txt_letter = engine::make<mc_texto_myriad_90>(0, 0);
    txt_letter->set_txt_ficha();
    holder->add_child(txt_letter);
    txt_points = engine::make<mc_texto_myriad_25>(f.value_x, f.value_y);
    txt_points->set_txt_ficha_points();
    holder->add_child(txt_points);
}

engine::value mc_ficha_ball::random_entry(std::string_view key) {
    auto l = datos().get_list(key);
    if (!l || l->empty()) return engine::value("");
    auto i = static_cast<std::size_t>(
        std::floor(engine::runtime::current().random().next_double() * static_cast<double>(l->size())));
    // Guards the top end: a draw that rounds up to the list's size takes the last entry.
    if (i >= l->size()) i = l->size() - 1;
    return (*l)[i];
}

void mc_ficha_ball::value_and_colour() {
    // The two lists run in parallel: the letter's index in the first picks its value in the
    // second. A letter not found, or one without a value, keeps the points it had.
    if (auto alphabet = datos().get_list(manager_vars_keys::Alphabet_1)) {
        auto values = datos().get_list(manager_vars_keys::Alph_1_val);
        for (std::size_t i = 0; i < alphabet->size(); ++i) {
            if ((*alphabet)[i].as_text() != letter) continue;
            if (values && i < values->size()) points = static_cast<int>((*values)[i].as_int(points));
            break;
        }
    }
    // A ball that is gone still draws its colour, so that every ball keeps the same place in the
    // random sequence whatever became of it.
    uicolor = static_cast<std::uint32_t>(random_entry(manager_vars_keys::general_colors).as_int(0xFFFFFF)) & 0xFFFFFF;
}

void mc_ficha_ball::show_letter(const face& f) {
    if (txt_letter) {
        txt_letter->set_texto(letter);
        txt_letter->set_color(0xFFFFFF);
        txt_letter->set_scale(wide(letter) ? f.wide_letter_scale : f.letter_scale);
    }
    if (txt_points) txt_points->set_texto(points);
    if (globo && globo->Imagen) globo->Imagen->set_color(uicolor);
}

void mc_ficha_ball::set_pos(float x, int ring) {
    ring_ = ring;
    flying_ = true;
    // The callback holds the ball weakly, so it does not keep it alive, and arrive is skipped once
    // the ball is gone.
    std::weak_ptr<mc_ficha_ball> weak = std::static_pointer_cast<mc_ficha_ball>(shared_from_this());
    engine::runtime::current().tweens().to(shared_from_this(), 0.3f,
                                           {{"x", x}, {"y", static_cast<float>(datos().get_real("posY"))}},
                                           {.easing = engine::ease::sine_in, .on_complete = [weak] {
                                                if (auto b = weak.lock()) b->arrive();
                                            }});
}

void mc_ficha_ball::remove_ficha() {
    removed_ = true;
    remove_children();
    globo.reset();
    txt_letter.reset();
    txt_points.reset();
    holder.reset();
    set_visible(false);
}

// The count is compared before the pick adds to it: with num_letters 5 a pick passes at 4 and
// fails at 5.
bool mc_ficha_ball::may_pick() const {
    auto& d = datos();
    return !seleccionado && level_state::picks_open() &&
           d.get_int(manager_levels_keys::letters_added) < d.get_int(manager_levels_keys::num_letters);
}

/*
 * Runs an alphabet tile: it takes its letter by `id`, pops in, is picked once and flies to a ring.
 * init gives it its look, a tap sends the pick, set_pos starts the flight and its end calls
 * arrive, which sends the landing. The bag supplies the alphabet, the colours and the row's
 * height.
 */
#include "display/elements/mc_ficha_powerup.hpp"

#include <cmath>

#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"

namespace {

using level_state::datos;

double draw_random() {
    return engine::runtime::current().random().next_double();
}

}  // namespace

void mc_ficha_powerup::on_added_to_stage() {
    build();
}

// Called both from init and on joining the stage, so either may come first; the flag keeps the
// second call from adding the children again.
void mc_ficha_powerup::build() {
    if (built_) return;
    built_ = true;
    globo = engine::make<mc_image>(0.0f, 0.0f, "globos", true);
    add_child(globo);
    txt_letter = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_letter->set_txt_ficha();
    txt_letter->set_color(0xFFFFFF);
    add_child(txt_letter);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) on_touch_began();
    });
}

void mc_ficha_powerup::init() {
    build();
    auto& d = datos();
    // An `id` outside the alphabet, or a missing list, leaves `letter` as it was.
    if (auto alphabet = d.get_list(manager_vars_keys::Alphabet_1);
        alphabet && id >= 0 && static_cast<std::size_t>(id) < alphabet->size())
        letter = (*alphabet)[static_cast<std::size_t>(id)].as_text();
    txt_letter->set_texto(letter);
    if (auto colours = d.get_list(manager_vars_keys::general_colors); colours && !colours->empty()) {
        // With five colours a draw of 0.5 gives floor(2.5) = 2; the next line holds a draw of 1 to
        // the last entry.
        auto i = static_cast<std::size_t>(std::floor(draw_random() * static_cast<double>(colours->size())));
        if (i >= colours->size()) i = colours->size() - 1;
        uicolor = static_cast<std::uint32_t>((*colours)[i].as_int(0xFFFFFF)) & 0xFFFFFF;
    }
    if (globo && globo->Imagen) globo->Imagen->set_color(uicolor);
    set_scale(0);
    // A random wait of up to 0.2 seconds keeps the tiles from popping in all at once.
    const auto delay = static_cast<float>(draw_random() * 0.2);
    engine::runtime::current().tweens().to(shared_from_this(), 0.6f, {{"scale", tile_scale}},
                                           {.delay = delay, .easing = engine::ease::elastic_out});
}

void mc_ficha_powerup::on_touch_began() {
    if (seleccionado || !level_state::picks_open()) return;
    // Kept alive to the end: the board's list and holder go while the events below are handled.
    auto self = std::static_pointer_cast<mc_ficha_powerup>(shared_from_this());
    // Set before the events go out, so that a further tap on this tile sends nothing.
    seleccionado = true;
    letter_pick::send_pick(as_picked(self), x(), y());
}

// The 0 for points is never sent: letter_pick uses points for balls only.
letter_pick::picked mc_ficha_powerup::as_picked(const std::shared_ptr<mc_ficha_powerup>& self) const {
    return {letter_pick::kind::alphabet_tile, id, letter, uicolor, 0, engine::value::of(self)};
}

void mc_ficha_powerup::set_pos(float x, int ring) {
    // Stored now because arrive reads it when the flight ends. The row's `posY` is read once,
    // here, so a later change does not bend the flight.
    ring_ = ring;
    std::weak_ptr<mc_ficha_powerup> weak = std::static_pointer_cast<mc_ficha_powerup>(shared_from_this());
    engine::runtime::current().tweens().to(
        shared_from_this(), 0.2f,
        {{"x", x}, {"y", static_cast<float>(datos().get_real(manager_levels_keys::posY))}, {"scale", 0.7f}},
        {.easing = engine::ease::quad_out, .on_complete = [weak] {
             if (auto t = weak.lock()) t->arrive();
         }});
}

void mc_ficha_powerup::arrive() {
    auto self = std::static_pointer_cast<mc_ficha_powerup>(shared_from_this());
    // The tile is only hidden at its landing; it stays a child of whatever holds it.
    letter_pick::send_arrival(as_picked(self), ring_, [this] { set_visible(false); });
}

void mc_ficha_powerup::game_over() {
    engine::runtime::current().tweens().to(shared_from_this(), 0.5f, {{"alpha", 0.0f}});
}

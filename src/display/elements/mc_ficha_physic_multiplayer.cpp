#include "display/elements/mc_ficha_physic_multiplayer.hpp"

#include <cmath>

#include "display/efectos/mc_sel_ficha_ids.hpp"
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

// A uniformly random entry of a list of the bag ("" for an empty or missing list).
engine::value random_entry(std::string_view key) {
    auto l = datos().get_list(key);
    if (!l || l->empty()) return engine::value("");
    auto i = static_cast<std::size_t>(
        std::floor(engine::runtime::current().random().next_double() * static_cast<double>(l->size())));
    if (i >= l->size()) i = l->size() - 1;
    return (*l)[i];
}

// Positions 0 to 3 of the cycle of nine deal the target's letters, 4 to 8 random ones.
constexpr std::int64_t target_steps = 4, cycle_length = 9;
// Every third random letter is a vowel.
constexpr std::int64_t vowel_every = 3;
constexpr float wide_letter_scale = 0.8f;
constexpr float value_x = 30, value_y = -30;

}  // namespace

std::string mc_ficha_physic_multiplayer::next_letter(const std::string& current) {
    auto& d = datos();
    std::int64_t pos = d.get_int(manager_levels_keys::set_letters_board);
    if (pos < 0 || pos >= cycle_length) pos = 0;
    if (pos < target_steps) {
        auto word = d.get_list(manager_levels_keys::anagram_letters);
        const auto len = static_cast<std::int64_t>(word ? word->size() : 0);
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
    if (built_) return;
    built_ = true;
    set_y(start_y);
    globo = engine::make<mc_image>(0, 0, "globos", true);
    add_child(globo);
    holder = engine::make<engine::node>();
    holder->set_touchable(false);
    add_child(holder);
    txt_letter = engine::make<mc_texto_myriad_90>(0, 0);
    txt_letter->set_txt_ficha();
    holder->add_child(txt_letter);
    txt_points = engine::make<mc_texto_myriad_25>(value_x, value_y);
    txt_points->set_txt_ficha_points();
    holder->add_child(txt_points);
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) on_touch_began();
    });
    change_letter();
    set_alpha(0);
    engine::runtime::current().tweens().to(shared_from_this(), 1.0f, {{"alpha", 1.0f}});
}

void mc_ficha_physic_multiplayer::change_letter() {
    letter = next_letter(letter);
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
    if (txt_letter) {
        txt_letter->set_texto(letter);
        txt_letter->set_color(0xFFFFFF);
        txt_letter->set_scale(letter == "M" || letter == "W" ? wide_letter_scale : 1.0f);
    }
    if (txt_points) txt_points->set_texto(points);
    if (globo && globo->Imagen) globo->Imagen->set_color(uicolor);
}

void mc_ficha_physic_multiplayer::ficha_on() {
    if (holder) holder->set_visible(true);
    change_letter();
}

void mc_ficha_physic_multiplayer::ficha_off() {
    if (holder) holder->set_visible(false);
}

void mc_ficha_physic_multiplayer::on_touch_began() {
    auto& d = datos();
    if (seleccionado || !d.get_bool(manager_levels_keys::jugando) || d.get_bool(manager_levels_keys::verificando) ||
        d.get_bool(manager_levels_keys::pause))
        return;
    if (d.get_int(manager_levels_keys::letters_added) >= d.get_int(manager_levels_keys::num_letters)) return;
    // Kept alive to the end: a handler may drop the ball from every table.
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    d.set(manager_levels_keys::letters_added, d.get_int(manager_levels_keys::letters_added) + 1);
    seleccionado = true;
    engine::runtime::current().tweens().kill_tweens_of(this);
    const float px = x(), py = y();
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::add,
             {{mc_ficha_physic_fields::id_ficha, id},
              {mc_ficha_physic_fields::letter, letter},
              {mc_ficha_physic_fields::color, static_cast<std::int64_t>(uicolor)},
              {mc_ficha_physic_fields::posx, 0},
              {mc_ficha_physic_fields::ficha, engine::value::of(self)}});
    bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removePhysic,
             {{mc_ficha_physic_fields::id_ficha, id}, {mc_ficha_physic_fields::ficha, engine::value::of(self)}});
    d.set(manager_levels_keys::word_points, d.get_int(manager_levels_keys::word_points) + points);
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click_bola);
    bus.send(ProjectEvent::EXPLODE_FICHA, mc_sel_ficha_ids::explode,
             {{mc_ficha_physic_fields::posX, px}, {mc_ficha_physic_fields::posY, py}});
    set_touchable(false);
}

void mc_ficha_physic_multiplayer::set_pos(float x, int ring) {
    ring_ = ring;
    flying_ = true;
    std::weak_ptr<mc_ficha_physic_multiplayer> weak =
        std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    engine::runtime::current().tweens().to(
        shared_from_this(), 0.3f, {{"x", x}, {"y", static_cast<float>(datos().get_real(manager_levels_keys::posY))}},
        {.easing = engine::ease::sine_in, .on_complete = [weak] {
             if (auto b = weak.lock()) b->arrive();
         }});
}

void mc_ficha_physic_multiplayer::arrive() {
    flying_ = false;
    auto self = std::static_pointer_cast<mc_ficha_physic_multiplayer>(shared_from_this());
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, mc_aro_ids::set_aro_letter,
             {{mc_ficha_physic_fields::id_pos, ring_},
              {mc_ficha_physic_fields::letter, letter},
              {mc_ficha_physic_fields::color, static_cast<std::int64_t>(uicolor)},
              {mc_ficha_physic_fields::points, points},
              {mc_ficha_physic_fields::bonus, false}});
    bus.send(ProjectEvent::SELECT_FICHA, mc_world_ids::removeGraphics,
             {{mc_ficha_physic_fields::id_ficha, id}, {mc_ficha_physic_fields::ficha, engine::value::of(self)}});
    remove_ficha();
    count_arrived_letter();
    bus.send(ProjectEvent::SELECT_FICHA, mc_submit_word_multiplayer_ids::verificar_word);
}

void mc_ficha_physic_multiplayer::game_over() {
    auto& tw = engine::runtime::current().tweens();
    // A flight cancelled here never lands: its letter is not placed.
    tw.kill_tweens_of(this);
    flying_ = false;
    tw.to(shared_from_this(), 0.5f, {{"alpha", 0.0f}});
}

void mc_ficha_physic_multiplayer::remove_ficha() {
    removed_ = true;
    remove_children();
    globo.reset();
    txt_letter.reset();
    txt_points.reset();
    holder.reset();
    set_visible(false);
}

/*
 * Drives one ring of the answer row, which is empty, shows a faint hint, or holds a given or a
 * placed letter. A SELECT_FICHA event fills it through set_aro_letter, and a touch empties it
 * through take_back, which announces the removal on the same channel. The flags `activa`,
 * `init_leter`, `show_hint` and `sound_aro` tell these states apart, and init clears them all. The
 * board name and `id_pos` pick out the events meant for this ring, while the shared level data
 * decides whether a letter may come or go.
 */
#include "display/elements/mc_aro.hpp"

#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

}  // namespace

mc_aro::mc_aro(std::string board) : board_(std::move(board)) {
    globo = engine::make<mc_image>(0.0f, 0.0f, "globos", true);
    txt_letter = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_letter->set_txt_ficha();
    txt_points = engine::make<mc_texto_myriad_25>(30.0f, -30.0f);
    txt_points->set_txt_ficha_points();
    aro = engine::make<mc_image>(0.0f, 0.0f, "aro_resp2", true);
    icon_delete = engine::make<mc_image>(60.0f, 60.0f, "icon_delete", true);
    for (const engine::node_ptr& child :
         {engine::node_ptr(globo), engine::node_ptr(txt_letter), engine::node_ptr(txt_points), engine::node_ptr(aro),
          engine::node_ptr(icon_delete)})
        add_child(child);
    globo->set_visible(false);
    txt_letter->set_visible(false);
    txt_points->set_visible(false);
    icon_delete->set_visible(false);
    txt_letter->set_texto("");
    txt_points->set_texto("");
}

void mc_aro::on_added_to_stage() {
    events::listen(ProjectEvent::SELECT_FICHA, this, [](mc_aro& me, const ProjectEvent& e) {
        if (e.id_text() != mc_aro_ids::set_aro_letter) return;
        // A missing position reads as -1, which matches no ring whose `id_pos` is 0 or more. The
        // mask keeps the 24 colour bits, so 0xFF336699 becomes 0x336699.
        me.set_aro_letter(static_cast<int>(e.param(mc_ficha_physic_fields::id_pos).as_int(-1)),
                          e.param(mc_ficha_physic_fields::letter).as_text(),
                          static_cast<std::uint32_t>(e.param(mc_ficha_physic_fields::color).as_int() & 0xFFFFFF),
                          static_cast<int>(e.param(mc_ficha_physic_fields::points).as_int(0)));
    });
    add_touch_listener([this](engine::touch_event& e) {
        if (e.t.phase == engine::touch_phase::began) take_back();
    });
}

float mc_aro::ring_scale() const {
    // Read at each pop, so a changed `aro_scale` takes effect the next time the ring grows;
    // without one the ring grows to full size.
    return static_cast<float>(datos().get_real(manager_levels_keys::aro_scale, 1.0));
}

void mc_aro::pop(float seconds, engine::ease easing) {
    set_scale(0);
    engine::runtime::current().tweens().to(shared_from_this(), seconds, {{"scale", ring_scale()}}, {.easing = easing});
}

void mc_aro::init() {
    // The flags alone mark the ring as empty: `letter`, `points` and the texts keep their old
    // contents and are merely hidden.
    activa = init_leter = show_hint = sound_aro = false;
    globo->set_visible(false);
    txt_letter->set_visible(false);
    txt_points->set_visible(false);
    icon_delete->set_visible(false);
    pop(0.5f, engine::ease::back_out);
}

void mc_aro::show_letter(const std::string& l) {
    txt_letter->set_texto(l);
    // The wide letters would touch the outline at the full size.
    txt_letter->set_scale(l == "M" || l == "W" ? 0.8f : 1.0f);
    txt_letter->set_visible(true);
    globo->set_visible(true);
}

void mc_aro::set_ini_letter(int k) {
    // `activa` is left alone, so on a ring fresh from init a given letter cannot be taken back by
    // touch.
    init_leter = true;
    auto& d = datos();
    show_letter(d.get(engine::key(manager_levels_keys::missing_letter_, k)).as_text());
    txt_letter->set_alpha(1);
    globo->set_alpha(1);
    std::uint32_t colour = 0xFFFFFF;
    // With no colours to draw from, the ball stays white.
    if (auto colours = d.get_list(manager_vars_keys::general_colors); colours && !colours->empty()) {
        const int pick = engine::runtime::current().random().next_int(static_cast<int>(colours->size()));
        colour = static_cast<std::uint32_t>((*colours)[static_cast<std::size_t>(pick)].as_int() & 0xFFFFFF);
    }
    globo->Imagen->set_color(colour);
    // The colour is stored under `id_pos`, not under `k`. With `id_pos` 3 and one entry in the
    // list, the list grows to four: entries 1 and 2 stay absent and entry 3 gets the colour.
    auto row_colours = d.get_list(manager_levels_keys::colors_letters);
    if (!row_colours) {
        // Stored first and then fetched again, so that the write below goes to the list in the
        // bag.
        d.set(manager_levels_keys::colors_letters, engine::value::make_list());
        row_colours = d.get_list(manager_levels_keys::colors_letters);
    }
    // Positions not yet coloured stay absent, so that only real colours take part in the check.
    if (row_colours->size() <= static_cast<std::size_t>(id_pos))
        row_colours->resize(static_cast<std::size_t>(id_pos) + 1);
    (*row_colours)[static_cast<std::size_t>(id_pos)] = static_cast<int>(colour);
    txt_points->set_visible(false);
    icon_delete->set_visible(false);
    pop(0.8f, engine::ease::elastic_out);
}

void mc_aro::hint_on(int k) {
    // A given letter already shows the answer and must not fade to a hint.
    if (init_leter) return;
    show_hint = true;
    show_letter(datos().get(engine::key(manager_levels_keys::missing_letter_, k)).as_text());
    globo->Imagen->set_color(0xFFFFFF);
    globo->set_alpha(0.3f);
    txt_letter->set_alpha(0.3f);
}

void mc_aro::hint_off() {
    // Hints, given letters and placed letters share one ball and one text, so clearing them is
    // right only while nothing but a hint is shown.
    if (!show_hint || init_leter || activa) return;
    show_hint = false;
    globo->set_visible(false);
    txt_letter->set_visible(false);
    txt_letter->set_texto("");
    globo->set_alpha(1);
    txt_letter->set_alpha(1);
}

void mc_aro::set_aro_letter(int pos, const std::string& l, std::uint32_t colour, int value) {
    auto& d = datos();
    // Rings share this channel, so a ring drops letters meant for another board or position.
    if (d.get_text(manager_levels_keys::board_type_game) != board_ || pos != id_pos) return;
    // `sound_aro` stays set until init, so a second event for a filled ring neither replaces the
    // letter nor plays the sound again.
    if (!d.get_bool(manager_levels_keys::jugando) || sound_aro) return;
    activa = sound_aro = true;
    // The placed letter takes over the hint's ball and text, and the full alpha below undoes the
    // hint's fading.
    show_hint = false;
    letter = l;
    points = value;
    show_letter(l);
    txt_points->set_texto(value);
    globo->Imagen->set_color(colour);
    globo->set_alpha(1);
    txt_letter->set_alpha(1);
    txt_points->set_visible(true);
    icon_delete->set_visible(true);
    pop(0.8f, engine::ease::elastic_out);
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, "sfxGoop"}});
}

void mc_aro::take_back() {
    auto& d = datos();
    // Without play running the screen cannot make the ball that takes the letter back.
    if (!activa || d.get_bool(manager_levels_keys::verificando) || !d.get_bool(manager_levels_keys::jugando) ||
        d.get_bool(manager_levels_keys::pause))
        return;
    // Copied now because `points` could change while the remove event is being handled.
    const int value = points;
    if (board_mechanic::named(d.get_text(manager_levels_keys::mechanics)).deals_the_word()) {
        // Written before "remove": the ball made inside that handler carries the letter.
        d.set(mc_aro_keys::anagram_letter_removed, letter);
        d.set(manager_levels_keys::anagram_removed, true);
    }
    // Emptied before the events go out, so a handler finds the ring free and a repeated touch
    // stops at the `activa` check.
    init();
    auto& bus = EventCentral::getInstance();
    bus.send(ProjectEvent::SELECT_FICHA, zamp_game_single_ids::remove, {{mc_ficha_physic_fields::id_pos, id_pos}});
    bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::remove_ficha);
    // The total is read after the handlers have run, so their changes to it are kept; a total of
    // 12 and a letter worth 3 leave 9.
    d.set(manager_levels_keys::word_points, d.get_int(manager_levels_keys::word_points) - value);
}

/*
 * Holds a fixed row of eight rings and fills it from the bag. `set_aros_resp` places the rings and
 * then calls `reset`, which can also be called alone to clear them and show the current word's
 * letters.
 */
#include "display/huds/hud_aros.hpp"

#include "events/GlobalObjects.hpp"
#include "managers/manager_levels_ids.hpp"

hud_aros::hud_aros(std::string board) : board_(std::move(board)) {
    std::shared_ptr<mc_aro>* fields[8] = {&aro_resp_1, &aro_resp_2, &aro_resp_3, &aro_resp_4,
                                          &aro_resp_5, &aro_resp_6, &aro_resp_7, &aro_resp_8};
    // The numbered fields and `aros_` share the same rings, so field k must stay paired with index
    // k - 1.
    for (std::size_t i = 0; i < aros_.size(); ++i) {
        aros_[i] = engine::make<mc_aro>(board_);
        *fields[i] = aros_[i];
        add_child(aros_[i]);
    }
}

void hud_aros::set_aros_resp() {
    auto& d = GlobalObjects::datos;
    for (int k = 1; k <= 8; ++k) {
        auto& r = aros_[static_cast<std::size_t>(k - 1)];
        r->set_position(static_cast<float>(d.get_real(engine::key(manager_levels_keys::posX_, k - 1))),
                        static_cast<float>(d.get_real(manager_levels_keys::posY)));
        r->id_pos = k - 1;
    }
    reset();
}

void hud_aros::reset() {
    auto& d = GlobalObjects::datos;
    for (auto& r : aros_) r->init();
    for (auto& r : aros_) r->set_visible(false);
    const auto shown = d.get_int(manager_levels_keys::total_aros);
    // The bag's count may exceed the row, so it is cut off at eight; zero leaves all rings hidden.
    for (std::int64_t k = 1; k <= shown && k <= 8; ++k) aros_[static_cast<std::size_t>(k - 1)]->set_visible(true);
    if (d.get_bool(manager_levels_keys::game_end)) return;
    const auto letters = d.get_list(manager_levels_keys::word_letters);
    if (!letters) return;
    for (std::size_t i = 0; i < 8 && i < letters->size(); ++i) {
        const auto& entry = (*letters)[i];
        // A gap in the letters leaves its ring as `init` left it, and later letters keep their own
        // positions.
        if (entry.is_absent() || entry.as_text().empty()) continue;
        aros_[i]->set_ini_letter(static_cast<int>(i) + 1);
    }
}

void hud_aros::set_hints() {
    for (int k = 1; k <= 8; ++k) aros_[static_cast<std::size_t>(k - 1)]->hint_on(k);
}

void hud_aros::set_hints_off() {
    for (auto& r : aros_) r->hint_off();
}

// The level screen's side of the three power-ups: hint, slow motion and the alphabet board.
#include <algorithm>

#include "Main_ids.hpp"
#include "display/elements/mechanics/board_mechanic.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/timeline.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "managers/level_state.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_game_single.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace {

using level_state::datos;

constexpr int alphabet_tiles = 26;
constexpr int tiles_per_row = 5;

}  // namespace

void zamp_game_single::powerup_set_hint() {
    if (level_over() || !World) return;
    count_powerup_use();
    HUD->Aros_resp->set_hints();
    timeline::sound("sfxHint");
}

void zamp_game_single::powerup_reset_time() {
    if (level_over() || !World) return;
    count_powerup_use();
    World->set_slow();
    timeline::sound("sfxTimeStop");
}

void zamp_game_single::powerup_add_board() {
    if (level_over() || !World) return;
    count_powerup_use();
    auto& d = datos();
    if (World->rules().deals_the_word()) {
        // A row awaiting its verdict keeps its word: the new deal follows the next word's set-up.
        // A picked letter still on its way lands first (it would land in the new row and count
        // there); the deal follows its landing.
        if (d.get_bool(manager_levels_keys::verificando))
            board_after_next_word_ = true;
        else if (letter_in_flight())
            board_after_landing_ = true;
        else
            new_board_on_anagram();
    } else {
        d.set(zamp_game_single_keys::power_board_active, true);
        launch->restart_ids();
        fresh_holder();
        World->remove_world();
        lay_out_tiles();
    }
    timeline::sound("sfxShuffleLetters");
}

bool zamp_game_single::letter_in_flight() const {
    if (!launch) return false;
    return std::any_of(launch->ficha.begin(), launch->ficha.end(), [](const auto& b) { return b && b->in_flight(); });
}

void zamp_game_single::board_after_landing() {
    if (!board_after_landing_ || letter_in_flight() || level_over()) return;
    board_after_landing_ = false;
    // The landing filled the row: the word is judged first, as for a use during a check.
    if (datos().get_bool(manager_levels_keys::verificando)) {
        board_after_next_word_ = true;
        return;
    }
    new_board_on_anagram();
    // As after a use at any other moment: the board button stays grey until the next word.
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::desactive_powerup_2);
}

void zamp_game_single::new_board_on_anagram() {
    fresh_holder();
    World->remove_world();
    next_word();
}

void zamp_game_single::lay_out_tiles() {
    const int x0 = static_cast<int>(static_cast<double>(datos().get_int(Main_keys::screenWidth)) / 2 - 220);
    tiles.assign(alphabet_tiles, nullptr);
    for (int i = 0; i < alphabet_tiles; ++i) {
        auto t = engine::make<mc_ficha_powerup>();
        Holder->add_child(t);
        const int row = i / tiles_per_row, column = i % tiles_per_row;
        t->set_position(static_cast<float>(x0 + tile_step * column), static_cast<float>(tiles_top + tile_step * row));
        t->id = i;
        // The tile takes the id's place in the list: the ball there is no longer an entry.
        const auto at = static_cast<std::size_t>(i);
        tiles[at] = t;
        if (at < launch->ficha.size()) launch->ficha[at].reset();
        t->init();
    }
    launch->id_ficha = alphabet_tiles;
}

void zamp_game_single::powerup_remove_board() {
    if (level_over() || !World) return;
    datos().set(zamp_game_single_keys::power_board_active, false);
    launch->restart_ids();
    fresh_holder();
    launch->lanzar_fichas();
    bus().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
}

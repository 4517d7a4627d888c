#pragma once
// The stored power-up uses (`powerup_1` to `powerup_3`, shared by the single-player and the
// challenge bars): spent by the bars' buttons, refilled by a purchase or a prize. Kinds: 1
// slow-down, 2 alphabet board, 3 hint.
#include <cstdint>
#include <memory>
#include <string_view>

#include "display/huds/hud_bots_powerups.hpp"

namespace powerup_uses {

// Spends one use of kind n (1 to 3): asks the board for the effect, greys the buttons the effect
// hands back and counts the use as `use_event` with the kind after it. With none left it asks for
// the refill panel instead. True when a use was spent.
bool spend(int n, std::string_view use_event);

// Adds `count` uses of `kind`; false, and nothing added, for a kind outside 1 to 3.
bool add(std::int64_t kind, std::int64_t count);

// Each button shows its count, and the counts are saved.
void show_counts(const std::shared_ptr<hud_bots_powerups>& time, const std::shared_ptr<hud_bots_powerups>& board,
                 const std::shared_ptr<hud_bots_powerups>& hint);

// The buttons come up from `stowed_y` to `play_y` one after another: slow-down, board, hint.
void slide_in(const std::shared_ptr<hud_bots_powerups>& time, const std::shared_ptr<hud_bots_powerups>& board,
              const std::shared_ptr<hud_bots_powerups>& hint, float stowed_y, float play_y);

}  // namespace powerup_uses

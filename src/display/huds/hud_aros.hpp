#pragma once
// The row of answer rings of one game board: eight rings built at once, laid out per word from
// the data bag, of which the first `total_aros` show.
#include <array>
#include <memory>
#include <string>

#include "display/elements/mc_aro.hpp"
#include "screens/zamp_game_single_ids.hpp"

class hud_aros : public engine::node {
public:
    // board: the `board_type_game` whose flying letters this row takes.
    explicit hud_aros(std::string board = zamp_game_single_ids::SINGLE);

    // Places ring k at (`posX_<k-1>`, `posY`) as position k - 1, then `reset`.
    void set_aros_resp();
    // Empties every ring, shows the first `total_aros` and, unless the level is over, the given letters.
    void reset();
    void set_hints();
    void set_hints_off();

    // Ring k of the row is `aro(k)`, k from 1 to 8.
    const std::shared_ptr<mc_aro>& aro(int k) const { return aros_[static_cast<std::size_t>(k - 1)]; }

    std::shared_ptr<mc_aro> aro_resp_1, aro_resp_2, aro_resp_3, aro_resp_4, aro_resp_5, aro_resp_6, aro_resp_7,
        aro_resp_8;

private:
    std::string board_;
    std::array<std::shared_ptr<mc_aro>, 8> aros_;
};

#pragma once
// The feedback layer of a game board: counts the streak and the multiplier on each verdict,
// scores accepted words, and shows the streak banner with its burst, the message box of a
// rejected word and the multiplier badge.
#include <cstdint>
#include <limits>
#include <memory>

#include "display/efectos/mc_effect_won.hpp"
#include "display/elements/mc_boxalert.hpp"
#include "display/elements/mc_inrow.hpp"
#include "display/elements/mc_multiplier.hpp"

class hud_alert : public engine::node {
public:
    hud_alert() = default;

    // The challenge board keeps its word points from word to word, so a long streak multiplies
    // them past any integer. They stop at this ceiling, which leaves room for the letters added
    // to the next word, and the score at the largest integer, instead of wrapping round.
    static constexpr std::int64_t word_points_most = std::numeric_limits<std::int64_t>::max() / 2;

    // An accepted word: streak, multiplied points into `level_score`, multiplier, banner, sound.
    void good();
    // A rejected word: streak and multiplier back to 1, the reason in the message box.
    void bad();
    // The badge shows the current `multiplier` and pops in.
    void show_multiplier();
    // Hides the message box and the streak banner.
    void set_hide();

    std::shared_ptr<mc_inrow> inrow;
    std::shared_ptr<mc_effect_won> stars;
    std::shared_ptr<mc_multiplier> multipler;
    std::shared_ptr<mc_boxalert> box_alert;

protected:
    void on_added_to_stage() override;
};

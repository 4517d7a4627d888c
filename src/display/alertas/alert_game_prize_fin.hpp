#pragma once
// The daily prize's result panel: what the game won (or "come back tomorrow" at a closed gate),
// with the shower for a win. It closes itself after 5 s, a tween that a pause holds, or at once
// on a touch that ends on the panel, and leads back to the map ("open_levels").
#include <memory>

#include "display/elements/mc_icon_prizes.hpp"
#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "engine/tween/tween_engine.hpp"

class alert_game_prize_fin : public engine::node {
public:
    static constexpr float close_seconds = 5.0f;
    alert_game_prize_fin() = default;

    void init();
    void close();

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_image> band;  // under the prize figure; hidden while the gate is closed
    std::shared_ptr<mc_image> txt_congrats_prize;
    std::shared_ptr<mc_image> txt_tomorrow;
    std::shared_ptr<mc_icon_prizes> icon;
    std::shared_ptr<mc_texto_myriad_90> txt_number;

protected:
    void on_added_to_stage() override;

private:
    void fanfare();
    engine::tween_engine::id timer_ = 0;
};

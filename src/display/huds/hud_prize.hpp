#pragma once
// The heads-up display of the daily prize: the top banner with the day's reward, the footer with
// the five BONUS letters and the coins won. It keeps the tally: every prize a cell hands over
// ("set_letter_prize_bonus") is credited here, and the fifth letter or the credit that finds more
// than seven cells touched ends the game (`prize_played`): the save, the pay-out, the result
// panel and the power-up grant of days 2, 4 and 6.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "display/efectos/mc_effect_coins.hpp"
#include "display/elements/mc_item_prize_bonus.hpp"
#include "display/elements/mc_item_prize_coins.hpp"
#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"

class ProjectEvent;

class hud_prize : public engine::node {
public:
    hud_prize() = default;

    void init();
    void set_letter_prize_bonus(const std::string& letter);
    // Runs once per deal, whatever reaches the tally afterwards.
    void prize_played();
    // Called at the end, after the bag says so and before the save: the screen stops the card.
    std::function<void()> on_end;
    bool ended() const { return ended_; }

    // The day bonus of a BONUS win on day 1 to 7: coins added, icon, figure on the result panel.
    struct day_bonus {
        int coins;
        int icon;
        const char* figure;
    };
    static const day_bonus& bonus_of_day(std::int64_t day);

    std::shared_ptr<mc_image> banner_bg;
    std::shared_ptr<mc_image> banner_txt;
    std::array<std::shared_ptr<mc_image>, 7> txt_win{};
    std::shared_ptr<mc_rectangle> footer;
    std::array<std::shared_ptr<mc_item_prize_bonus>, 5> letters{};
    std::shared_ptr<mc_item_prize_coins> coins;
    std::shared_ptr<mc_effect_coins> effect_coins;

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void pop(const std::shared_ptr<engine::node>& slot);

    bool ended_ = false;
};

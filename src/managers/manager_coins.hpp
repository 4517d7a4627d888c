#pragma once
// The coin manager: the one keeper of `coins`. Every credit comes as "gana_coins", every spending
// is one of seven fixed-price buys, and every change is saved and redrawn at once.
#include <cstdint>
#include <string>

#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class manager_coins : public engine::node {
public:
    static constexpr std::int64_t price_powerup = 300;
    static constexpr int powerups_per_pack = 5;

    // The balance as a whole number of at least 0, whatever the bag holds.
    static std::int64_t balance();

protected:
    void on_added_to_stage() override;

private:
    void on_change_screen(const ProjectEvent& e);
    void gana_coins(const engine::value& gana);
    void buy_powerup(int kind);
    void unlock(const std::string& flag, std::int64_t price, const char* follow_up, const char* analytics);
    // Takes the price off, saves and redraws; false (and nothing changed) when the balance is short.
    bool charge(std::int64_t price);
    void save_coins();
};

#pragma once
// One letter ball of the challenge board: a tinted balloon with its letter and the letter's value.
// It draws its letters from the seeding cycle that all the board's balls share through the data
// bag, takes the tap that picks it, flies to its answer ring and hands its letter over. It talks
// back only through the bus and the data bag; every event it sends about itself carries the ball
// (`ficha`), so that a listener can tell it from a later ball of the same id.
#include <cstdint>
#include <memory>
#include <string>

#include "display/elements/letter_pick.hpp"
#include "display/elements/mc_ficha_ball.hpp"

class mc_ficha_physic_multiplayer : public mc_ficha_ball {
public:
    mc_ficha_physic_multiplayer() = default;

    void change_letter() override;
    void game_over();
    // The same as a finger coming down on the ball.
    void pick() { on_touch_began(); }

    // The next letter of the shared seeding cycle: four steps of the target's letters in order,
    // then five random ones of which every third, counted across words and turns, is a vowel.
    // Leaves the letter as it was (`current`) when the target has no letters.
    static std::string next_letter(const std::string& current);

    // The ball starts above the screen until the first physics frame places it.
    static constexpr float start_y = -300;

protected:
    void on_added_to_stage() override;
    void arrive() override;

private:
    void on_touch_began();
    // What the pick and the arrival say about it.
    letter_pick::picked as_picked(const std::shared_ptr<mc_ficha_physic_multiplayer>& self) const;

    bool built_ = false;
};

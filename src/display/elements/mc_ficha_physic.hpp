#pragma once
// One letter ball of the single-player board: a tinted ball picture with its letter and the
// letter's value. It draws its own letters (the letter generator below), takes the player's tap,
// flies to its answer ring and hands its letter over. It talks back only through the bus and the
// data bag.
#include <cstdint>
#include <memory>
#include <string>

#include "display/elements/letter_pick.hpp"
#include "display/elements/mc_ficha_ball.hpp"
#include "display/mc_image.hpp"
#include "engine/tween/tween_engine.hpp"

class board_mechanic;

class mc_ficha_physic : public mc_ficha_ball {
public:
    // Draws `bubbSpeed` and reads the design size: the board makes the ball, then gives it its id.
    mc_ficha_physic();
    ~mc_ficha_physic() override;

    bool activo = false;
    bool explota = false;
    double fireSpeedx = 6;
    double bubbSpeed = 0;
    int pos_shoot = 0;
    // The mechanic of the board that made the ball; without one (a ball made outside a board) the
    // bag's `mechanics` names it when the ball comes on stage.
    const board_mechanic* mechanic = nullptr;

    std::shared_ptr<mc_image> line_letter;

    void deactive();
    void change_letter() override;
    void game_over();
    void explotar();
    void remove_ficha() override;

    // Test hook: the same as a finger coming down on the ball.
    void pick() { on_touch_began(); }

    // DROP: the ball fades away unless it is picked in time.
    void start_drop_life();
    // The design size read at construction.
    int screen_width() const { return screenWidth; }
    int screen_height() const { return screenHeight; }

protected:
    void on_added_to_stage() override;
    void arrive() override;

private:
    std::string set_letter();
    void on_touch_began();
    // What the pick and the arrival say about it.
    letter_pick::picked as_picked(const std::shared_ptr<mc_ficha_physic>& self) const;
    const board_mechanic& rules() const;
    void stop_drop_life();

    int screenWidth = 0, screenHeight = 0;
    bool set_up_ = false;
    engine::tween_engine::id drop_life_ = 0;
};

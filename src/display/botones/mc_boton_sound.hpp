#pragma once
// The sound on/off switch: two buttons in one place, the one shown following `sonido`.
#include <memory>

#include "display/botones/mc_boton.hpp"

class mc_boton_sound : public engine::node {
public:
    mc_boton_sound(int x, int y);

    // Shows the button that matches `sonido`.
    void init_sound();
    // Flips `sonido`, shows the other button, starts or stops the music, logs it and saves it.
    void set_sound();

    std::shared_ptr<mc_boton> boton_off() const { return off_; }
    std::shared_ptr<mc_boton> boton_on() const { return on_; }

protected:
    void on_added_to_stage() override;

private:
    std::shared_ptr<mc_boton> off_, on_;
};

#pragma once
// The settings panel: slides up over the home screen with the sound switch, the tutorial and the
// store rating link, and slides down again on its close button.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/botones/mc_boton_sound.hpp"
#include "screens/zamp_module.hpp"

class zamp_settings : public zamp_module {
public:
    zamp_settings() : zamp_module("zamp_settings") {}

    // Slides in from below; the close button pops in once the slide has ended.
    void init() override;
    // Slides down and then hides; harmless when it is hidden already.
    void close_settings();

    std::shared_ptr<mc_boton_sound> sound_switch;
    std::shared_ptr<mc_boton> bot_help, bot_rate, bot_close;

protected:
    void on_added_to_stage() override;
};

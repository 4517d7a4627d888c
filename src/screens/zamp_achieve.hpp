#pragma once
// The achievements screen: slides up over the screen that opened it with the list of
// achievements 1 to 19 and the earned count, and slides down again when closed.
#include <memory>

#include "display/botones/mc_boton.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "menus/menu_achievements.hpp"
#include "screens/zamp_module.hpp"

class zamp_achieve : public zamp_module {
public:
    static constexpr float slide_seconds = 0.6f;

    zamp_achieve() : zamp_module("zamp_achieve") {}
    void init() override;
    // Slides down and hides; on a hidden screen it slides again, unseen.
    void close_achieve();

    std::shared_ptr<menu_achievements> menu;
    std::shared_ptr<mc_texto_myriad_30> txt_total;
    std::shared_ptr<mc_boton> bot_close;

protected:
    void on_added_to_stage() override;

private:
    float screen_w_ = 0, screen_h_ = 0;
};

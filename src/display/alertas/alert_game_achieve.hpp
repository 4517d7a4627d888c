#pragma once
// The new-achievement pop-up of the alert layer: a trophy and the title of the newest achievement.
// It grows in by itself (the layer shows it where it stands, without a slide), has no button, and
// leads on to the level result panel 2 s after it opened, whatever happens meanwhile.
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "engine/display/node.hpp"

class alert_game_achieve : public engine::node {
public:
    alert_game_achieve();
    void init();

    std::shared_ptr<mc_image> icon;
    std::shared_ptr<mc_texto_myriad_40> txt_name;

protected:
    void on_added_to_stage() override;
};

#pragma once
// The message box: a bar across the top of the screen with one centred line of text.
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"

class mc_boxalert : public engine::node {
public:
    mc_boxalert(float x, float y);

    std::shared_ptr<mc_image> box_alert;
    std::shared_ptr<mc_texto_myriad_40> txt_level;
};

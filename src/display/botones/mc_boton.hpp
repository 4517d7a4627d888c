#pragma once
// A picture button: when a touch that began on it ends with the finger lifted on it (or within the
// tap slop of it) and without dragging a list that holds it, it sends "click" for the button sound
// and then its link id on "ProjectEvent.CHANGE_SCREEN".
#include <memory>
#include <string>

#include "display/mc_image.hpp"

class mc_boton : public engine::node {
public:
    mc_boton(float x, float y, const std::string& texture, std::string link);

    std::shared_ptr<mc_image> Imagen;
    const std::string Link;
};

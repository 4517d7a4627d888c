#pragma once
// A picture of one packaged texture by name, placed by its centre or by its top-left corner.
#include <memory>
#include <string>

#include "engine/display/image.hpp"
#include "engine/display/node.hpp"

class mc_image : public engine::node {
public:
    // The name "globos" takes the one shared ball texture of the data bag (`texture_globos`).
    mc_image(float x, float y, const std::string& name, bool centred);

    void smooth_on();

    std::shared_ptr<engine::image> Imagen;
};

// The texture a picture of that name shows (null, with a line on stderr, when there is none).
std::shared_ptr<const engine::texture> mc_image_texture(const std::string& name);

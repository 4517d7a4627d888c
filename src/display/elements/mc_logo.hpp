#pragma once
// The game's logo over a slowly turning ring; the ring turns only while started and shown.
#include <memory>

#include "display/mc_image.hpp"

class mc_logo : public engine::node {
public:
    mc_logo(float x, float y);

    void init() { activo = true; }
    void stopp() { activo = false; }

    bool activo = false;
    std::shared_ptr<mc_image> aro;
    std::shared_ptr<mc_image> logo;

protected:
    void on_added_to_stage() override;
};

#pragma once
// The busy spinner: a picture that spins in legs of 8 s for as long as the spinner is busy.
#include <memory>

#include "display/mc_image.hpp"

class mc_loader : public engine::node {
public:
    mc_loader() = default;

    void init();
    void anim_loader();
    void loader_stop();

    bool busy() const { return cargando; }
    std::shared_ptr<mc_image> picture() const { return loading; }

protected:
    void on_added_to_stage() override;

private:
    std::shared_ptr<mc_image> loading;
    bool cargando = false;
};

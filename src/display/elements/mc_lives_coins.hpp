#pragma once
// The coin bar: the coin icon at the stage's right edge and the balance just left of it.
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"

class mc_lives_coins : public engine::node {
public:
    mc_lives_coins() = default;

    std::shared_ptr<mc_texto_myriad_50> txt_coins;

protected:
    void on_added_to_stage() override;

private:
    std::shared_ptr<mc_image> icon_coins;
};

#pragma once
// One row of the achievements list: a trophy when earned, the title and the description. A
// trophy earned during this run pops and then pulses while the achievements screen is open.
#include <memory>

#include "display/mc_image.hpp"
#include "display/textos/mc_texto_myriad_30.hpp"
#include "display/textos/mc_texto_myriad_40.hpp"
#include "engine/display/node.hpp"

class mc_item_achieve : public engine::node {
public:
    mc_item_achieve(float x, float y);
    // Fills the row from achievement n; raises `total_achievements` when it is earned.
    void init(int n);

    // The row has been filled once.
    bool init_boton = false;
    // The trophy needs no pop: it was earned before the first filling, or it has popped already.
    bool show_new_achieve = false;

    std::shared_ptr<mc_image> bg;
    std::shared_ptr<mc_image> trophy;
    std::shared_ptr<mc_texto_myriad_40> txt_name;
    std::shared_ptr<mc_texto_myriad_30> txt_info;

protected:
    void on_added_to_stage() override;

private:
    // The title and the description on the card's face, apart.
    void lay_out_texts();
    void pulse();
};

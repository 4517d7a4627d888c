#pragma once
// The same-colour banner and its points badge, shown while the answer row is hidden; at its
// end the row is asked back with "show_aros".
#include <memory>

#include "display/mc_image.hpp"

class mc_hidden : public engine::node {
public:
    mc_hidden();

    void set_samecolor();

    std::shared_ptr<mc_image> txt_hiden_1_a;
    std::shared_ptr<mc_image> txt_hiden_1_b;
};

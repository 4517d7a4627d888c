#pragma once
// The pick burst: one layer per game screen, above its board, with 15 particles made once and
// restarted at every pick ("explode" on the EXPLODE_FICHA channel), wherever it came from.
#include <memory>
#include <vector>

#include "display/efectos/mc_particula.hpp"
#include "engine/display/node.hpp"
#include "events/ProjectEvent.hpp"

class mc_sel_ficha : public engine::node {
public:
    static constexpr int particle_count = 15;

    mc_sel_ficha();
    ~mc_sel_ficha() override;

    void onExplode(const ProjectEvent& e);

    std::vector<std::shared_ptr<mc_particula>> particles;

protected:
    void on_added_to_stage() override;
};

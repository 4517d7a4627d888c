#pragma once
// The cached image of a container: the triangles its subtree drew once, in its own space, drawn
// again under its current transform and opacity without visiting the subtree.
#include <memory>
#include <vector>

#include "engine/display/render.hpp"

namespace engine {

class display_cache : public render_target {
public:
    bool recorded() const { return recorded_; }
    void mark_recorded() { recorded_ = true; }
    std::size_t call_count() const { return calls_.size(); }

    void clear(std::uint32_t) override {}
    void draw_triangles(const texture* tex, const std::vector<vertex>& vertices, const std::vector<int>& indices,
                        blend_mode mode) override;
    // Draws the recorded triangles through `m`, their opacity multiplied by `alpha`.
    void replay(render_target& target, const matrix& m, float alpha) const;

private:
    struct call {
        const texture* tex;
        std::shared_ptr<const texture> keep;  // the picture stays alive while the image does
        std::vector<vertex> vertices;
        std::vector<int> indices;
        blend_mode mode;
    };
    std::vector<call> calls_;
    mutable std::vector<vertex> scratch_;
    bool recorded_ = false;
};

}  // namespace engine

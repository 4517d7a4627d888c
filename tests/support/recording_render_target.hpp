#pragma once
// A render target that keeps what it was asked to draw, with the clip in force at each call.
#include <optional>
#include <vector>

#include "engine/display/render.hpp"

namespace test_support {

class recording_render_target : public engine::render_target {
public:
    struct call {
        const engine::texture* tex;
        std::vector<engine::vertex> vertices;
        std::vector<int> indices;
        engine::blend_mode mode;
        std::optional<engine::rect> clip;
    };
    std::vector<call> calls;
    int clears = 0;

    void clear(std::uint32_t) override { ++clears; }
    void draw_triangles(const engine::texture* tex, const std::vector<engine::vertex>& vertices,
                        const std::vector<int>& indices, engine::blend_mode mode) override {
        std::optional<engine::rect> c;
        if (const engine::rect* r = current_clip()) c = *r;
        calls.push_back({tex, vertices, indices, mode, c});
    }
};

}  // namespace test_support

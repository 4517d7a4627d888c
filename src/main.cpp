// The wendrake executable: reads the flags, picks the backend and runs the loop.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Root_app.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/display/image.hpp"
#include "engine/runtime.hpp"
#include "engine_sdl/sdl_backend.hpp"
#include "utils/command_line.hpp"
#include "utils/widget_gallery.hpp"

namespace {

// A white sphere with a soft top-left highlight and a darker rim, drawn so that any tint reads clean.
std::vector<std::uint32_t> sphere_pixels(int size) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size * size));
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Each pixel is sampled at its centre and scaled so that the rim lies at distance 1.
            // With size 128, r is 64 and x = 0 gives dx = (0.5 - 64) / 64, about -0.99.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // (1 - d) * r is the distance to the rim in pixels, so the edge fades over one pixel
            // and everything further in is opaque. Outside the circle it is negative and clamps to
            // 0.
            float a = std::clamp((1.0f - d) * r, 0.0f, 1.0f);
            float hx = dx + 0.35f, hy = dy + 0.35f;
            // The exponential peaks where dx and dy are both -0.35, up and left of the centre. The
            // cubed distance keeps the darkening near the rim: it takes 0.18 at d = 1 but only
            // about 0.02 at d = 0.5.
            float light = 0.78f + 0.22f * std::exp(-(hx * hx + hy * hy) * 3.0f) - 0.18f * d * d * d;
            auto v = static_cast<std::uint32_t>(std::clamp(light, 0.0f, 1.0f) * 255.0f);
            auto al = static_cast<std::uint32_t>(a * 255.0f);
            // Alpha goes in the top byte and the same grey in the other three, not multiplied by
            // alpha.
            px[static_cast<std::size_t>(y * size + x)] = (al << 24) | (v << 16) | (v << 8) | v;
        }
    return px;
}

// A small scene of tinted, rotated and faded pictures and quads that shows the renderer at work.
void build_test_scene(engine::runtime& rt, engine::texture_factory& textures) {
    auto& st = rt.stage();
    st.set_color(0x4ED1E7);
    const float w = static_cast<float>(st.stage_width()), h = static_cast<float>(st.stage_height());
    auto sky = engine::make<engine::quad>(w, h);
    sky->set_vertical_gradient(0x25D8F5, 0xF5F9FF);
    st.add_child(sky);

    auto px = sphere_pixels(128);
    std::shared_ptr<const engine::texture> ball = textures.from_pixels("globos", 128, 128, px.data());
    const std::uint32_t colors[] = {0x91EC42, 0x9138DC, 0xF3217A, 0xFFC937, 0xFB3D02, 0x2FC5DE};
    for (int i = 0; i < 6; ++i) {
        auto img = engine::make<engine::image>(ball);
        img->set_pivot(64, 64);
        // The column is i % 3 and the row i / 3, so i = 4 lands at half the width and 0.55 of the
        // height.
        img->set_position(w * (0.2f + 0.3f * static_cast<float>(i % 3)),
                          h * (0.3f + 0.25f * static_cast<float>(i / 3)));
        img->set_color(colors[i]);
        img->set_scale(0.8f + 0.25f * static_cast<float>(i % 3));
        img->set_alpha(i == 4 ? 0.5f : 1.0f);
        st.add_child(img);
        // The target reads y() at this moment, so the position must be set before the tween is
        // made.
        rt.tweens().to(img, 2.0f, {{"rotation", 3.0f}, {"y", img->y() - 40}}, {.easing = engine::ease::sine_in_out});
    }
    for (int i = 0; i < 3; ++i) {
        // The quads take the last three of the six colours, hence i + 3.
        auto q = engine::make<engine::quad>(160, 60, colors[i + 3]);
        q->set_pivot(80, 30);
        q->set_position(w * (0.25f + 0.25f * static_cast<float>(i)), h * 0.82f);
        // The angles are -0.3, 0 and 0.3.
        q->set_rotation(0.3 * (i - 1));
        q->set_alpha(0.6f + 0.2f * static_cast<float>(i));
        st.add_child(q);
    }
}

}  // namespace

int main(int argc, char** argv) {
    command_line cl;
    std::string err = cl.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!err.empty()) {
        std::fprintf(stderr, "wendrake: %s\n%s\n", err.c_str(), command_line::usage());
        return 2;
    }
    // SDL picks its drivers when it starts, so these must be set before backend.open. The last
    // argument replaces a value already in the environment.
    if (cl.headless) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    std::shared_ptr<engine::wall_clock> clock;
    // Only a headless run makes a clock here, started at the present time; otherwise the runtime
    // is handed a null pointer.
    if (cl.headless) clock = std::make_shared<engine::manual_wall_clock>(engine::system_wall_clock{}.now_ms());
    engine::runtime rt(cl.screen_width, cl.screen_height, clock);
    rt.random().reseed(cl.seed);

    engine_sdl::sdl_backend backend;
    engine_sdl::backend_options opts;
    opts.headless = cl.headless;
    opts.stage_width = cl.screen_width;
    opts.stage_height = cl.screen_height;
    if (!backend.open(opts, err)) {
        std::fprintf(stderr, "wendrake: cannot open the display: %s\n", err.c_str());
        return 1;
    }

    // The packaged assets: the folders beside the executable.
    auto store = std::make_shared<engine::asset_store>();
    // The loader takes the backend's texture factory, so it comes after the display has opened.
    engine::asset_loader loader(*store, backend.textures());
    loader.enqueue_app_folders(engine_sdl::sdl_backend::base_path());
    loader.load_all(nullptr);
    Root_app::set_assets(store);

    if (cl.gallery)
        build_widget_gallery(rt.stage());
    else
        build_test_scene(rt, backend.textures());
    // A frame count from the flags wins; without one a headless run passes 1 and a windowed run 0.
    backend.run(rt, cl.frames.value_or(cl.headless ? 1 : 0));

    if (!cl.screenshot.empty() && !backend.save_screenshot(cl.screenshot)) return 1;
    return 0;
}

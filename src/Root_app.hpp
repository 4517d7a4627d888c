#pragma once
// The root object of the display: shows the splash and the loading bar while the assets load,
// then hands over to the stage object. The store it loads becomes the run's, reached through
// `engine::runtime::assets()`.
#include <chrono>
#include <functional>
#include <memory>

#include "engine/assets/asset_loader.hpp"
#include "engine/assets/asset_store.hpp"
#include "engine/display/image.hpp"
#include "engine/runtime.hpp"

class ProgressBar;

class Root_app : public engine::node {
public:
    // Shows the splash and the bar and loads the queue, read off the game thread, for a slice of
    // each frame (a fixed count a frame on a manual clock); 0.15 s after the last file the bar
    // and splash go and the scene made by `make_scene` is shown. The pictures the loader held
    // back (asset_loader::decode_first) are decoded from then on.
    void start(std::shared_ptr<const engine::texture> background, std::shared_ptr<engine::asset_store> store,
               std::shared_ptr<engine::asset_loader> loader, double scale_bg,
               std::function<engine::node_ptr()> make_scene);

    const std::shared_ptr<ProgressBar>& progress_bar() const { return bar_; }
    const engine::node_ptr& scene() const { return scene_; }

    // Wall time of each frame spent making textures from decoded files, so that the bar moves
    // and the frame keeps its 60 a second while a large queue loads.
    static constexpr std::chrono::milliseconds frame_budget{9};
    // Files made a frame on a manual clock, where frames do not wait for the display.
    static constexpr std::size_t files_per_frame = 6;

private:
    void showScene(std::function<engine::node_ptr()> make_scene);
    void progress(double ratio);

    std::shared_ptr<engine::image> splash_;
    std::shared_ptr<ProgressBar> bar_;
    engine::node_ptr scene_;
    std::shared_ptr<engine::asset_loader> loader_;
    std::function<engine::node_ptr()> make_scene_;
    engine::runtime::frame_listener_id loading_ = 0;
};

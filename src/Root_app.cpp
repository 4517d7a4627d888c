#include "Root_app.hpp"

#include "Main_ids.hpp"
#include "events/GlobalObjects.hpp"
#include "utils/ProgressBar.hpp"

void Root_app::start(std::shared_ptr<const engine::texture> background, std::shared_ptr<engine::asset_store> store,
                     std::shared_ptr<engine::asset_loader> loader, double scale_bg,
                     std::function<engine::node_ptr()> make_scene) {
    engine::runtime::set_assets(std::move(store));
    const auto w = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth));
    const auto h = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenHeight));
    splash_ = engine::make<engine::image>(std::move(background));
    splash_->set_pivot(splash_->frame_width() / 2, splash_->frame_height() / 2);
    splash_->set_scale(static_cast<float>(scale_bg));
    splash_->set_position(w / 2, h / 2 - 50);
    add_child(splash_);
    bar_ = std::make_shared<ProgressBar>(static_cast<int>(w), 10);
    bar_->set_y(h - 10);
    add_child(bar_);

    loader_ = std::move(loader);
    make_scene_ = std::move(make_scene);
    auto& rt = engine::runtime::current();
    // On a manual clock (headless runs, tests) a fixed count a frame, so that the home screen
    // comes on the same frame on every machine and seeded runs and scripts repeat exactly.
    const bool fixed_pace = rt.manual_clock() != nullptr;
    loading_ = rt.add_frame_listener([this, fixed_pace](float) {
        auto report = [this](double r) { progress(r); };
        if (fixed_pace)
            loader_->load_some(files_per_frame, report);
        else
            loader_->load_for(frame_budget, report);
    });
}

void Root_app::progress(double ratio) {
    bar_->set_ratio(static_cast<float>(ratio));
    if (ratio < 1.0) return;
    auto& rt = engine::runtime::current();
    rt.remove_frame_listener(loading_);
    // The loader reports 1 exactly once, so the hand-over runs once, also after a failed file.
    rt.tweens().delayed_call(0.15f, [this] {
        bar_->remove_from_parent();
        showScene(make_scene_);
        // What the first screen does not show is decoded now, ahead of its first draw.
        loader_->decode_rest();
        splash_->remove_from_parent();
        splash_.reset();  // a full-screen picture that nothing shows again
    });
}

void Root_app::showScene(std::function<engine::node_ptr()> make_scene) {
    if (scene_) scene_->remove_from_parent();
    scene_ = make_scene();
    add_child(scene_);
}

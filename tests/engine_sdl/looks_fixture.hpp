#pragma once
// The whole game drawn by the software renderer from the built pictures and fonts, on the design
// stage the device table gives a screen, with a shot that writes the stage as a PNG into
// look/FOLDER of the build tree to be looked at.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "display/device_table.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/store/kv_store.hpp"
#include "engine_sdl/sdl_backend.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace test_support {

template <int screen_width, int screen_height>
struct looks_at : ::testing::Test {
    // `seed`: the game's random source for the whole test; its default where none is given.
    explicit looks_at(const char* folder, std::optional<std::uint64_t> seed = std::nullopt)
        : out(std::filesystem::path(WENDRAKE_BINARY_DIR) / "look" / folder), seed_(seed) {}

    const design_size design = design_size_for_screen(screen_width, screen_height);
    const int width = design.width, height = design.height;
    source_word_lists lists;
    harness h{width, height};
    engine_sdl::sdl_backend backend;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<app_stage_wendrake> app;
    std::filesystem::path out;

    void SetUp() override {
        std::string err;
        ASSERT_TRUE(backend.open({.headless = true, .stage_width = width, .stage_height = height}, err)) << err;
        if (seed_) h.rt.random().reseed(*seed_);
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        h.rt.services().alerts = std::make_shared<engine::recording_alerts>();
        main_object = std::make_unique<Main>(h.rt, screen_width, screen_height);
        auto store = install_fake_assets();
        engine::asset_loader loader(*store, backend.textures());
        const std::filesystem::path root(WENDRAKE_BINARY_DIR);
        loader.enqueue(root / "textures" / "1x", engine::asset_kind::texture);
        loader.enqueue(root / "fonts" / "1x", engine::asset_kind::font);
        loader.load_all(nullptr);
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        std::filesystem::create_directories(out);
    }
    void TearDown() override {
        h.stage().remove_children();
        app.reset();
        main_object.reset();
        engine::runtime::set_assets(nullptr);
    }
    void send(const char* channel, const char* id, engine::record more = {}) {
        EventCentral::getInstance().send(channel, id, std::move(more));
    }
    void shot(const std::string& name) {
        backend.draw(h.stage());
        ASSERT_TRUE(backend.save_screenshot((out / name).string()));
        EXPECT_GT(std::filesystem::file_size(out / name), 10000u) << name;
    }

private:
    std::optional<std::uint64_t> seed_;
};

}  // namespace test_support

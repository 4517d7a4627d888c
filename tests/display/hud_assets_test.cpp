// The pictures and particle settings that the game HUD's pieces ask for by computed names exist
// in the built run-time folders, and the settings are well formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/particles/particle_config.hpp"
#include "support/hud_fixture.hpp"

namespace fs = std::filesystem;

TEST(hud_assets, EveryPictureOfTheHudIsBuilt) {
    for (const auto& name : test_support::hud_texture_names())
        EXPECT_TRUE(fs::exists(fs::path(WENDRAKE_BINARY_DIR) / "textures" / "1x" / (name + ".png"))) << name;
}

TEST(hud_assets, BothEmitterSettingsAreBuiltAndParse) {
    for (const char* name : {"effect_won", "effect_multipler"}) {
        std::ifstream in(fs::path(WENDRAKE_BINARY_DIR) / "particles" / (std::string(name) + ".json"));
        ASSERT_TRUE(in) << name;
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto config = engine::particle_config::parse_text(text.str(), error);
        ASSERT_TRUE(config) << name << ": " << error;
        EXPECT_GT(config->max_particles, 0) << name;
    }
}

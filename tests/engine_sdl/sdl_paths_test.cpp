/*
 * Checks that a folder passed in comes back unchanged, while an empty one yields a created folder
 * under XDG_DATA_HOME.
 */
#include "engine_sdl/sdl_paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.hpp"

TEST(data_folder, TheFlagWinsElseThePerUserFolderIsMade) {
    EXPECT_EQ(engine_sdl::data_folder("/some/where"), "/some/where");
    test_support::temp_dir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned; the null test on it stays
    // valid.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string d = engine_sdl::data_folder("");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(std::filesystem::path(d), std::filesystem::path(home.path()) / "wendrake/");
    EXPECT_TRUE(std::filesystem::is_directory(d));
}

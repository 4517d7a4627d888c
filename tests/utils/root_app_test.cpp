/*
 * Runs the loading screen from its first frame to the scene that replaces it, over real files in a
 * temporary folder. The fixture writes twenty small files, and each test picks a texture factory,
 * fills a loader or leaves it empty, and passes it to `start`. Frames are then stepped by hand, so
 * bar ratio, child count and scene count can be checked at exact frames around the hand-over.
 */
#include "Root_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Main_ids.hpp"
#include "support/harness.hpp"
#include "utils/ProgressBar.hpp"

namespace {

struct root_app : ::testing::Test {
    test_support::harness h{654, 1163};
    // The process id keeps test processes running at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("root_app_" + std::to_string(::getpid()));
    engine::sizes_only_texture_factory textures;

    void SetUp() override {
        h.datos().set(Main_keys::screenWidth, 654);
        h.datos().set(Main_keys::screenHeight, 1163);
        std::filesystem::create_directories(dir / "textures/1x");
        // The temporary stream closes at the end of the statement, so each file is complete before
        // a loader reads it.
        for (int i = 0; i < 20; ++i)
            std::ofstream(dir / ("textures/1x/pic" + std::to_string(i) + ".png")) << "not a png";
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        engine::runtime::set_assets(nullptr);
    }
    // The root on the stage, loading `loader` into `store`; each scene it shows is counted.
    int scenes = 0;
    // Store and loader are shared, so a test that keeps its own pointers can still query them
    // after the root has taken its copies. The lambda runs once per scene requested, which makes
    // `scenes` the number of hand-overs.
    std::shared_ptr<Root_app> start(std::shared_ptr<engine::asset_store> store,
                                    std::shared_ptr<engine::asset_loader> loader, double scale_bg = 1.0) {
        auto root = std::make_shared<Root_app>();
        h.stage().add_child(root);
        root->start(nullptr, std::move(store), std::move(loader), scale_bg, [this] {
            ++scenes;
            return engine::make<engine::node>();
        });
        return root;
    }
};

TEST_F(root_app, HandsOverOnce015SecondsAfterTheLastFileEvenWhenFilesFail) {
    auto store = std::make_shared<engine::asset_store>();
    auto loader = std::make_shared<engine::asset_loader>(*store, textures);
    loader->enqueue_app_folders(dir);
    auto root = start(store, loader);
    auto bar = root->progress_bar();
    // Every report the bar takes, through the loader's progress.
    int frames_to_full = 0;
    std::vector<float> seen;
    // The cap of 600 frames ends a stalled load, and the assertion after the loop then reports it
    // instead of the test hanging.
    while (bar->ratio() < 1.0f && frames_to_full < 600) {
        h.frames(1);
        ++frames_to_full;
        seen.push_back(bar->ratio());
    }
    ASSERT_EQ(bar->ratio(), 1.0f);
    // Equal neighbours pass; only a bar that moves backwards fails.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(frames_to_full, 4);  // 20 files, 6 a frame on the manual clock: the same on every machine
    h.frames(8);                   // 0.133 s on the frame clock: not yet
    EXPECT_EQ(scenes, 0);
    EXPECT_EQ(root->num_children(), 2u);
    // Ten frames after the full bar is about 0.167 s, past the 0.15 s wait that eight frames fell
    // short of.
    h.frames(2);
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(root->num_children(), 1u);  // bar and splash gone, the scene alone
    // A long run afterwards would reveal a second hand-over.
    h.seconds(2);
    EXPECT_EQ(scenes, 1);
}

// Counts the decodings of each picture file.
struct counting_factory : engine::sizes_only_texture_factory {
    // Guards `decoded`, so decodings on other threads and the test's own reads don't collide.
    std::mutex m;
    // A set of file stems: decoding the same picture twice leaves one entry.
    std::set<std::string> decoded;
    // The lock covers only the insert and is released before the base class decodes, so decodings
    // don't wait for one another here.
    std::optional<engine::decoded_picture> decode_picture(const std::string& path, engine::picture_use use) override {
        {
            std::lock_guard lock(m);
            decoded.insert(std::filesystem::path(path).stem().string());
        }
        return sizes_only_texture_factory::decode_picture(path, use);
    }
    std::set<std::string> seen() {
        std::lock_guard lock(m);
        return decoded;
    }
};

// Replaces the fixture's text files with headers giving 8 x 8, then checks the decoded names on
// both sides of the hand-over.
TEST_F(root_app, WhatTheFirstScreenDoesNotShowIsDecodedOnlyFromTheHandOver) {
    for (int i = 0; i < 20; ++i) {
        // A PNG's signature and header: sized at once, decodable later.
        unsigned char head[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                  'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
        std::ofstream(dir / ("textures/1x/pic" + std::to_string(i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(head), sizeof head);
    }
    counting_factory pictures;
    auto store = std::make_shared<engine::asset_store>();
    auto loader = std::make_shared<engine::asset_loader>(*store, pictures);
    loader->enqueue_app_folders(dir);
    // Uses the file's stem, the same form in which the factory records it.
    loader->decode_first({"pic7"});
    auto root = start(store, loader);
    h.frames(12);  // every file made, the report of 1 given; the hand-over waits
    ASSERT_EQ(root->progress_bar()->ratio(), 1.0f);
    EXPECT_TRUE(store->has_texture("pic19"));
    // Lets pending decodings finish first; otherwise the set could be read before pic7 is in it,
    // or before an unwanted picture shows up.
    loader->wait_for_decoding();
    EXPECT_EQ(pictures.seen(), std::set<std::string>{"pic7"});
    EXPECT_EQ(scenes, 0);
    // Frame 14 is ten past the full bar at frame 4, so the wait is over.
    h.frames(2);
    ASSERT_EQ(scenes, 1);
    loader->wait_for_decoding();
    // The total includes pic7, decoded before the hand-over.
    EXPECT_EQ(pictures.seen().size(), 20u);
}

// With nothing enqueued no file can complete, so the hand-over must not depend on one; 0.5 s
// leaves ample room for the 0.15 s wait.
TEST_F(root_app, AnEmptyQueueStillHandsOver) {
    auto store = std::make_shared<engine::asset_store>();
    auto loader = std::make_shared<engine::asset_loader>(*store, textures);
    start(store, loader, 0.3);
    h.seconds(0.5);
    EXPECT_EQ(scenes, 1);
}

}  // namespace

#pragma once
// The whole game headless: the application object, the stage object with every real manager and
// module over an in-memory store and the recording audio, the built pictures known by their real
// size (so that taps land where the pictures are), the committed word lists, a manual clock and
// the seeded random source. Frames are stepped by hand; the robot player can play a level.
// Needs WENDRAKE_BINARY_DIR and WENDRAKE_SOURCE_DIR, as the test programs define them.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.hpp"
#include "app/play_level.hpp"
#include "app/robot_player.hpp"
#include "app/store_secret_keeper.hpp"
#include "app_stage_wendrake.hpp"
#include "cloud/cloud_setup.hpp"
#include "display/alertas/alert_game.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/runtime.hpp"
#include "engine/services/desktop_services.hpp"
#include "screens/zamp_game_single.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace test_support {

class game_harness : public harness {
public:
    static constexpr int screen_width = 720, screen_height = 1280;
    // Seed of the game's random source: the same seed plays the same game.
    static constexpr std::uint64_t default_seed = 7;

    struct setup {
        std::uint64_t seed = default_seed;
        // The player's progress; empty: a new store in memory.
        std::string store_file;
        // When set, this machine's outside services in that folder (its settings.json, the
        // analytics file, the leaderboard, the in-window boxes) instead of the recording stand-ins.
        std::string services_dir;
        // The built fonts in place of the grid fonts, where texts must take their real room.
        built_fonts fonts = built_fonts::grid;
        // When set, the challenges' embedded cloud store in that file, its answers delivered
        // through the frame loop; `wrap_client` may put a stand-in between it and the game.
        std::string cloud_file;
        // With `cloud_file` the address of a networked service: its application key. The
        // users' secrets are kept in the player's store, as the game keeps them.
        std::string cloud_application_key;
        std::function<std::shared_ptr<cloud::cloud_client>(std::shared_ptr<cloud::cloud_client>, cloud::deliver_fn)>
            wrap_client;
    };

    explicit game_harness(std::uint64_t seed = default_seed) : game_harness(setup{.seed = seed}) {}
    explicit game_harness(const setup& s) : harness(screen_width, screen_height) {
        rt.random().reseed(s.seed);
        if (s.services_dir.empty()) {
            rt.services().network = std::make_shared<engine::fixed_network_status>(true);
            rt.services().alerts = std::make_shared<engine::recording_alerts>();
        } else {
            engine::install_desktop_services(rt, {.data_dir = s.services_dir});
        }
        if (!s.cloud_file.empty()) {
            cloud::deliver_fn deliver = [this](std::function<void()> fn) { rt.post(std::move(fn)); };
            secrets = std::make_shared<store_secret_keeper>();
            cloud = cloud::open_cloud(
                {s.cloud_file, deliver, std::chrono::milliseconds(20), s.cloud_application_key, secrets});
            if (s.wrap_client) cloud->client = s.wrap_client(cloud->client, deliver);
        }
        main_object = std::make_unique<Main>(rt, screen_width, screen_height, cloud);
        install_built_textures(s.fonts);
        audio = std::make_shared<engine::recording_audio>();
        std::shared_ptr<engine::kv_store> store =
            s.store_file.empty() ? engine::kv_store::open_in_memory() : engine::kv_store::open(s.store_file, 0);
        if (secrets) secrets->attach(store);
        app = std::make_shared<app_stage_wendrake>(std::move(store), audio);
        stage().add_child(app);
        game = find_module<zamp_game_single>(*app);
        alerts = find_module<alert_game>(*app);
    }
    ~game_harness() {
        robot.reset();
        engine::runtime::set_assets(nullptr);
    }
    game_harness(const game_harness&) = delete;
    game_harness& operator=(const game_harness&) = delete;

    // Opens a level as the mode chooser and the level button do ("relax" or "timed").
    void open(int path, int level, const std::string& mode = "relax") { play_level(path, level, mode); }

    // A robot on the level now open; it starts by pressing the intro's play button.
    robot_player& start_robot(robot_player::options opts = {}) {
        robot = std::make_unique<robot_player>(rt, game, alerts, opts);
        return *robot;
    }
    // One frame, with the robot's finger first when there is a robot.
    void frame() {
        if (robot) robot->before_frame();
        rt.step();
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void run_seconds(double s) { run(static_cast<int>(std::lround(s * engine::frames_per_second))); }
    // A player's tap on a node: at its centre, which must be where a finger reaches it (the
    // topmost touchable thing there is the node or inside it); false, and no tap, when not.
    bool press(const engine::node& n) {
        const auto b = n.bounds_in(&stage());
        const float x = b.x + b.width / 2, y = b.y + b.height / 2;
        for (const engine::node* hit = stage().hit_test(x, y); hit; hit = hit->parent())
            if (hit == &n) {
                tap(x, y);
                return true;
            }
        return false;
    }
    // Frames until pred holds, at most max_frames; whether it came to hold.
    template <class Pred>
    bool run_until(Pred pred, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (pred()) return true;
            frame();
        }
        return pred();
    }
    // Plays until the robot has seen the level-end chain through; whether it did in time.
    bool play_to_end(int max_frames = 60 * 60 * 20) {
        return run_until([this] { return robot && robot->finished(); }, max_frames);
    }

    source_word_lists lists;
    std::shared_ptr<store_secret_keeper> secrets;
    std::shared_ptr<cloud::cloud_services> cloud;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<engine::recording_audio> audio;
    std::shared_ptr<app_stage_wendrake> app;
    std::shared_ptr<zamp_game_single> game;
    std::shared_ptr<alert_game> alerts;
    std::unique_ptr<robot_player> robot;
};

}  // namespace test_support

// The challenge screens drawn by the software renderer from the built pictures and fonts, each
// written as a PNG into the build tree to be looked at: the match list with a row of every state,
// a pull past the refresh mark, the match options, the opponent choice and the challenge pause.
#include <gtest/gtest.h>

#include <filesystem>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/store/kv_store.hpp"
#include "engine_sdl/sdl_backend.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_challenges.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/word_lists.hpp"

namespace {

namespace fs = std::filesystem;

engine::value match(const char* opponent, bool ended, const char* winner, const char* turn, int mine, int theirs) {
    return engine::value(engine::record{{"player_1_id", "me"},
                                        {"player_2_id", opponent},
                                        {"player_1_alias", "Me"},
                                        {"player_2_alias", opponent},
                                        {"player_1_photo", ""},
                                        {"player_2_photo", ""},
                                        {"player_1_words", mine},
                                        {"player_2_words", theirs},
                                        {"isMatchEnded", ended},
                                        {"Ganador", winner},
                                        {"Turno", turn}});
}

struct challenge_looks : ::testing::Test {
    // The phone's screen and the design stage the device table gives it, as the game runs.
    static constexpr int screen_width = 720, screen_height = 1280, width = 654, height = 1163;
    test_support::source_word_lists lists;
    test_support::harness h{width, height};
    engine_sdl::sdl_backend backend;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<app_stage_wendrake> app;
    fs::path out = fs::path(WENDRAKE_BINARY_DIR) / "look" / "challenges";

    void SetUp() override {
        std::string err;
        ASSERT_TRUE(backend.open({.headless = true, .stage_width = width, .stage_height = height}, err)) << err;
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        h.rt.services().alerts = std::make_shared<engine::recording_alerts>();
        main_object = std::make_unique<Main>(h.rt, screen_width, screen_height);
        auto store = test_support::install_fake_assets();
        engine::asset_loader loader(*store, backend.textures());
        const fs::path root(WENDRAKE_BINARY_DIR);
        loader.enqueue(root / "textures" / "1x", engine::asset_kind::texture);
        loader.enqueue(root / "fonts" / "1x", engine::asset_kind::font);
        loader.load_all(nullptr);
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        fs::create_directories(out);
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
        EXPECT_GT(fs::file_size(out / name), 10000u) << name;
    }
};

TEST_F(challenge_looks, TheChallengeScreensAsTheyAreDrawn) {
    h.datos().set(mc_app42_keys::localPlayer_id, "me");
    h.datos().set(match_keys::challenge_won, 2);
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_challenges);
    h.seconds(1.5);
    send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::turnos,
         {{mc_app42_keys::turnos,
           engine::value(engine::list{match("Bo", false, "", "me", 0, 0), match("Cy", false, "", "Cy", 3, 0),
                                      match("Opponent", false, "", "", 2, 0), match("Di", true, "me", "", 5, 2),
                                      match("Ed", true, "TIE", "", 2, 2), match("Flo", true, "Flo", "", 1, 3)})}});
    h.seconds(0.5);
    shot("challenges_list.png");

    // A pull past the mark, held.
    std::shared_ptr<zamp_challenges> screen;
    for (const auto& m : app->modules())
        if (auto s = std::dynamic_pointer_cast<zamp_challenges>(m)) screen = s;
    ASSERT_TRUE(screen);
    auto first = screen->menu->rows()[0]->bounds_in(&h.stage());
    const float x = first.x + 200, y = first.y + first.height / 2;
    h.rt.queue_touch(0, engine::touch_phase::began, x, y);
    h.frames(1);
    h.rt.queue_touch(0, engine::touch_phase::moved, x, y + 20);
    h.frames(1);
    h.rt.queue_touch(0, engine::touch_phase::moved, x, y + 220);
    h.frames(2);
    shot("challenges_pull.png");
    h.rt.queue_touch(0, engine::touch_phase::ended, x, y + 220);
    h.seconds(1);

    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_options);
    h.seconds(1.5);
    shot("options.png");
    send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::close_options);
    h.seconds(1);
    send(ProjectEvent::CHANGE_SCREEN, zamp_challenges_ids::bot_findmatch);
    h.seconds(1);
    shot("opponent_choice.png");
    h.datos().set(match_keys::challenge_letters, 4);
    h.datos().set(match_keys::challenge_time, 90);
    send(ProjectEvent::CHANGE_SCREEN, zamp_game_multiplayer_ids::init_pause_multiplayer);
    h.seconds(1);
    shot("challenge_pause.png");
}

}  // namespace

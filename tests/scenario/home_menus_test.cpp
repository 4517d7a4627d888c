// The home screen's roads through the real stage: the chooser to the map, the settings over home,
// the tutorial and back, the sound switch kept across a restart, and the hidden home's login.
#include <gtest/gtest.h>

#include <functional>

#include "Main.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "engine/audio/recording_audio.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "screens/zamp_home.hpp"
#include "screens/zamp_home_ids.hpp"
#include "screens/zamp_settings.hpp"
#include "screens/zamp_tutorial.hpp"
#include "support/built_textures.hpp"
#include "support/harness.hpp"
#include "support/temp_dir.hpp"

namespace {

using strings = std::vector<std::string>;

// One run of the game over the store file at `path` (in memory when empty).
struct session {
    // Members are destroyed in reverse order, so the recorder goes first, then this handle on the
    // app, then Main, and the harness they were built on goes last.
    test_support::harness h;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<app_stage_wendrake> app;
    std::unique_ptr<test_support::recorder> rec;

    explicit session(const std::string& path = "") {
        // Main puts the connectors on the stage as it is constructed, so the network status has to
        // be in the services before that.
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        test_support::install_built_textures();
        // Listeners run in the order they registered. Made before the app, the recorder logs an id
        // ahead of the ids that the app's own listeners send in answer to it.
        rec = std::make_unique<test_support::recorder>(
            strings{ProjectEvent::CHANGE_SCREEN, ProjectEvent::FACEBOOK, ProjectEvent::FLURRY});
        auto store = path.empty() ? engine::kv_store::open_in_memory() : engine::kv_store::open(path, 0);
        app = std::make_shared<app_stage_wendrake>(std::shared_ptr<engine::kv_store>(std::move(store)),
                                                   std::make_shared<engine::recording_audio>());
        // Adding the app to the stage runs its whole set-up, so the home screen is already the
        // visible module when the constructor returns.
        h.stage().add_child(app);
    }
    template <class T>
    T& module(const char* name) {
        // A name no module bears throws std::runtime_error. A name whose module is not a T throws
        // std::bad_cast from the reference cast, so a wrong pairing fails the test and never
        // yields a null.
        for (auto& m : app->modules())
            if (m->module_name() == name) return dynamic_cast<T&>(*m);
        throw std::runtime_error(name);
    }
    zamp_home& home() { return module<zamp_home>("zamp_home"); }
    zamp_settings& settings() { return module<zamp_settings>("zamp_settings"); }
    zamp_tutorial& tutorial() { return module<zamp_tutorial>("zamp_tutorial"); }
};

TEST(home_menus, PlayAndRelaxedLeadToTheMapInRelaxedMode) {
    session s;
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_home"});
    s.h.seconds(1.3);
    s.h.tap(*s.home().bot_single);
    s.h.seconds(1.1);
    s.h.tap(*s.home().select_mode->bot_relaxed);
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_levels"});
    EXPECT_EQ(s.h.datos().get_text(zamp_home_keys::single_game_mode), "RELAX");
    EXPECT_EQ(s.h.datos().get_text(manager_levels_keys::board_type_game), "SINGLE");
    EXPECT_EQ(s.h.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_HOME");
    // The back key leads home, where the chooser is closed again.
    EXPECT_TRUE(s.h.rt.back_key());
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_home"});
    EXPECT_FALSE(s.home().select_mode->visible());
}

TEST(home_menus, SettingsOpenOverHomeSwallowTheBackKeyAndLeadToTheTutorialAndBack) {
    session s;
    s.h.seconds(1.3);
    s.h.tap(*s.home().bot_settings);
    s.h.seconds(1.3);
    EXPECT_EQ(s.app->visible_modules(), (strings{"zamp_home", "zamp_settings"}));
    // True means the game swallowed the key. The settings leave the back state at "BACK_", which
    // consumes the key without closing anything.
    EXPECT_TRUE(s.h.rt.back_key());
    EXPECT_EQ(s.app->visible_modules(), (strings{"zamp_home", "zamp_settings"}));

    s.h.tap(*s.settings().bot_close);
    // The panel slides for 0.6 s before it hides, so a shorter wait would still find zamp_settings
    // visible.
    s.h.seconds(0.7);
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_home"});

    s.h.tap(*s.home().bot_settings);
    s.h.seconds(1.3);
    s.h.tap(*s.settings().bot_help);
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_tutorial"});
    EXPECT_EQ(s.h.datos().get_text(app_stage_wendrake_keys::activo_back_boton), "BACK_TUTORIAL");
    // Back during the intro goes home; a second opening pages through to play.
    EXPECT_TRUE(s.h.rt.back_key());
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_home"});
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_tutorial);
    // The intro must be over before the swipes begin.
    s.h.seconds(5.6);
    auto& pager = *s.tutorial().pager;
    for (int page = 1; page <= 3; ++page) {
        const float y = 900;
        s.h.rt.queue_touch(0, engine::touch_phase::began, 500, y);
        s.h.frames(1);
        for (int i = 1; i <= 4; ++i) {
            // The finger goes left from 500 through 410, 320, 230 and 140, one frame for each
            // step. The release at 140 repeats the last position, so it adds no movement of its
            // own.
            s.h.rt.queue_touch(0, engine::touch_phase::moved, 500 - 90.0f * i, y);
            s.h.frames(1);
        }
        s.h.rt.queue_touch(0, engine::touch_phase::ended, 140, y);
        s.h.frames(1);
        s.h.seconds(1);
        EXPECT_EQ(pager.horizontal_page_index(), page);
        // The marker moves 50 per page: -25 on page 1, 25 on page 2 and 75 on page 3.
        EXPECT_FLOAT_EQ(s.tutorial().marker->x(), -75 + 50.0f * static_cast<float>(page));
    }
    s.h.tap(*pager.bot_play);
    EXPECT_EQ(s.app->visible_modules(), strings{"zamp_home"});
}

TEST(home_menus, TheSoundSwitchStaysOffAfterARestart) {
    test_support::temp_dir dir;
    const std::string path = dir.file("wendrake_game");
    {
        // The inner scope ends the first session, and with it the app and its store, before the
        // second one opens the same file.
        session s(path);
        EXPECT_TRUE(s.h.datos().get_bool(manager_sound_keys::sonido));
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_settings);
        s.h.seconds(1.3);
        s.h.tap(*s.settings().sound_switch->boton_on());
        // The fallback is true, so a missing key would fail here; only a stored false passes.
        EXPECT_FALSE(s.h.datos().get_bool(manager_sound_keys::sonido, true));
    }
    session s(path);
    EXPECT_FALSE(s.h.datos().get_bool(manager_sound_keys::sonido, true));
    // The settings are not opened in this run, so the switch must have taken its position from the
    // store during set-up.
    EXPECT_TRUE(s.settings().sound_switch->boton_off()->visible());
    EXPECT_FALSE(s.settings().sound_switch->boton_on()->visible());
}

TEST(home_menus, TheHiddenHomeStartsTheLoginForTheChallengePanels) {
    session s;
    // The board type picks the single-player screen, and that screen opens only on a valid path
    // and level, so all three are set before open_game.
    s.h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
    s.h.datos().set(manager_levels_keys::current_path, 1);
    s.h.datos().set(manager_levels_keys::current_level, 1);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
    ASSERT_FALSE(s.home().visible());
    // Drops what the set-up and open_game logged, so the exact comparison below covers the login
    // alone.
    s.rec->clear();
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_home_ids::bot_facebook);
    EXPECT_EQ(s.rec->log,
              (strings{"CHANGE_SCREEN:bot_facebook", "CHANGE_SCREEN:open_alert_loading", "FACEBOOK:conectar"}));
    EXPECT_EQ(s.h.datos().get_text(mc_facebook_keys::facebook_connect_type), "CHALLENGES");
    // The alert layer shows its spinner over the screen until the social network answers.
    EXPECT_EQ(s.app->visible_modules(), (strings{"zamp_game_single", "alert_game"}));
}

}  // namespace

// The level map through the real stage object: level buttons, path scrollers, the advance, the
// sky, the trophy, the social button and the friends' pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "Main.hpp"
#include "Main_ids.hpp"
#include "app_stage_wendrake.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "display/botones/mc_boton_level_ids.hpp"
#include "engine/audio/recording_audio.hpp"
#include "engine/bag.hpp"
#include "engine/runtime.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "managers/manager_sound_ids.hpp"
#include "menus/menu_challenges_ids.hpp"
#include "menus/menu_levels_path_ids.hpp"
#include "screens/zamp_levels.hpp"
#include "screens/zamp_levels_ids.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"
#include "support/svg_sizes.hpp"

namespace {

using strings = std::vector<std::string>;
// Which colour a button gets depends on whether it is open, not on whether its goal is met: below,
// level 2 is short of its goal and still has completed_colour.
constexpr std::uint32_t completed_colour = 0x84B3CA, path1_colour = 0x91EC42;

struct level_map : ::testing::Test {
    // Declared first and so destroyed last: the map, the app and Main are released before the
    // runtime they were built on.
    test_support::harness h;
    std::unique_ptr<Main> main_object;
    std::shared_ptr<app_stage_wendrake> app;
    std::shared_ptr<zamp_levels> map;
    float sw = 0, sh = 0;

    // The network service, Main and the assets are set up before the app is built and put on the
    // stage. The store is in memory, so no test starts with another's progress. If the map is
    // missing, the fatal check makes gtest skip the test body, so tests can use `map` unchecked.
    void SetUp() override {
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        main_object = std::make_unique<Main>(h.rt, 720, 1280);
        auto store = test_support::install_fake_assets();
        test_support::add_svg_textures(*store, std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets" / "textures");
        app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                   std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        for (auto& m : app->modules())
            if (m->module_name() == "zamp_levels") map = std::dynamic_pointer_cast<zamp_levels>(m);
        ASSERT_TRUE(map);
        sw = static_cast<float>(h.datos().get_int(Main_keys::screenWidth));
        sh = static_cast<float>(h.datos().get_int(Main_keys::screenHeight));
    }
    void send(const char* id, engine::record more = {}) {
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id, std::move(more));
    }
    void open_map() {
        send(app_stage_wendrake_ids::open_levels);
        h.frames(1);
    }
    menu_levels_path& list(int p = 1) { return *map->scroller(p); }
    mc_boton_level& button(int level, int p = 1) { return *list(p).button(level); }
    // Levels 1 to n of the path reach their goals.
    void complete(int n, int p = 1, int score = 10) {
        // The goals are read from the bag, so no goal is written into the tests. Nothing is ever
        // taken back: a later call with a smaller n leaves the higher levels won. The map shows
        // the new state at its next display.
        for (int l = 1; l <= n; ++l) {
            h.datos().set(level_tables_keys::of(p, level_tables_keys::_words_, l),
                          h.datos().get(level_tables_keys::of(p, level_tables_keys::_goal_, l)));
            h.datos().set(level_tables_keys::of(p, level_tables_keys::_score_, l), score);
        }
    }
    // The point holds for the present scroll only, so it has to be asked for again after the list
    // has moved or the map has been reopened.
    engine::point on_screen(int level, int p = 1) { return button(level, p).local_to_global(0, 0); }
    void tap_level(int level) {
        auto pt = on_screen(level);
        h.tap(pt.x, pt.y);
    }
    // Presses on the level, moves down 30 at a time, one frame each, to 180 in all, and lifts at
    // that last point. The separate frames let the list see a movement and not just a press and a
    // lift.
    void drag_on_level(int level) {
        auto pt = on_screen(level);
        h.rt.queue_touch(0, engine::touch_phase::began, pt.x, pt.y);
        h.frames(1);
        for (int i = 1; i <= 6; ++i) {
            h.rt.queue_touch(0, engine::touch_phase::moved, pt.x, pt.y + 30.0f * static_cast<float>(i));
            h.frames(1);
        }
        h.rt.queue_touch(0, engine::touch_phase::ended, pt.x, pt.y + 180);
        h.frames(1);
    }
    // The scroll that puts the level's button in the middle of the screen: on a height of 1280, a
    // button at 5000 needs 5000 - 640 = 4360.
    float centred(int level) { return menu_levels_path::button_y(level) - sh / 2; }
};

TEST_F(level_map, ANewStoreShowsPathOneWithLevelOneCurrentAndATapOnALockedLevelShowsTheNotice) {
    open_map();
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::current_path), 1);
    EXPECT_TRUE(list(1).shown());
    for (int p = 2; p <= 4; ++p) EXPECT_FALSE(list(p).shown());
    EXPECT_TRUE(button(1).marker_shown());
    EXPECT_TRUE(button(1).is_turning());
    EXPECT_FALSE(button(1).drawn_from_cache());
    for (int l = 2; l <= 50; ++l) {
        EXPECT_FALSE(button(l).is_open()) << l;
        EXPECT_TRUE(button(l).drawn_from_cache()) << l;
    }
    EXPECT_FALSE(test_support::written(h.datos(), mc_boton_level_keys::level_continue).as_bool());
    EXPECT_FLOAT_EQ(list(1).vertical_scroll_position(), 14156);
    h.seconds(1);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::FLURRY});
    tap_level(2);
    // The alert layer's pop sound is heard inside the notice's dispatch, so it is logged first.
    EXPECT_EQ(rec.log, (strings{"SOUNDS_ACTIONS:pop_pup", "CHANGE_SCREEN:open_alert_blocked", "SOUNDS_ACTIONS:click"}));
}

TEST_F(level_map, ButtonStatesStarsAndColoursComeFromTheStoredBests) {
    auto& d = h.datos();
    complete(1, 1, 120);
    d.set(level_tables_keys::of(1, level_tables_keys::_words_, 2),
          1);  // won once, but short of its goal: level 3 stays locked
    d.set(level_tables_keys::of(1, level_tables_keys::_score_, 2), 40);
    open_map();
    struct row {
        int level;
        bool open, current, coins;
        std::uint32_t colour;
        std::string words;
    };
    // Level 3 is locked because level 2 has 1 word and has not reached its goal. It is also the
    // one row that pays coins: level 1 is done, and level 2, though unfinished, already has a
    // word.
    const row rows[] = {
        {1, true, false, false, completed_colour, "Words: 3/3"},
        {2, true, true, false, completed_colour,
         "Words: 1/" + std::to_string(d.get_int(level_tables_keys::of(1, level_tables_keys::_goal_, 2)))},
        {3, false, false, true, path1_colour,
         "Words: 0/" + std::to_string(d.get_int(level_tables_keys::of(1, level_tables_keys::_goal_, 3)))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level);
        auto& b = button(r.level);
        EXPECT_EQ(b.is_open(), r.open);
        EXPECT_EQ(b.marker_shown(), r.current);
        EXPECT_EQ(b.pays_coins(), r.coins);
        EXPECT_EQ(b.levelbot_bg->Imagen->color(), r.colour);
        EXPECT_EQ(b.txt_best->txt_campo->text(), r.words);
        EXPECT_EQ(b.single_globs_2->visible(), r.open && r.level > 1);
        EXPECT_EQ(b.single_globs->visible(), !r.open);
    }
    EXPECT_EQ(button(1).txt_points->txt_campo->text(), "120");
    // Stars: strictly above 1, t[1] and t[2] of the level's thresholds.
    struct stars_row {
        int level, score;
        bool s1, s2, s3;
    };
    // At level 11 a score of 1 lights nothing and 2 the first star; 150 still gives two and 151
    // gives three, so its t[2] is 150. At level 4 a score of 2 lights all three, so both
    // thresholds there are below 2. Neither level has been reached yet: stars follow the stored
    // score alone.
    const stars_row stars[] = {{11, 0, false, false, false}, {11, 1, false, false, false}, {11, 2, true, false, false},
                               {11, 120, true, true, false}, {11, 150, true, true, false}, {11, 151, true, true, true},
                               {4, 2, true, true, true}};
    for (const auto& s : stars) {
        d.set(level_tables_keys::of(1, level_tables_keys::_score_, s.level), s.score);
        // The buttons take up the scores when the map is displayed, so each new score needs a new
        // display.
        open_map();
        auto& b = button(s.level);
        EXPECT_EQ(b.stars[0]->is_on(), s.s1) << s.level << " " << s.score;
        EXPECT_EQ(b.stars[1]->is_on(), s.s2) << s.level << " " << s.score;
        EXPECT_EQ(b.stars[2]->is_on(), s.s3) << s.level << " " << s.score;
    }
}

TEST_F(level_map, TheCurrentLevelIsTheHighestOpenOneAndIsCentred) {
    struct row {
        int completed, current;
        bool centred;
    };
    // The rows share one store and complete() takes nothing back, so they must run in rising
    // order. With 7 levels done the 8th is current; with 50 done there is no 51st, so 50 stays
    // current. With nothing done the list rests at 14156 and is not centred.
    for (const row r : {row{0, 1, false}, row{7, 8, true}, row{49, 50, true}, row{50, 50, true}}) {
        SCOPED_TRACE(r.completed);
        complete(r.completed);
        open_map();
        for (int l = 1; l <= 50; ++l) EXPECT_EQ(button(l).marker_shown(), l == r.current) << l;
        EXPECT_EQ(h.datos().get_bool(mc_boton_level_keys::level_continue), r.centred);
        EXPECT_FLOAT_EQ(list().vertical_scroll_position(), r.centred ? centred(r.current) : 14156.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(h.datos().get_real(mc_boton_level_keys::player_profile_Y)),
                        menu_levels_path::button_y(r.current));
    }
}

TEST_F(level_map, TheSkyMovesAtATenthOfTheListsScroll) {
    open_map();
    // A frame is run before each look so that the sky can follow the list. At 14156 it has moved
    // up by a tenth of that, to -1415.6.
    list().set_vertical_scroll_position(14156);
    h.frames(1);
    EXPECT_NEAR(map->bg->y(), -1415.6f, 0.01f);
    list().set_vertical_scroll_position(0);
    h.frames(1);
    EXPECT_NEAR(map->bg->y(), 0.0f, 0.01f);
}

// On any design size, the device table's and those of the tall phones and tablets it does not
// list, the sky and the hills with their ground leave no part of the stage bare at any rest of
// the list: the top, level 1 at the bottom and the start of a path's glide-in.
TEST(level_map_stage, SkyHillsAndGroundFillEveryDesignSize) {
    struct screen {
        int w, h;
    };
    for (const screen s : {screen{720, 1280}, screen{1080, 2400}, screen{1536, 2048}, screen{768, 1000}}) {
        // The objects of one size are local to the loop and released in reverse order at its end,
        // so the app is gone before the runtime it ran on.
        test_support::harness h(s.w, s.h);
        h.rt.services().network = std::make_shared<engine::fixed_network_status>(true);
        auto main_object = std::make_unique<Main>(h.rt, s.w, s.h);
        auto store = test_support::install_fake_assets();
        test_support::add_svg_textures(*store, std::filesystem::path(WENDRAKE_SOURCE_DIR) / "assets" / "textures");
        auto app = std::make_shared<app_stage_wendrake>(engine::kv_store::open_in_memory(),
                                                        std::make_shared<engine::recording_audio>());
        h.stage().add_child(app);
        std::shared_ptr<zamp_levels> map;
        for (auto& m : app->modules())
            if (m->module_name() == "zamp_levels") map = std::dynamic_pointer_cast<zamp_levels>(m);
        ASSERT_TRUE(map);
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_levels);
        h.frames(1);
        const float sw = static_cast<float>(h.datos().get_int(Main_keys::screenWidth));
        const float sh = static_cast<float>(h.datos().get_int(Main_keys::screenHeight));
        auto& list = *map->scroller(1);
        for (float scroll : {0.0f, menu_levels_path::initial_scroll, menu_levels_path::scroll_in_start}) {
            list.set_vertical_scroll_position(scroll);
            h.frames(1);
            // The sky: the flat pieces of the background. The hills: the footer picture, opaque
            // from its middle down, and any flat piece of the list's content below it.
            std::vector<engine::rect> sky, ground;
            for (auto& c : map->bg->children())
                if (std::dynamic_pointer_cast<engine::quad>(c)) sky.push_back(c->bounds_in(&h.stage()));
            const auto footer = list.footer_menu->bounds_in(&h.stage());
            // A footer at y 800 and 400 high counts as opaque from y 1000. Above that line the
            // hills may let the background through, so there the sky has to cover the point.
            const float hills_opaque_from = footer.y + footer.height / 2;
            ground.push_back(footer);
            for (auto& c : list.content()->children())
                if (std::dynamic_pointer_cast<mc_rectangle>(c)) ground.push_back(c->bounds_in(&h.stage()));
            auto covered = [](const std::vector<engine::rect>& pieces, float x, float y) {
                for (auto& r : pieces)
                    if (r.contains(x, y)) return true;
                return false;
            };
            int bare = 0;
            std::string first;
            // Down to the bottom bar, which the map lays over the list.
            for (float y = 0.5f; y < sh - 137; y += 10)
                for (float x = 0.5f; x < sw; x += 10) {
                    // Ground counts only below the opaque line. The samples lie 10 apart and start
                    // at 0.5, which keeps them off edges at whole coordinates.
                    const bool on_hills = y >= hills_opaque_from && covered(ground, x, y);
                    if (on_hills || covered(sky, x, y)) continue;
                    if (bare++ == 0)
                        first = "(" + std::to_string(static_cast<int>(x)) + ", " + std::to_string(static_cast<int>(y)) +
                                ")";
                }
            EXPECT_EQ(bare, 0) << s.w << "x" << s.h << " at scroll " << scroll << ": first bare point " << first;
        }
    }
}

TEST_F(level_map, ATapOpensTheLevelWithItsKeysAndEventsInOrderWhileADragDoesNothing) {
    auto& d = h.datos();
    complete(2);
    open_map();
    h.seconds(1);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::FLURRY});
    drag_on_level(3);
    EXPECT_TRUE(d.get_bool(mc_boton_level_keys::scrolling));
    EXPECT_EQ(rec.log, strings{});
    // The drag has moved the list; reopening centres level 3 again, and the second that follows
    // lets it come to rest before the tap.
    open_map();
    h.seconds(1);
    rec.clear();
    // Set to 0 first, so the 3 read back below must have been written by the tap.
    d.set(mc_boton_level_keys::current_pos_bot_level, 0);
    tap_level(3);
    ASSERT_EQ(rec.log, (strings{"CHANGE_SCREEN:open_game", "FLURRY:set_flurry", "SOUNDS_ACTIONS:click"}));
    EXPECT_EQ(rec.events[1].param(mc_flurry_fields::user_info).as_text(), "PLAY_LEVEL_3");
    EXPECT_EQ(d.get_int(manager_levels_keys::current_level), 3);
    EXPECT_EQ(d.get_text(manager_levels_keys::board_type_game), "SINGLE");
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::anim_level_map).as_bool());
    // Level 3 has not been won and is the current level, so this flag and the next are set; level
    // 2 below is neither, and both must be cleared.
    EXPECT_TRUE(d.get_bool(mc_boton_level_keys::get_coins));
    EXPECT_TRUE(d.get_bool(mc_boton_level_keys::play_for_anim_map));
    EXPECT_EQ(d.get_int(mc_boton_level_keys::current_pos_bot_level), 3);
    // A level already won, not the current one: no coins, no advance, the marker level kept.
    open_map();
    h.seconds(1);
    rec.clear();
    tap_level(2);
    ASSERT_EQ(rec.events.size(), 3u);
    EXPECT_EQ(rec.events[1].param(mc_flurry_fields::user_info).as_text(), "PLAY_LEVEL_2");
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::get_coins).as_bool());
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::play_for_anim_map).as_bool());
    EXPECT_EQ(d.get_int(mc_boton_level_keys::current_pos_bot_level), 3);
}

TEST_F(level_map, AFingerHeldThroughADeactivationLeavesTheMapToScrollAndADragOnALevelStaysNoTap) {
    complete(2);
    open_map();
    h.seconds(1);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    // A finger (not the mouse's) rests on level 3 while the game is sent away.
    const auto pt = on_screen(3);
    // Finger 7 and not 0, the id drag_on_level uses, so that the lost finger and the later drag
    // cannot be taken for one another.
    h.rt.queue_touch(7, engine::touch_phase::began, pt.x, pt.y);
    h.frames(5);
    // Deactivation drops the touches that are down. No lift has been delivered, so a button or
    // list that still waited for finger 7 could block the drag that follows.
    h.rt.lifecycle(engine::lifecycle_event::deactivate);
    h.rt.lifecycle(engine::lifecycle_event::activate);
    h.frames(1);
    EXPECT_EQ(h.rt.touches().active_count(), 0u);
    EXPECT_EQ(rec.log, strings{}) << "the lost finger pressed nothing";

    const float before = list().vertical_scroll_position();
    drag_on_level(3);
    EXPECT_TRUE(h.datos().get_bool(mc_boton_level_keys::scrolling));
    EXPECT_EQ(rec.log, strings{}) << "a drag is no tap";
    h.seconds(2);
    EXPECT_GT(std::abs(list().vertical_scroll_position() - before), 50) << "the map scrolls again";
    // The finger's late lift reaches nobody.
    h.rt.queue_touch(7, engine::touch_phase::ended, pt.x, pt.y);
    h.frames(1);
    EXPECT_EQ(rec.log, strings{});
}

TEST_F(level_map, AFingerSlidOffALevelSidewaysAndLiftedThereOpensNothing) {
    complete(2);
    open_map();
    h.seconds(1);
    test_support::recorder rec({ProjectEvent::CHANGE_SCREEN});
    const auto pt = on_screen(3);
    // Moves towards the far side of the screen, so that 250 leads off the button without leaving
    // the stage.
    const float away = pt.x < sw / 2 ? 250.0f : -250.0f;  // the list scrolls up and down only
    h.rt.queue_touch(0, engine::touch_phase::began, pt.x, pt.y);
    h.frames(1);
    h.rt.queue_touch(0, engine::touch_phase::moved, pt.x + away, pt.y);
    h.frames(1);
    h.rt.queue_touch(0, engine::touch_phase::ended, pt.x + away, pt.y);
    h.frames(1);
    EXPECT_EQ(rec.log, strings{});
    // A tap on the same level must still work, which shows that the abandoned press left nothing
    // waiting in the button.
    tap_level(3);
    EXPECT_EQ(rec.log, strings{"CHANGE_SCREEN:open_game"});
}

TEST_F(level_map, TheAdvanceMovesTheMarkerToTheNextLevelAndADragParksIt) {
    auto& d = h.datos();
    // Asks for an advance from level `won` to the one after it. It must run before open_map,
    // because that display plays the advance and clears the flag; each further advance needs a new
    // call.
    auto pending = [&](int won) {
        complete(won);
        d.set(mc_boton_level_keys::anim_level_map, true);
        d.set(mc_boton_level_keys::current_pos_bot_level, won);
    };
    pending(2);
    test_support::recorder rec({ProjectEvent::SOUNDS_ACTIONS});
    open_map();
    auto& marker = *list().bot_icon_play;
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::anim_level_map).as_bool());
    // While it travels, the list's own marker stands in for the one on the button, so level 3 must
    // not show its marker yet.
    EXPECT_TRUE(marker.visible());
    EXPECT_FALSE(button(3).marker_shown());
    EXPECT_TRUE(button(2).levelbot_over->visible());
    EXPECT_FLOAT_EQ(marker.x(), button(2).x() + 120);
    EXPECT_FLOAT_EQ(list().vertical_scroll_position(), centred(2));
    // The checks go by time: at 0.6 s the burst is in the air, with 50 particles and 4 sounds; at
    // 2.2 s the marker has arrived, the list is centred on level 3 and the burst is gone.
    h.seconds(0.6);
    EXPECT_EQ(button(2).explota->live_particles(), 50u);
    int explosions = 0;
    for (auto& e : rec.events)
        if (e.param(manager_sound_fields::sound).as_text().rfind("sfxLetterExplode", 0) == 0) ++explosions;
    EXPECT_EQ(explosions, 4);
    h.seconds(1.6);
    EXPECT_FALSE(marker.visible());
    EXPECT_TRUE(button(3).marker_shown());
    EXPECT_FLOAT_EQ(list().vertical_scroll_position(), centred(3));
    EXPECT_EQ(button(2).explota->live_particles(), 0u);
    EXPECT_FALSE(button(2).explota->visible());

    // Interrupted by a drag halfway: the list stops, the marker still travels and stays.
    pending(3);
    open_map();
    h.seconds(1.4);
    drag_on_level(4);
    h.seconds(2);
    EXPECT_TRUE(marker.visible());
    EXPECT_FLOAT_EQ(marker.x(), button(4).x() + 120);
    EXPECT_FLOAT_EQ(marker.y(), button(4).y());
    // After a drag the button does not take over from the parked marker; the two change places
    // only at the next display.
    EXPECT_FALSE(button(4).marker_shown());
    open_map();
    EXPECT_TRUE(button(4).marker_shown());
    EXPECT_FALSE(marker.visible());

    // After the last level there is nowhere to go: level 50 flashes and keeps its marker.
    pending(50);
    open_map();
    // With no level 51 to travel to, the travelling marker stays hidden, but the flag must still
    // be cleared, or the advance would be asked for again at the next display.
    EXPECT_TRUE(button(50).levelbot_over->visible());
    EXPECT_TRUE(button(50).marker_shown());
    EXPECT_FALSE(marker.visible());
    h.seconds(3);
    EXPECT_FLOAT_EQ(list().vertical_scroll_position(), centred(50));
    EXPECT_FALSE(test_support::written(d, mc_boton_level_keys::anim_level_map).as_bool());
}

TEST_F(level_map, PickingAPathOpensItsScrollerWithAScrollInAndLeavesAPendingAdvance) {
    auto& d = h.datos();
    open_map();
    // Set after open_map, since a display of the map uses the flag up.
    d.set(mc_boton_level_keys::anim_level_map, true);
    d.set(mc_boton_level_keys::current_pos_bot_level, 1);
    // The stored total is 0 and level 1 has 77, so the 77 shown below must come from the level
    // scores.
    d.set(engine::key(manager_shared_keys::total_score_level_, 3), 0);
    d.set(level_tables_keys::of(3, level_tables_keys::_score_, 1), 77);
    send(zamp_levels_ids::open_level_path, {{zamp_levels_fields::value, 3}});
    EXPECT_EQ(d.get_int(manager_levels_keys::current_path), 3);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(list(p).shown(), p == 3) << p;
    // The list starts 844 past its resting place and has glided to 14156 by 2.1 s. It is read
    // before any frame runs, which catches the start.
    EXPECT_FLOAT_EQ(list(3).vertical_scroll_position(), 15000);
    EXPECT_TRUE(d.get_bool(mc_boton_level_keys::anim_level_map));
    EXPECT_EQ(map->txt_total->txt_campo->text(), "77");
    h.seconds(2.1);
    EXPECT_NEAR(list(3).vertical_scroll_position(), 14156, 0.5);
    // The map reopens on the path last shown.
    send(app_stage_wendrake_ids::open_home);
    open_map();
    EXPECT_EQ(d.get_int(manager_levels_keys::current_path), 3);
    EXPECT_TRUE(list(3).shown());
}

TEST_F(level_map, OnlyTheLastOpenedScrollerAnswersThePositionChannelOnceTheMapWasShown) {
    auto& d = h.datos();
    // "unset" tells no answer apart from false. Several lists may answer one question and each
    // writes the same key, so what is read back is the word of the last one.
    auto ask = [&] {
        d.set(mc_boton_level_keys::scrolling, "unset");
        EventCentral::getInstance().send(ProjectEvent::POS_HOLDER, menu_challenges_ids::pos_matches);
        return d.get(mc_boton_level_keys::scrolling);
    };
    // Before the first map display all four are shown; the last to answer is path 4's.
    list(4).scroll_to(0, 100, 1);
    EXPECT_EQ(ask(), engine::value(true));
    list(4).stop_scrolling();
    // This display leaves path 1's list as the only one shown. From then on path 4's movement goes
    // unnoticed and path 1's counts, even after the home screen has been opened.
    open_map();
    send(app_stage_wendrake_ids::open_home);
    list(4).scroll_to(0, 100, 1);
    EXPECT_EQ(ask(), engine::value(false));
    list(1).scroll_to(0, 100, 1);
    EXPECT_EQ(ask(), engine::value(true));
}

TEST_F(level_map, TheTrophyTurnsEveryTwoSecondsWhileANewAchievementWaits) {
    auto& d = h.datos();
    auto& trophy = *map->bot_achivl;
    open_map();
    EXPECT_FLOAT_EQ(trophy.rotation(), 0);
    h.seconds(1.2);
    EXPECT_FLOAT_EQ(trophy.rotation(), 0);

    d.set(manager_achieves_keys::player_new_achv, true);
    // Sent directly, without open_map's frame, so that the angle is read before the swing starts.
    // 22 rad is three full turns and about 3.15 rad, so the trophy starts nearly upside down.
    send(app_stage_wendrake_ids::open_levels);
    EXPECT_FLOAT_EQ(trophy.rotation(), engine::normalize_angle(22));
    h.seconds(1.0);
    EXPECT_NEAR(trophy.rotation(), 0, 1e-3);
    h.seconds(0.5);  // the cycle waits upright
    EXPECT_NEAR(trophy.rotation(), 0, 1e-3);
    // Then it is turned to 21 rad and swings back; two seconds a cycle.
    float largest = 0;
    // The turn to 21 rad falls somewhere in these frames, so the largest angle is kept. 21 rad is
    // three turns and about 2.15 rad; the margin of 0.2 allows for a first look that comes after
    // the swing has begun.
    for (int i = 0; i < 60; ++i) {
        h.frames(1);
        largest = std::max(largest, std::abs(trophy.rotation()));
    }
    EXPECT_NEAR(largest, std::abs(engine::normalize_angle(21)), 0.2);
    EXPECT_TRUE(h.rt.tweens().is_tweening(&trophy));
    d.set(manager_achieves_keys::player_new_achv, false);
    // Four seconds are two cycles: enough for one under way to finish and for a wrongly started
    // one to show.
    h.seconds(4);
    EXPECT_FLOAT_EQ(trophy.rotation(), 0);
    EXPECT_FALSE(h.rt.tweens().is_tweening(&trophy));
}

TEST_F(level_map, TheSocialButtonsTipPlaysOnceAndItsLinksSendTheirIds) {
    auto& d = h.datos();
    auto& fb = *map->facebook_levels;
    map->prizes->init();  // the BONUS button's own first pop-up, with the same sounds, is over
    test_support::recorder rec({ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::CHANGE_SCREEN, ProjectEvent::FACEBOOK});
    open_map();
    EXPECT_FALSE(fb.visible());
    // The tip waits 3 s after the display: it is hidden at 2.9 s and shown at 3.1 s, in the middle
    // of the screen with its scale still at 0.
    h.seconds(2.9);
    EXPECT_FALSE(fb.visible());
    h.seconds(0.2);
    EXPECT_TRUE(fb.visible());
    EXPECT_TRUE(fb.bot_facebook_levels_ini->visible());
    EXPECT_FALSE(fb.bot_connect->visible());
    EXPECT_FLOAT_EQ(fb.x(), sw / 2);
    EXPECT_FLOAT_EQ(fb.scale_x(), 0);
    auto sounds = [&] {
        strings out;
        for (auto& e : rec.events)
            if (e.id_text() == "set_sound") out.push_back(e.param(manager_sound_fields::sound).as_text());
        return out;
    };
    h.seconds(0.5);
    EXPECT_EQ(sounds(), strings{"sfxWODAppear"});
    h.seconds(1.0);
    EXPECT_NEAR(fb.scale_x(), 1, 0.02);
    h.seconds(3.5);  // 8.1 s after the display
    EXPECT_EQ(sounds(), (strings{"sfxWODAppear", "sfxWODDisappear"}));
    h.seconds(1.5);
    EXPECT_FALSE(fb.bot_facebook_levels_ini->visible());
    EXPECT_TRUE(fb.bot_connect->visible());
    EXPECT_FLOAT_EQ(fb.x(), sw - 60);
    EXPECT_FLOAT_EQ(fb.y(), 250);
    EXPECT_NEAR(fb.scale_x(), 1, 1e-3);

    // Connect: the spinner, the login request, and (no social network here) the spinner closes.
    rec.clear();
    h.tap(*fb.bot_connect);
    EXPECT_EQ(d.get_text(mc_facebook_keys::facebook_connect_type), "LEVELS");
    // (The map answers inside the link's dispatch, so its two ids are logged before the link.)
    EXPECT_EQ(rec.log,
              (strings{"SOUNDS_ACTIONS:click", "SOUNDS_ACTIONS:pop_pup", "CHANGE_SCREEN:open_alert_loading",
                       "FACEBOOK:conectar", "CHANGE_SCREEN:connect_facebook_levels", "CHANGE_SCREEN:close_alerts"}));

    // A later display settles at once with no tip; signed in it offers the share link.
    d.set(mc_facebook_keys::connect_facebook, true);
    open_map();
    EXPECT_TRUE(fb.visible());
    EXPECT_FALSE(fb.bot_facebook_levels_ini->visible());
    EXPECT_TRUE(fb.bot_share->visible());
    h.seconds(1);
    rec.clear();
    h.tap(*fb.bot_share);
    EXPECT_EQ(rec.log, (strings{"SOUNDS_ACTIONS:click", "FACEBOOK:share_facebook_levels",
                                "CHANGE_SCREEN:share_facebook_levels"}));
}

TEST_F(level_map, AStartedLevelStopsTheFirstWaitSoTheTipNeverShows) {
    auto& fb = *map->facebook_levels;
    open_map();
    h.seconds(1);
    // The first wait runs as a tween, so this ends it together with whatever was to follow it. The
    // 10 s after it are well past the 3 s at which the tip would have appeared.
    h.rt.tweens().kill_all();  // what the level screen does when a level starts
    h.seconds(10);
    EXPECT_FALSE(fb.tip_shown());
    // The first display counts although its tip never showed, so this one goes straight to the
    // connect link.
    open_map();
    EXPECT_TRUE(fb.visible());
    EXPECT_TRUE(fb.bot_connect->visible());
}

// Key and name are the same text, which is enough to tell the friends apart; `paths` is passed
// through unchecked, so a test can hand in broken ones.
engine::value friend_doc(const std::string& key, engine::value paths) {
    return engine::value(engine::record{{"Key", key}, {"Nombre", key}, {"Foto", ""}, {"Paths", std::move(paths)}});
}

TEST_F(level_map, FriendsPicturesShareOneRunningOffsetAndBadDocumentsPlaceNothing) {
    open_map();
    auto& bus = EventCentral::getInstance();
    auto on = [](int level) { return engine::value::make_list({level, 1, 1, 1}); };
    test_support::recorder rec({ProjectEvent::APP42_EVENTS});
    bus.send(ProjectEvent::CARGAR_DATOS, menu_levels_path_ids::check_pos_friend);
    EXPECT_TRUE(rec.log.empty());

    // The bad documents cover both sides of the range with 0 and 51, then a text, a fraction,
    // absent paths and a value that is no document. They are skipped one by one, and the three
    // good ones are still placed.
    engine::list docs{friend_doc("a", on(5)),
                      friend_doc("b", on(5)),
                      friend_doc("c", on(8)),
                      friend_doc("bad1", engine::value::make_list({0})),
                      friend_doc("bad2", engine::value::make_list({51})),
                      friend_doc("bad3", engine::value::make_list({"x"})),
                      friend_doc("bad4", engine::value::make_list({2.5})),
                      friend_doc("bad5", engine::value()),
                      engine::value(7)};
    bus.send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::set_friends_progress,
             {{mc_app42_keys::progress, engine::value(docs)}});
    auto& f = list().friends;
    ASSERT_EQ(f.size(), 3u);
    // Here friends stand to the right of level 5 from +180 and to the left of level 8 from -250.
    // The second on level 5 is moved 115 further out, to +295.
    EXPECT_FLOAT_EQ(f[0]->x(), button(5).x() + 180);
    EXPECT_FLOAT_EQ(f[1]->x(), button(5).x() + 180 + 115);
    EXPECT_FLOAT_EQ(f[2]->x(), button(8).x() - 250);
    EXPECT_FLOAT_EQ(f[2]->y(), button(8).y() - 50);

    engine::list second{friend_doc("a", on(5)), friend_doc("b", on(5)), friend_doc("c", on(8)), friend_doc("d", on(8))};
    bus.send(ProjectEvent::CARGAR_DATOS, mc_app42_ids::set_friends_progress,
             {{mc_app42_keys::progress, engine::value(second)}});
    // Four, not seven: a new answer replaces the earlier pictures. `f` is a reference to the
    // list's own container, so it shows the new set.
    ASSERT_EQ(f.size(), 4u);
    // The offset runs on across levels: b's step of +115 on level 5 and d's of -115 on level 8
    // cancel out. With a separate offset for each level d would stand at -365.
    EXPECT_FLOAT_EQ(f[3]->x(), button(8).x() - 250);  // +115 - 115: on top of the first on level 8
    std::size_t pictures = 0;
    // Counted on the display as well, so that pictures dropped from `friends` but left on the
    // screen would show up as extra.
    for (auto& c : list().content()->children())
        if (std::dynamic_pointer_cast<mc_player_levels>(c)) ++pictures;
    EXPECT_EQ(pictures, 4u + 1u);  // and the player's own

    // Both c and d are on level 8, but one notification goes out, and it names c, the first of
    // them in the list.
    h.datos().set(manager_levels_keys::current_level, 8);
    bus.send(ProjectEvent::CARGAR_DATOS, menu_levels_path_ids::check_pos_friend);
    EXPECT_EQ(rec.log, strings{"APP42_EVENTS:enviar_notificacion_level"});
    EXPECT_EQ(h.datos().get_text(mc_app42_keys::friend_to_send_notification), "c");
}

}  // namespace

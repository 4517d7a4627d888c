// The alert layer and its level panels: openings by id, the entrance, the curtain, closing and
// the pause hand-back between the power-up refill panel and the pause panel.
#include "display/alertas/alert_game.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "Main_ids.hpp"
#include "display/alertas/alert_game_ids.hpp"
#include "display/alertas/alert_game_init.hpp"
#include "display/alertas/alert_game_pause.hpp"
#include "display/alertas/alert_game_powerups.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/alert_textures.hpp"
#include "support/fake_assets.hpp"
#include "support/harness.hpp"

namespace {

// The ids this test's own panels open by.
namespace probe_ids {
const char* const probe = "probe";
const char* const init_probe = "init_probe";
const char* const fin_probe = "fin_probe";
const char* const outer = "outer";
}  // namespace probe_ids

using strings = std::vector<std::string>;
// These match the harness size, so a centred panel stands at 320, 568 and the entrance starts at H
// + 500, which is 1636.
constexpr float W = 640, H = 1136;

// A panel of a later kind, to see the layer's plumbing from the panel's side.
struct probe_panel : engine::node {
    // init is the fill that the layer runs when an opening id names no other, and fin is one that
    // has to be named. The counters show which fill ran and how often; on_init lets a test act
    // from inside an opening.
    int inits = 0, fins = 0;
    std::function<void()> on_init;
    void init() {
        ++inits;
        if (on_init) on_init();
    }
    void fin() { ++fins; }
};
// The layer hands out panels by type, so a test that plugs in two probes side by side gives the
// second a type of its own.
struct probe_panel_2 : probe_panel {};

// Stands for the running level screen: its pause, resume and end as the layer relies on them.
struct fake_level {
    int pauses = 0;
    // The listener keeps a pointer to this object, so the fake has to live for as long as the test
    // sends screen ids. With pause_tweens set, a pause also stops the tweens, as some tests need
    // in order to see what an opening starts before and after it.
    explicit fake_level(bool pause_tweens) {
        auto& bus = EventCentral::getInstance();
        bus.addEventListener(ProjectEvent::CHANGE_SCREEN, [this, pause_tweens](const ProjectEvent& e) {
            auto& datos = GlobalObjects::datos;
            auto& bus = EventCentral::getInstance();
            const std::string id = e.id_text();
            if (id == "pause_game") {
                ++pauses;
                // This holds the tweens that exist at this moment. One made later in the same
                // opening still runs.
                if (pause_tweens) engine::runtime::current().tweens().pause_all();
                // A false flag means pause without showing the pause panel, and it lasts for one
                // pause, since the line after the check sets it back to true. So the refill
                // panel's opening pauses quietly, and the next pause_game, sent when that panel
                // closes, brings up the pause panel.
                if (datos.get_bool(zamp_game_single_keys::open_alert_pauused))
                    bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::open_alert_pause);
                datos.set(zamp_game_single_keys::open_alert_pauused, true);
            } else if (id == "resume_game") {
                // The flag has to be cleared before close_alerts is sent. The layer reads it while
                // closing and would otherwise send pause_game again, which would reopen the pause
                // panel the player has just left.
                datos.set(zamp_game_single_keys::set_pause_alert, false);
                engine::runtime::current().tweens().resume_all();
                bus.send(ProjectEvent::CHANGE_SCREEN, alert_game_ids::close_alerts);
            }
        });
    }
};

struct alert_layer : ::testing::Test {
    test_support::harness h{640, 1136};
    std::shared_ptr<engine::node> screen_below;
    std::shared_ptr<alert_game> layer;
    int touches_below = 0;
    // Heard before anything else, so the log runs in the order things were sent.
    std::unique_ptr<test_support::recorder> rec;

    void SetUp() override {
        h.datos().set(Main_keys::screenWidth, 640);
        h.datos().set(Main_keys::screenHeight, 1136);
        // The flags start as in a level that is running: no pause to hand back, and the next pause
        // shows its panel.
        h.datos().set(zamp_game_single_keys::set_pause_alert, false);
        h.datos().set(zamp_game_single_keys::open_alert_pauused, true);
        h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
        h.datos().set(manager_levels_keys::current_path, 2);
        h.datos().set(manager_levels_keys::current_level, 7);
        h.datos().set(level_tables_keys::of(2, level_tables_keys::_txt_, 7),
                      "Find <font color='#84c64d'>3</font> words");
        // The recorder is made before a test builds the layer or a fake level, and so it logs a
        // message before they react to it. Nested messages then appear after the one that caused
        // them.
        rec = std::make_unique<test_support::recorder>(
            std::vector<std::string>{ProjectEvent::CHANGE_SCREEN, ProjectEvent::SOUNDS_ACTIONS});
        auto store = test_support::install_fake_assets();
        test_support::add_alert_textures(*store);
        // A full-screen screen under the layer that counts what reaches it.
        auto q = engine::make<engine::quad>(W, H);
        q->add_touch_listener([this](engine::touch_event& e) {
            if (e.t.phase == engine::touch_phase::began) ++touches_below;
        });
        screen_below = q;
        h.stage().add_child(screen_below);
    }
    // Kept apart from SetUp so that the bag, the textures and the recorder are in place before the
    // layer is made.
    void build() {
        layer = std::make_shared<alert_game>();
        h.stage().add_child(layer);
        layer->set_visible(false);  // as the navigator leaves it
    }
    void send(const std::string& id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }
    int visible_panels() const {
        int n = 0;
        for (auto& p : layer->panels()) n += p->visible();
        return n;
    }
    // Keeps the entries that begin with the prefix, in their order. It lets a test check the
    // screen messages and the sounds separately when one action causes both.
    static std::vector<std::string> only(const strings& log, const std::string& prefix) {
        strings out;
        for (auto& s : log)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(alert_layer, EachOpeningIdShowsExactlyItsPanelWithThePopSound) {
    build();
    struct row {
        const char* id;
        std::shared_ptr<engine::node> panel;
        bool coin_bar;
    };
    // The refill panel sends pause_game when it opens, and this fake answers it. Tweens are left
    // running here, as the test looks at what is shown and not at movement.
    fake_level level(false);
    const row rows[] = {
        {"open_alert_init_gme", layer->panel<alert_game_init>(), false},
        {"open_alert_pause", layer->panel<alert_game_pause>(), false},
        {"open_alert_powerups", layer->panel<alert_game_powerups>(), true},
        {"open_alert_init_gme", layer->panel<alert_game_init>(), false},  // after another: the newest wins
        {"open_alert_loading", nullptr, false},
        {"open_alert_pause", layer->panel<alert_game_pause>(), false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        rec->clear();
        send(r.id);
        EXPECT_TRUE(layer->visible());
        EXPECT_TRUE(layer->curtain()->visible());
        EXPECT_EQ(layer->shown_panel(), r.panel);
        EXPECT_EQ(visible_panels(), r.panel ? 1 : 0);
        EXPECT_EQ(layer->loader()->visible(), r.panel == nullptr);
        EXPECT_EQ(layer->loader()->busy(), r.panel == nullptr);
        EXPECT_EQ(layer->coin_bar()->visible(), r.coin_bar);
        // One opening gives one pop, the loading view included, and the pause that the refill
        // panel causes adds no second one.
        EXPECT_EQ(only(rec->log, "SOUNDS"), strings{"SOUNDS_ACTIONS:pop_pup"});
        h.seconds(1);
    }
    // An id that nobody registered is reported by the return value, not by an exception.
    EXPECT_FALSE(layer->open("no_such_panel"));
}

TEST_F(alert_layer, PanelsStandInDrawingOrderUnderTheCoinBarAndEffects) {
    build();
    auto later = layer->add_panel<probe_panel>(probe_ids::probe);
    auto fx = engine::make<engine::node>();
    layer->add_effect(fx);
    const auto& kids = layer->children();
    // A node that is not among the children gets the index one past the last, so a lost node shows
    // up as a wrong order.
    auto index = [&](const std::shared_ptr<engine::node>& n) {
        return std::find(kids.begin(), kids.end(), n) - kids.begin();
    };
    EXPECT_EQ(index(layer->curtain()), 0);
    EXPECT_EQ(index(layer->loader()), 1);
    EXPECT_LT(index(layer->panel<alert_game_init>()), index(layer->panel<alert_game_pause>()));
    EXPECT_LT(index(layer->panel<alert_game_pause>()), index(layer->panel<alert_game_powerups>()));
    EXPECT_LT(index(layer->panel<alert_game_powerups>()), index(later));
    // A panel plugged in later goes directly beneath the coin bar, above the built-in panels, so
    // the bar is never covered by a panel.
    EXPECT_EQ(index(later) + 1, index(layer->coin_bar()));
    // Effects stand above the coin bar, the latest on top.
    EXPECT_LT(index(layer->coin_bar()), index(fx));
    EXPECT_EQ(index(fx), static_cast<std::ptrdiff_t>(kids.size()) - 1);
    EXPECT_FLOAT_EQ(later->x(), W / 2);
    EXPECT_FLOAT_EQ(later->y(), H / 2);
    // It is made visible first, so that finding it hidden afterwards is the work of the opening.
    fx->set_visible(true);
    send(probe_ids::probe);
    EXPECT_FALSE(fx->visible());  // every opening hides the effects
}

TEST_F(alert_layer, APluggedPanelOpensByEachOfItsIdsThroughItsOwnFill) {
    build();
    // The first id has no fill named and falls back to init; the second names fin. Both ids open
    // the same panel, and each fill runs once.
    auto status = layer->add_panel<probe_panel>({{probe_ids::init_probe}, {probe_ids::fin_probe, &probe_panel::fin}});
    send(probe_ids::init_probe);
    send(probe_ids::fin_probe);
    EXPECT_EQ(status->inits, 1);
    EXPECT_EQ(status->fins, 1);
    EXPECT_EQ(layer->shown_panel(), status);
}

TEST_F(alert_layer, EntranceSlidesUpFromBelowAndStraightensTheTilt) {
    build();
    // Probes in the places of later panels: the id alone decides the entrance.
    auto late = layer->add_panel<probe_panel>("init_fin_level");
    auto still = layer->add_panel<probe_panel_2>("init_show_achieve");
    auto intro = layer->panel<alert_game_init>();

    send(alert_game_ids::open_alert_init_gme);
    // The opening puts the panel at its start at once, before any frame: 500 below the screen's
    // lower edge and tilted by 0.3 radians. After 0.25 seconds it is on its way, and after 0.6 it
    // stands upright at the centre.
    EXPECT_FLOAT_EQ(intro->y(), H + 500);
    EXPECT_NEAR(intro->rotation(), 0.3, 1e-6);
    h.seconds(0.25);
    EXPECT_LT(intro->y(), H + 500);
    EXPECT_GT(intro->y(), H / 2);
    h.seconds(0.35);
    EXPECT_FLOAT_EQ(intro->y(), H / 2);
    EXPECT_NEAR(intro->rotation(), 0.0, 1e-6);

    // Opened again mid-slide, the slide starts over from below.
    send(alert_game_ids::open_alert_pause);
    h.seconds(0.2);
    // This comes 0.2 seconds into the first slide. The second opening has to put the panel back at
    // 1636 and then finish in the usual time, with nothing left of the interrupted slide to
    // disturb the end position.
    send(alert_game_ids::open_alert_pause);
    EXPECT_FLOAT_EQ(layer->panel<alert_game_pause>()->y(), H + 500);
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(layer->panel<alert_game_pause>()->y(), H / 2);
    EXPECT_NEAR(layer->panel<alert_game_pause>()->rotation(), 0.0, 1e-6);

    // The late entrance holds a tenth of a second more.
    layer->init_fin_level();
    // A few frames in, the panel has not moved yet: the extra delay comes before the slide and
    // does not make the slide slower.
    h.frames(5);
    EXPECT_FLOAT_EQ(late->y(), H + 500);
    h.seconds(0.7);
    EXPECT_FLOAT_EQ(late->y(), H / 2);
    EXPECT_NEAR(late->rotation(), 0.0, 1e-6);

    // In place: shown where it stands, no tilt.
    still->set_position(100, 200);
    send(alert_game_ids::init_show_achieve);
    EXPECT_TRUE(still->visible());
    EXPECT_FLOAT_EQ(still->y(), 200);
    EXPECT_FLOAT_EQ(still->rotation(), 0);
    EXPECT_FALSE(h.rt.tweens().is_tweening(still.get()));
}

TEST_F(alert_layer, CoinBarSlidesInFromTheLeftWithTheRefillAndPathsPanelsOnly) {
    build();
    auto paths = layer->add_panel<probe_panel>("open_shop_paths");
    auto other = layer->add_panel<probe_panel_2>("init_end_path");
    layer->open_shop_paths();
    EXPECT_TRUE(layer->coin_bar()->visible());
    EXPECT_FLOAT_EQ(layer->coin_bar()->x(), -500);
    // Another opening takes the bar away even while it is still sliding in, so the bar belongs to
    // the panel being shown and not to the layer as a whole.
    layer->init_end_path();
    EXPECT_FALSE(layer->coin_bar()->visible());
    EXPECT_EQ(layer->shown_panel(), other);
    fake_level level(true);  // the refill panel's pause holds every tween that exists
    send(alert_game_ids::open_alert_powerups);
    auto bar = layer->coin_bar();
    EXPECT_TRUE(bar->visible());
    EXPECT_FLOAT_EQ(bar->x(), -500);
    EXPECT_FLOAT_EQ(bar->y(), 40);
    h.seconds(0.9);
    // Made after the panel's pause, the entrance is not held by it.
    EXPECT_FLOAT_EQ(bar->x(), 0);
    // The panel has arrived too, so its own slide was also started after the pause that its
    // opening caused. Started earlier, it would have been stopped below the screen.
    EXPECT_FLOAT_EQ(layer->panel<alert_game_powerups>()->y(), H / 2);
    send(alert_game_ids::open_alert_pause);
    EXPECT_FALSE(bar->visible());
}

TEST_F(alert_layer, TheCurtainTakesEveryTouchWhileTheLayerShows) {
    build();
    // Black at 0.6 over the whole screen, with some to spare on every side.
    const engine::rect cover = layer->curtain()->bounds_in(&h.stage());
    EXPECT_LT(cover.x, 0);
    EXPECT_LT(cover.y, 0);
    EXPECT_GT(cover.x + cover.width, W);
    EXPECT_GT(cover.y + cover.height, H);
    EXPECT_EQ(layer->curtain()->plane->color(), 0x000000u);
    EXPECT_FLOAT_EQ(layer->curtain()->alpha(), 0.6f);
    // With the layer hidden the tap reaches the screen, which shows that the later taps are
    // stopped by the curtain and not by a quad that hears nothing.
    h.tap(5, 5);
    EXPECT_EQ(touches_below, 1);
    send(alert_game_ids::open_alert_init_gme);
    h.seconds(1);
    for (auto [x, y] : {std::pair{5.0f, 5.0f}, {W - 3, H - 3}, {W / 2, 60.0f}}) h.tap(x, y);
    send(alert_game_ids::open_alert_loading);
    h.tap(W / 2, H / 2);
    // Four taps were made since the last count, three around a panel and one over the loader, and
    // none came through.
    EXPECT_EQ(touches_below, 1);
    send(alert_game_ids::close_alerts);
    h.tap(W / 2, H / 2);
    EXPECT_EQ(touches_below, 2);
}

TEST_F(alert_layer, CloseAlertsHidesAndHandsBackOnlyWhileThePauseFlagIsSet) {
    build();
    struct row {
        bool flag;
        bool shown_first;
        strings sent;
    };
    // No fake level listens here, so pause_game ends in the log and opens nothing. The third row
    // finds the layer hidden by the second: the hand-back depends on the flag, not on whether
    // something was showing.
    const row rows[] = {
        {false, true, {"CHANGE_SCREEN:close_alerts"}},
        {true, true, {"CHANGE_SCREEN:close_alerts", "CHANGE_SCREEN:pause_game"}},
        {true, false, {"CHANGE_SCREEN:close_alerts", "CHANGE_SCREEN:pause_game"}},  // already hidden
    };
    for (const auto& r : rows) {
        if (r.shown_first) send(alert_game_ids::open_alert_pause);
        // Set after the opening, so that the value read by the close is the row's own.
        h.datos().set(zamp_game_single_keys::set_pause_alert, r.flag);
        rec->clear();
        send(alert_game_ids::close_alerts);
        EXPECT_FALSE(layer->visible());
        EXPECT_EQ(rec->log, r.sent);                                                    // closing plays nothing
        EXPECT_EQ(h.datos().get_bool(zamp_game_single_keys::set_pause_alert), r.flag);  // never cleared here
    }
}

TEST_F(alert_layer, RefillPanelHandsBackToThePausePanelAndResumeEndsIt) {
    build();
    fake_level level(true);

    send(alert_game_ids::open_alert_powerups);
    // The opening sets the pause flag to true and open_alert_pauused to false before it sends
    // pause_game. That is why no open_alert_pause follows, although the test started with the
    // panel allowed.
    EXPECT_EQ(only(rec->log, "CHANGE"), (strings{"CHANGE_SCREEN:open_alert_powerups", "CHANGE_SCREEN:pause_game"}));
    EXPECT_TRUE(h.datos().get_bool(zamp_game_single_keys::set_pause_alert));
    EXPECT_TRUE(h.datos().get_bool(zamp_game_single_keys::open_alert_pauused));  // the game's pause set it back
    EXPECT_EQ(layer->shown_panel(), layer->panel<alert_game_powerups>());
    h.seconds(1);

    rec->clear();
    h.tap(*layer->panel<alert_game_powerups>()->bot_close);
    // One tap runs this whole chain, each message sent while the one before it is still being
    // handled. The layer must hide itself before it sends pause_game; hiding afterwards would also
    // hide the pause panel that the message has just opened.
    EXPECT_EQ(only(rec->log, "CHANGE"), (strings{"CHANGE_SCREEN:close_powers", "CHANGE_SCREEN:close_alerts",
                                                 "CHANGE_SCREEN:pause_game", "CHANGE_SCREEN:open_alert_pause"}));
    EXPECT_TRUE(layer->visible());  // shown again inside the close
    EXPECT_EQ(layer->shown_panel(), layer->panel<alert_game_pause>());
    EXPECT_EQ(level.pauses, 2);
    h.seconds(1);

    rec->clear();
    h.tap(*layer->panel<alert_game_pause>()->bot_play);
    // No pause_game follows this time, because the resume cleared the flag before the alerts were
    // closed.
    EXPECT_EQ(only(rec->log, "CHANGE"), (strings{"CHANGE_SCREEN:resume_game", "CHANGE_SCREEN:close_alerts"}));
    EXPECT_FALSE(layer->visible());
    EXPECT_FALSE(test_support::written(h.datos(), zamp_game_single_keys::set_pause_alert).as_bool());
}

TEST_F(alert_layer, APackBoughtFromTheRefillPanelReturnsToThePausePanelOnce) {
    build();
    h.stage().add_child(std::make_shared<manager_coins>());
    fake_level level(true);
    // 450 coins cover one pack at 300 and leave 150, which is too little for the second try.
    h.datos().set(manager_coins_keys::coins, 450);
    send(alert_game_ids::open_alert_powerups);
    h.seconds(1);
    rec->clear();
    h.tap(*layer->panel<alert_game_powerups>()->bots_get[0]);  // the top row buys hints
    EXPECT_EQ(only(rec->log, "CHANGE"),
              (strings{"CHANGE_SCREEN:bot_get_power_3", "CHANGE_SCREEN:add_powerup", "CHANGE_SCREEN:close_alerts",
                       "CHANGE_SCREEN:pause_game", "CHANGE_SCREEN:open_alert_pause"}));
    EXPECT_EQ(h.datos().get_int(manager_coins_keys::coins), 150);
    EXPECT_EQ(layer->shown_panel(), layer->panel<alert_game_pause>());

    // Too few coins for a second pack: the panel stays and can still be closed.
    send(alert_game_ids::open_alert_powerups);
    // Cleared after the opening, so the log holds what the tap alone causes: the button's own
    // link, with no purchase and no close behind it.
    rec->clear();
    h.seconds(1);
    h.tap(*layer->panel<alert_game_powerups>()->bots_get[1]);
    EXPECT_EQ(only(rec->log, "CHANGE"), strings{"CHANGE_SCREEN:bot_get_power_1"});
    EXPECT_EQ(layer->shown_panel(), layer->panel<alert_game_powerups>());
    EXPECT_EQ(h.datos().get_int(manager_coins_keys::coins), 150);
}

TEST_F(alert_layer, AnOpeningFromInsideAFillRunsToTheEndFirst) {
    build();
    auto outer = layer->add_panel<probe_panel>(probe_ids::outer);
    strings order;
    outer->on_init = [&] {
        // The pause panel's opening starts and finishes inside the fill of the outer one. The
        // outer opening then goes on: its panel ends visible at the start of its entrance, so
        // showing and sliding come after the fill.
        send(alert_game_ids::open_alert_pause);
        order.push_back(layer->shown_panel() == layer->panel<alert_game_pause>() ? "pause shown" : "?");
    };
    send(probe_ids::outer);
    EXPECT_EQ(order, strings{"pause shown"});
    EXPECT_TRUE(outer->visible());
    EXPECT_FLOAT_EQ(outer->y(), H + 500);
}

struct level_panels : alert_layer {};

TEST_F(level_panels, IntroShowsTheLevelNumberAloneAndTheLevelsHelpText) {
    build();
    auto intro = layer->panel<alert_game_init>();
    // The level stays at 7 while the path changes, so the help text must be looked up by both. The
    // title shows the level number alone.
    for (int path : {1, 2, 4}) {
        h.datos().set(manager_levels_keys::current_path, path);
        h.datos().set(level_tables_keys::of(path, level_tables_keys::_txt_, 7), engine::key("help of path ", path));
        send(alert_game_ids::open_alert_init_gme);
        EXPECT_EQ(intro->txt_title->txt_campo->text(), "Level 7");
        EXPECT_EQ(intro->txt_info->txt_campo->text(), engine::key("help of path ", path));
    }
    // Read again at each opening: a level change shows the new text.
    h.datos().set(manager_levels_keys::current_level, 8);
    // The loop has left the path at 4, so the text for level 8 is stored under that path.
    h.datos().set(level_tables_keys::of(4, level_tables_keys::_txt_, 8), "next");
    send(alert_game_ids::open_alert_pause);
    auto pause = layer->panel<alert_game_pause>();
    EXPECT_EQ(pause->txt_title->txt_campo->text(), "Paused");
    EXPECT_EQ(pause->txt_info->txt_campo->text(), "next");
}

TEST_F(level_panels, ButtonsSendTheirLinksAfterTheClickAndTheDimmedReplayTakesNoTouch) {
    build();
    auto intro = layer->panel<alert_game_init>();
    auto pause = layer->panel<alert_game_pause>();
    struct row {
        const char* opening;
        std::shared_ptr<mc_boton> button;
        strings sent;
    };
    // The dimmed replay button of the intro gives an empty list: not even the click sounds. Its
    // counterpart on the pause panel is live and sends reset_game.
    const row rows[] = {
        {"open_alert_init_gme", intro->bot_menu, {"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:open_levels"}},
        {"open_alert_init_gme", intro->bot_play, {"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:init_game"}},
        {"open_alert_init_gme", intro->bot_reset, {}},
        {"open_alert_pause", pause->bot_menu, {"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:end_game"}},
        {"open_alert_pause", pause->bot_play, {"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:resume_game"}},
        {"open_alert_pause", pause->bot_reset, {"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:reset_game"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button->Link);
        send(r.opening);
        // The tap goes to where the button is, so the slide has to be over first. Clearing the log
        // afterwards drops the opening and its pop.
        h.seconds(1);
        rec->clear();
        h.tap(*r.button);
        EXPECT_EQ(rec->log, r.sent);
    }
    EXPECT_FLOAT_EQ(intro->bot_reset->alpha(), 0.4f);
    EXPECT_FLOAT_EQ(intro->bot_play->y(), 200);
    EXPECT_FLOAT_EQ(pause->bot_play->y(), 195);
}

TEST_F(level_panels, RefillRowsRunHintSlowDownAlphabetBoardEachBuyingItsOwnKind) {
    build();
    auto refill = layer->panel<alert_game_powerups>();
    EXPECT_EQ(refill->txt_title->txt_campo->text(), "Power-Ups");
    // The rows do not follow the numbers in the links: from top to bottom they are 3, 1 and 2,
    // spaced 150 apart. A tap on a row buys by its link, so links and rows have to be changed
    // together.
    const char* links[] = {"bot_get_power_3", "bot_get_power_1", "bot_get_power_2"};
    const float ys[] = {-70, 80, 230};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(refill->bots_get[i]->Link, links[i]);
        EXPECT_FLOAT_EQ(refill->bots_get[i]->y(), ys[i]);
        EXPECT_FLOAT_EQ(refill->bots_get[i]->x(), 100);
    }
    EXPECT_EQ(refill->bot_close->Link, "close_powers");
}

}  // namespace

// The power-up bar: its slots, the spend and refill rules, the two layers of enabling, the
// tutorial gating of path 1 and its aid.
#include "display/huds/hud_single_powerups.hpp"

#include <gtest/gtest.h>

#include "display/elements/mc_powerup_help_ids.hpp"
#include "display/huds/hud_bots_powerups_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/bag.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/powerup_stage.hpp"

namespace {

using strings = std::vector<std::string>;

// The opacity a node is drawn at: its own times its ancestors'.
float drawn_alpha(const engine::node& n) {
    float a = 1;
    for (const engine::node* p = &n; p; p = p->parent()) a *= p->alpha();
    return a;
}

bool drawn(const engine::node& n) {
    for (const engine::node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

struct bar : test_support::powerup_stage {
    std::shared_ptr<hud_single_powerups> b = engine::make<hud_single_powerups>();

    bar() { h.stage().add_child(b); }
    void play(int path, int level) {
        h.datos().set(manager_levels_keys::current_path, path);
        h.datos().set(manager_levels_keys::current_level, level);
        b->reset();
        b->init();
        // As the level screen does at every start of play.
        for (int k = 1; k <= 3; ++k)
            EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, engine::key("active_powerup_", k));
        h.seconds(0.8);  // the slide-in is over
        bus.clear();
    }
    // A player's tap on the visible button of a kind, through hit-testing.
    void tap_kind(int kind) { h.tap(*b->slot(kind)->button(kind)->Imagen); }
    std::int64_t count(int kind) const {
        return GlobalObjects::datos.get_int(engine::key(hud_single_powerups_keys::powerup_, kind));
    }
    std::string badge(int kind) const { return b->slot(kind)->txt_count->txt_campo->text(); }
};

TEST_F(bar, SlotsStandAtTheFootOfTheScreenAndAreStowedAtEverySetUp) {
    EXPECT_EQ(b->bot_hint->x(), 120);
    EXPECT_EQ(b->bot_time->x(), 280);
    EXPECT_EQ(b->bot_board->x(), 440);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(b->slot(k)->kind(), k);
    b->reset();
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(b->slot(k)->y(), H + 150);
    EXPECT_FALSE(b->help->visible());
    b->init();
    h.frames(3);
    // The slow-down slot moves first, the board slot 0.1 s later, the hint slot 0.2 s later.
    EXPECT_LT(b->bot_time->y(), H + 150);
    EXPECT_EQ(b->bot_board->y(), H + 150);
    EXPECT_EQ(b->bot_hint->y(), H + 150);
    h.seconds(0.8);
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(b->slot(k)->y(), H - 70);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(badge(k), "6");
}

TEST_F(bar, ATapSpendsOneUseAsksForTheEffectThenGreysAndSaves) {
    struct row {
        int kind;
        strings events;
    };
    const row rows[] = {
        {1,
         {"CHANGE_SCREEN:check_powerup_reset_time", "CHANGE_SCREEN:powerup_reset_time",
          "CHANGE_SCREEN:desactive_powerup_1", "CHANGE_SCREEN:desactive_powerup_2",
          "FLURRY:set_flurry:LEVEL_USE_POWERUP_1", "SHARED_EVENT:save_powewups"}},
        {2,
         {"CHANGE_SCREEN:check_powerup_add_board", "CHANGE_SCREEN:powerup_add_board",
          "CHANGE_SCREEN:desactive_powerup_2", "FLURRY:set_flurry:LEVEL_USE_POWERUP_2", "SHARED_EVENT:save_powewups"}},
        {3,
         {"CHANGE_SCREEN:check_powerup_hint", "CHANGE_SCREEN:powerup_set_hint", "CHANGE_SCREEN:desactive_powerup_3",
          "FLURRY:set_flurry:LEVEL_USE_POWERUP_3", "SHARED_EVENT:save_powewups"}},
    };
    for (const auto& r : rows) {
        play(2, 1);
        tap_kind(r.kind);
        strings got;
        for (auto& e : heard())
            if (e != "SOUNDS_ACTIONS:click") got.push_back(e);
        EXPECT_EQ(got, r.events) << r.kind;
        EXPECT_EQ(count(r.kind), 5) << r.kind;
        EXPECT_EQ(badge(r.kind), "5") << r.kind;
        EXPECT_FALSE(b->slot(r.kind)->button(r.kind)->touchable()) << r.kind;
        h.datos().set(engine::key(hud_single_powerups_keys::powerup_, r.kind), 6);
    }
}

TEST_F(bar, TheLastUseGreysTheButtonAndTheNextTapOpensTheRefillPanel) {
    play(2, 1);
    h.datos().set(engine::key(hud_single_powerups_keys::powerup_, 3), 1);
    tap_kind(3);
    EXPECT_EQ(count(3), 0);
    EXPECT_EQ(badge(3), "0");
    EXPECT_FLOAT_EQ(drawn_alpha(*b->bot_hint->bot_hint), 0.5f);
    // The next word enables it again; with nothing left the tap asks for the refill panel only.
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_3);
    bus.clear();
    tap_kind(3);
    EXPECT_EQ(heard(), (strings{"SOUNDS_ACTIONS:click", "CHANGE_SCREEN:check_powerup_hint",
                                "CHANGE_SCREEN:open_alert_powerups", "SHARED_EVENT:save_powewups"}));
    EXPECT_EQ(count(3), 0);
}

TEST_F(bar, NothingIsSpentOrRefilledOnceTheLevelIsOver) {
    play(2, 1);
    h.datos().set(manager_levels_keys::game_end, true);
    h.datos().set(engine::key(hud_single_powerups_keys::powerup_, 2), 0);
    for (int k = 1; k <= 3; ++k) b->check_powerup(k);
    EXPECT_EQ(heard(), strings{});
    EXPECT_EQ(count(1), 6);
    EXPECT_EQ(count(3), 6);
}

TEST_F(bar, EnableAndDisableCommandsReachTheirKindInEverySlotOfEveryBar) {
    auto other = engine::make<hud_bots_powerups>(100, 100);
    h.stage().add_child(other);
    other->set_bot(2);
    play(2, 1);
    // A board other than the single-player one: the buttons still hear the commands.
    h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::desactive_powerup_2);
    for (auto* s : {b->bot_board.get(), other.get()}) {
        EXPECT_FLOAT_EQ(s->bot_board->alpha(), 0.5f);
        EXPECT_FALSE(s->bot_board->touchable());
    }
    EXPECT_TRUE(b->bot_time->bot_time->touchable());
    h.datos().set(manager_levels_keys::board_type_game, "SINGLE");
    bus.clear();
    tap_kind(2);
    EXPECT_EQ(heard(), strings{});  // a greyed button takes no tap
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_bots_powerups_ids::active_powerup_2);
    EXPECT_FLOAT_EQ(other->bot_board->alpha(), 1.0f);
    EXPECT_TRUE(b->bot_board->bot_board->touchable());
}

TEST_F(bar, TheFirstLevelsOfPathOneIntroduceTheKindsOneByOne) {
    struct row {
        int path, level;
        bool hint, time, board;
        int pointer_slot;  // kind under the pointer, 0 for none
    };
    const row rows[] = {
        {1, 1, true, false, false, 3}, {1, 2, true, false, false, 0}, {1, 3, true, true, false, 1},
        {1, 4, true, true, false, 0},  {1, 5, true, true, false, 0},  {1, 6, true, true, true, 2},
        {1, 7, true, true, true, 0},   {2, 1, true, true, true, 0},   {4, 3, true, true, true, 0},
    };
    for (const auto& r : rows) {
        play(r.path, r.level);
        const bool on[] = {false, r.time, r.board, r.hint};
        for (int k = 1; k <= 3; ++k) {
            auto& s = *b->slot(k);
            EXPECT_EQ(s.touchable(), on[k]) << r.path << ":" << r.level << " kind " << k;
            EXPECT_FLOAT_EQ(s.alpha(), on[k] ? 1.0f : 0.5f) << r.path << ":" << r.level << " kind " << k;
            EXPECT_EQ(s.power_count->visible(), on[k]) << r.path << ":" << r.level << " kind " << k;
            EXPECT_EQ(s.txt_count->visible(), on[k]) << r.path << ":" << r.level << " kind " << k;
        }
        EXPECT_EQ(drawn(*b->help->pointer), r.pointer_slot != 0) << r.path << ":" << r.level;
        if (r.pointer_slot) {
            // It points at its button from just above it: over the button's middle, its tip at
            // most a few units above the button's top at the low end of its bob, 30 higher at
            // the top end.
            const auto button = b->slot(r.pointer_slot)->button(r.pointer_slot)->bounds_in(&h.stage());
            float lo = 0, hi = -100, lowest_tip = -1e9f;
            for (int i = 0; i < 70; ++i) {
                h.frames(1);
                lo = std::min(lo, b->help->pointer->y());
                hi = std::max(hi, b->help->pointer->y());
                const auto p = b->help->pointer->bounds_in(&h.stage());
                EXPECT_NEAR(p.x + p.width / 2, button.x + button.width / 2, 0.5f) << r.level;
                lowest_tip = std::max(lowest_tip, p.y + p.height);
            }
            EXPECT_NEAR(hi - lo, 30, 0.5);
            EXPECT_LE(lowest_tip, button.y) << r.level;
            EXPECT_GE(lowest_tip, button.y - 15) << r.level;
        }
        // A tap on a switched-off slot reaches nothing.
        bus.clear();
        if (!r.board) tap_kind(2);
        EXPECT_EQ(heard(), strings{});
    }
}

TEST_F(bar, ASlowDownUseOnLevelThreeShowsAQuarterOpacityBoardAndItsPictureOncePerRun) {
    play(1, 3);
    tap_kind(1);
    EXPECT_FLOAT_EQ(drawn_alpha(*b->bot_board->bot_board), 0.25f);
    EXPECT_TRUE(drawn(*b->help->pictures[1]));
    EXPECT_FALSE(drawn(*b->help->pointer));
    h.seconds(0.31);
    EXPECT_NEAR(b->help->pictures[1]->y(), 30, 0.01);
    EXPECT_NEAR(b->help->pictures[1]->alpha(), 1, 0.01);
    h.seconds(3.6);
    EXPECT_TRUE(drawn(*b->help->pictures[1]));
    h.seconds(0.2);  // 4 s after the use
    EXPECT_FALSE(b->help->visible());
    EXPECT_FALSE(drawn(*b->help->pictures[1]));
    // The same level again in the same run: the pointer comes back, the picture does not.
    play(1, 3);
    EXPECT_TRUE(drawn(*b->help->pointer));
    tap_kind(1);
    EXPECT_FALSE(drawn(*b->help->pictures[1]));
    EXPECT_TRUE(h.datos().get_bool(mc_powerup_help_keys::show_powerup_help, true));
}

TEST_F(bar, EachPictureBelongsToItsLevelAndAllThreeEndTheHelpForTheRun) {
    h.datos().set(mc_powerup_help_keys::show_powerup_help, true);
    // A use on another level of the path shows nothing.
    const std::pair<int, int> elsewhere[] = {{2, 3}, {4, 1}, {7, 2}, {6, 3}};  // (level, kind)
    for (auto [level, kind] : elsewhere) {
        play(1, level);
        tap_kind(kind);
        for (auto& p : b->help->pictures) EXPECT_FALSE(drawn(*p)) << level;
    }
    const std::pair<int, int> uses[] = {{3, 1}, {6, 2}, {1, 3}};
    for (auto [level, kind] : uses) {
        play(1, level);
        tap_kind(kind);
        const int picture = kind == 3 ? 1 : (kind == 1 ? 2 : 3);
        EXPECT_TRUE(drawn(*b->help->pictures[static_cast<std::size_t>(picture - 1)])) << level;
        h.seconds(4.1);
    }
    EXPECT_FALSE(h.datos().get_bool(mc_powerup_help_keys::show_powerup_help, true));
}

TEST_F(bar, HelpOffHidesTheAidAndItsLateHideChangesNothing) {
    play(1, 1);
    tap_kind(3);
    b->help_off();
    EXPECT_FALSE(b->help->visible());
    play(1, 2);
    h.seconds(4.1);  // the pending hide of the first picture runs now
    EXPECT_FALSE(b->help->visible());
}

TEST_F(bar, RefillsAddToTheirKindOnTheirOwnBoardAndRedrawEveryBadge) {
    play(2, 1);
    auto& bus_ = EventCentral::getInstance();
    bus_.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_powerup,
              {{hud_single_powerups_fields::power, 2}});
    EXPECT_EQ(count(2), 11);
    EXPECT_EQ(badge(2), "11");
    EXPECT_EQ(heard().back(), "SHARED_EVENT:save_powewups");
    // A prize refill counts only on the prize board, whether the bar shows or not.
    bus_.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_prize_powerup,
              {{hud_single_powerups_fields::power, 1}, {hud_single_powerups_fields::count, 3}});
    EXPECT_EQ(count(1), 6);
    h.datos().set(manager_levels_keys::board_type_game, "PRIZE");
    b->set_visible(false);
    for (int k = 1; k <= 3; ++k)
        bus_.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_prize_powerup,
                  {{hud_single_powerups_fields::power, k}, {hud_single_powerups_fields::count, 3}});
    bus_.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::add_powerup,
              {{hud_single_powerups_fields::power, 3}});
    EXPECT_EQ(count(1), 9);
    EXPECT_EQ(count(2), 14);
    EXPECT_EQ(count(3), 9);
    EXPECT_EQ(badge(1), "9");
    // A spend command on another board is not this bar's.
    bus.clear();
    bus_.send(ProjectEvent::CHANGE_SCREEN, hud_single_powerups_ids::check_powerup_hint);
    EXPECT_EQ(count(3), 9);
    EXPECT_EQ(heard(), strings{"CHANGE_SCREEN:check_powerup_hint"});
}

}  // namespace

// Where the texts of a few crowded places stand, measured from the built fonts and pictures: the
// challenge start panel over its board, the level's labels on the top bar, the achievements'
// rows, and the player pictures of players without a photo.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Main_ids.hpp"
#include "app/play_level.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_multiplayer_pause.hpp"
#include "display/alertas/alert_multiplayer_status.hpp"
#include "display/elements/mc_item_friends.hpp"
#include "display/huds/hud_multiplayer.hpp"
#include "display/huds/hud_single.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/match_keys.hpp"
#include "menus/menu_friends.hpp"
#include "screens/zamp_achieve.hpp"
#include "screens/zamp_friends.hpp"
#include "screens/zamp_game_multiplayer.hpp"
#include "screens/zamp_game_multiplayer_ids.hpp"
#include "support/game_harness.hpp"
#include "support/rect_checks.hpp"

namespace {

using test_support::game_harness;

using test_support::describe;
using test_support::inside;
using test_support::overlap;

engine::rect inset(engine::rect r, float left, float top, float right, float bottom) {
    return {r.x + left, r.y + top, r.width - left - right, r.height - top - bottom};
}

// Where a node comes in the drawing of the stage (parents before children, children in order).
int drawing_order(const engine::node& top, const engine::node& n) {
    int count = 0, found = -1;
    std::function<void(const engine::node&)> walk = [&](const engine::node& at) {
        if (&at == &n) found = count;
        ++count;
        for (const auto& c : at.children()) walk(*c);
    };
    walk(top);
    return found;
}

// The badge of a player picture without a photo: a picture of "player_levels_placeholder" among
// its children.
const mc_image* badge_of(const engine::node& picture) {
    for (const auto& c : picture.children())
        if (auto pic = std::dynamic_pointer_cast<mc_image>(c);
            pic && pic->Imagen->get_texture() && pic->Imagen->get_texture()->name == "player_levels_placeholder")
            return pic.get();
    return nullptr;
}

struct panel_layout : ::testing::Test {
    game_harness g{game_harness::setup{.fonts = test_support::built_fonts::real}};
    engine::bag& d() { return g.datos(); }

    // A new match of the local player, as the match manager leaves it before the board opens.
    void new_match(std::int64_t letters, std::int64_t seconds) {
        namespace k = match_keys;
        d().set(mc_app42_keys::localPlayer_id, "me");
        d().set(k::isNewMatch, true);
        d().set(k::isMatchEnded, false);
        d().set(k::challenge_time, seconds);
        d().set(k::challenge_letters, letters);
        d().set(k::match_config, engine::value::make_list({seconds, letters}));
        d().set(k::player_1_id, "me");
        d().set(k::player_1_alias, "Me");
        d().set(k::player_1_words, 0);
        d().set(k::player_2_id, "bo");
        d().set(k::player_2_alias, "Opponent");
        d().set(k::player_2_words, 0);
        d().set(k::match_id, "");
        d().set(k::Turno, "me");
        d().set(k::Ganador, "");
        d().set(k::player_1_photo, "");
        d().set(k::player_2_photo, "");
        d().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    }
};

// The rules of a new match keep their two lines, under the title's underline and above the
// players, inside the card; the close button stands on the card, off the board's counts.
TEST_F(panel_layout, TheChallengeStartPanelsRulesStandInTheirBoxAndItsCloseButtonOffTheCounts) {
    for (auto [letters, seconds] : {std::pair{3, 60}, std::pair{6, 120}}) {
        new_match(letters, seconds);
        EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game);
        g.run_seconds(2.5);
        auto panel = g.alerts->panel<alert_multiplayer_status>();
        ASSERT_EQ(g.alerts->shown_panel(), std::static_pointer_cast<engine::node>(panel));
        const auto& stage = g.stage();
        const std::string rules = panel->txt_info->txt_campo->text();
        EXPECT_NE(rules.find("Spell as many words with"), std::string::npos);
        EXPECT_EQ(panel->txt_info->txt_campo->layout().lines_drawn, 2) << rules;
        EXPECT_EQ(panel->txt_info->txt_campo->layout().lines_total, 2) << rules;

        engine::rect card{}, underline{};
        for (const auto& c : panel->children())
            if (auto pic = std::dynamic_pointer_cast<mc_image>(c); pic && pic->Imagen->get_texture()) {
                const auto& name = pic->Imagen->get_texture()->name;
                if (name == "prompts_bg") card = pic->bounds_in(&stage);
                if (name == "prompt_underline") underline = pic->bounds_in(&stage);
            }
        ASSERT_GT(card.width, 0);
        ASSERT_GT(underline.width, 0);
        // The card's face inside its two rims (the picture's rims lie 12 px in from its edges).
        const auto face = inset(card, 14, 14, 14, 14);
        const auto info = panel->txt_info->txt_campo->bounds_in(&stage);
        EXPECT_GT(info.y, underline.y + underline.height) << describe(info) << " under " << describe(underline);
        EXPECT_TRUE(inside(info, face)) << describe(info) << " off " << describe(face);
        for (const auto& card_pic : {panel->player_left->smile, panel->player_right->smile})
            EXPECT_FALSE(overlap(info, card_pic->bounds_in(&stage))) << describe(info);
        const auto title = panel->txt_title->txt_campo->bounds_in(&stage);
        EXPECT_FALSE(overlap(info, title));

        ASSERT_TRUE(panel->bot_close->visible());
        const auto close = panel->bot_close->bounds_in(&stage);
        EXPECT_TRUE(inside(close, card)) << describe(close);
        EXPECT_FALSE(overlap(close, title)) << describe(close) << " over " << describe(title);
        auto hud = find_module<zamp_game_multiplayer>(*g.app)->HUD;
        for (const auto& count : {hud->txt_local, hud->txt_oponent}) {
            const auto b = count->txt_campo->bounds_in(&stage);
            EXPECT_FALSE(overlap(close, b))
                << describe(close) << " over " << count->txt_campo->text() << " at " << describe(b);
        }
        // The close button is the finger's at its centre.
        EXPECT_TRUE(g.press(*panel->bot_close));
        g.run_seconds(1);
    }
}

// The pause panel of a turn spells the same rules on two lines.
TEST_F(panel_layout, TheChallengePausePanelsRulesKeepTheirTwoLines) {
    new_match(3, 60);
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, zamp_game_multiplayer_ids::init_pause_multiplayer);
    g.run_seconds(1);
    auto panel = g.alerts->panel<alert_multiplayer_pause>();
    EXPECT_EQ(panel->txt_info->txt_campo->layout().lines_total, 2) << panel->txt_info->txt_campo->text();
}

// The level's three labels stand apart on the top bar's strip, letters and descenders on the
// blue, up to a four-digit score and a three-digit level, on the common stage.
TEST_F(panel_layout, TheLevelLabelsStandApartOnTheTopBarsStrip) {
    g.open(1, 1);
    g.run_seconds(1);
    auto hud = g.game->HUD;
    const auto& stage = g.stage();
    ASSERT_EQ(d().get_int(Main_keys::screenWidth), 654);
    const auto bar = hud->top_bar->bounds_in(&stage);
    // The strip that carries the labels: 190 to 247 of the picture's 256 (its lower light line
    // starts at 247).
    const float strip_top = bar.y + bar.height * 190 / 256, strip_bottom = bar.y + bar.height * 247 / 256;
    struct row {
        int level, words, goal, score;
    };
    for (const row r : {row{1, 0, 3, 0}, row{31, 10, 10, 945}, row{31, 10, 10, 9450}, row{200, 12, 12, 12345}}) {
        d().set(manager_levels_keys::current_level, r.level);
        d().set(manager_levels_keys::level_words, r.words);
        d().set(manager_levels_keys::level_score, r.score);
        hud->init();
        hud->txt_goal->set_texto("Goal: " + std::to_string(r.words) + "/" + std::to_string(r.goal));
        hud->set_points();  // rewrites the goal and score from the bag, as after an accepted word
        g.run_seconds(1);
        std::vector<std::pair<std::string, engine::rect>> boxes;
        for (const auto& t : {hud->txt_level, hud->txt_goal, hud->txt_points}) {
            const auto b = t->txt_campo->bounds_in(&stage);
            boxes.emplace_back(t->txt_campo->text(), b);
            EXPECT_GE(b.y, strip_top) << t->txt_campo->text() << " " << describe(b);
            EXPECT_LE(b.y + b.height, strip_bottom) << t->txt_campo->text() << " " << describe(b);
            EXPECT_GE(b.x, 0) << t->txt_campo->text();
            EXPECT_LE(b.x + b.width, 654) << t->txt_campo->text();
        }
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            const auto& a = boxes[i].second;
            const auto& b = boxes[i + 1].second;
            EXPECT_GE(b.x - (a.x + a.width), 12)
                << boxes[i].first << " and " << boxes[i + 1].first << ": " << describe(a) << " " << describe(b);
        }
    }
}

// A picked letter flies to its ring above the top bar, drawn over it, and lands there.
TEST_F(panel_layout, APickedLetterFliesAboveTheTopBar) {
    g.open(1, 1);
    auto& robot = g.start_robot();
    ASSERT_TRUE(g.run_until([&] { return d().get_bool(manager_levels_keys::jugando); }, 600));
    auto hud = g.game->HUD;
    ASSERT_TRUE(robot.pick_next_letter());
    g.run(3);
    std::shared_ptr<engine::node> flying;
    for (const auto& b : g.game->launch->ficha)
        if (b && b->in_flight()) flying = b;
    ASSERT_TRUE(flying);
    // Drawn after the top bar: later in the stage's drawing order.
    EXPECT_GT(drawing_order(g.stage(), *flying), drawing_order(g.stage(), *hud->top_bar));
    EXPECT_LT(drawing_order(g.stage(), *flying), drawing_order(g.stage(), *hud->bot_pausa));
    g.run(30);
    EXPECT_EQ(d().get_int(manager_levels_keys::letters_added), 1);
    auto letters = d().get_list(manager_levels_keys::word_letters);
    ASSERT_TRUE(letters);
    EXPECT_FALSE(letters->front().as_text().empty());
    for (const auto& b : g.game->launch->ficha) EXPECT_FALSE(b && b->in_flight());
}

// Every achievement's title and description lie on its card's face, inside its rim, the
// two-line descriptions included.
TEST_F(panel_layout, AchievementTextsStayOffTheCardsRim) {
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_achieve);
    g.run_seconds(1);
    const auto screen = find_module<zamp_achieve>(*g.app);
    ASSERT_TRUE(screen);
    int two_lines = 0;
    for (const auto& row : screen->menu->items) {
        // The card's face: the picture draws it 4 down from its top and 6 up from its bottom,
        // with a rim 3 wide.
        const auto face = inset(row->bg->bounds_in(row.get()), 5.5f, 5.5f, 5.5f, 7.5f);
        auto name = row->txt_name->txt_campo->bounds_in(row.get());
        const auto info = row->txt_info->txt_campo->bounds_in(row.get());
        two_lines += row->txt_info->txt_campo->layout().lines_drawn > 1;
        const std::string title = row->txt_name->txt_campo->text();
        EXPECT_TRUE(inside(name, face)) << title << ": " << describe(name) << " off " << describe(face);
        EXPECT_TRUE(inside(info, face)) << title << ": " << describe(info) << " off " << describe(face);
        // Apart: the title's capitals, down to its baseline, clear of the description's box.
        name.height += static_cast<float>(row->txt_name->txt_campo->get_font()->descent());
        EXPECT_FALSE(overlap(name, info)) << title << ": " << describe(name) << " over " << describe(info);
        EXPECT_EQ(row->txt_info->txt_campo->layout().lines_drawn, row->txt_info->txt_campo->layout().lines_total)
            << title;
    }
    EXPECT_GE(two_lines, 2);
}

// A friend who has no picture, and one whose picture cannot be fetched, show the game's badge in
// their row, as the map shows it for a friend's place.
TEST_F(panel_layout, FriendsWithoutAPictureShowTheBadge) {
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_friends);
    g.run_seconds(1);
    const auto friends = find_module<zamp_friends>(*g.app);
    ASSERT_TRUE(friends);
    engine::list people{
        engine::value(engine::record{{"id", "1"}, {"first_name", "Bo"}}),
        engine::value(engine::record{
            {"id", "2"},
            {"first_name", "Cy"},
            {"picture", engine::record{{"data", engine::record{{"url", "http://127.0.0.1:9/x.png"}}}}}})};
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::friends,
                                     {{mc_app42_keys::datos, engine::value(people)}});
    g.run_seconds(1);
    ASSERT_EQ(friends->menu->items.size(), 2u);
    for (const auto& row : friends->menu->items) {
        EXPECT_TRUE(row->picture->visible());
        const mc_image* badge = badge_of(*row->picture);
        ASSERT_TRUE(badge) << row->txt_name->txt_campo->text();
        EXPECT_TRUE(badge->visible());
        const auto b = badge->bounds_in(&g.stage());
        EXPECT_GT(b.width, 80);
        EXPECT_TRUE(inside(b, row->bg->bounds_in(&g.stage()))) << describe(b);
    }
}

}  // namespace

// Every panel of the alert layer stands on a card: the texts it shows lie on its card picture, as
// the built pictures and fonts draw them, on the stage sizes of the device table and beyond it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/play_level.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/service_labels.hpp"
#include "display/alertas/alert_game_prize_fin.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "engine/bag.hpp"
#include "engine/display/text_field.hpp"
#include "engine/services/local_leaderboard.hpp"
#include "managers/manager_levels_ids.hpp"
#include "screens/zamp_achieve.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_home_ids.hpp"
#include "support/game_harness.hpp"
#include "support/rect_checks.hpp"

namespace {

using test_support::game_harness;

// Shown on the stage: the node and every ancestor up to `top` visible.
bool shows(const engine::node& n, const engine::node& top) {
    for (const engine::node* p = &n; p && p != &top; p = p->parent())
        if (!p->visible() || p->alpha() <= 0) return false;
    return top.visible();
}

// A text the panel shows: a label, or a picture that carries words ("txt_...", "rate_txt_...").
struct shown_text {
    const engine::node* n;
    std::string what;
};

void collect_texts(const engine::node& n, const engine::node& top, std::vector<shown_text>& out) {
    if (shows(n, top)) {
        if (auto* t = dynamic_cast<const engine::text_field*>(&n); t && !t->text().empty())
            out.push_back({t, t->text()});
        if (auto* pic = dynamic_cast<const mc_image*>(&n); pic && pic->Imagen->get_texture()) {
            const std::string& name = pic->Imagen->get_texture()->name;
            if (name.rfind("txt_", 0) == 0 || name.rfind("rate_txt_", 0) == 0) out.push_back({pic, name});
        }
    }
    for (const auto& c : n.children()) collect_texts(*c, top, out);
}

// The card: the largest picture among the panel's own children that shows.
const mc_image* card_of(const engine::node& panel, engine::rect& bounds) {
    const mc_image* best = nullptr;
    float best_area = 0;
    for (const auto& c : panel.children()) {
        auto* pic = dynamic_cast<const mc_image*>(c.get());
        if (!pic || !shows(*pic, panel)) continue;
        const auto b = pic->bounds_in(&panel);
        if (b.width * b.height > best_area) best = pic, best_area = b.width * b.height, bounds = b;
    }
    return best;
}

using test_support::describe;
using test_support::inside;
using test_support::overlap;

struct panel_cards : ::testing::Test {
    game_harness g{game_harness::setup{.fonts = test_support::built_fonts::real}};

    void send(const char* id) { EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id); }

    // Opens the panel of `id`, lets it come to rest and checks that each of its texts lies on
    // its card.
    void expect_texts_on_card(const std::string& id) {
        send(id.c_str());
        g.run_seconds(1.5);
        auto panel = g.alerts->shown_panel();
        ASSERT_TRUE(panel) << id;
        engine::rect card;
        ASSERT_TRUE(card_of(*panel, card)) << id << ": no card picture";
        std::vector<shown_text> texts;
        collect_texts(*panel, *panel, texts);
        EXPECT_FALSE(texts.empty()) << id;
        for (const auto& t : texts)
            EXPECT_TRUE(inside(t.n->bounds_in(panel.get()), card))
                << id << ": \"" << t.what << "\" at " << describe(t.n->bounds_in(panel.get())) << " off the card at "
                << describe(card);
    }
};

TEST_F(panel_cards, EveryPanelsTextsLieOnItsCard) {
    g.open(1, 1);
    g.run_seconds(1);
    // The rating prompt is left out: its words are drawn in its card picture.
    for (const char* id :
         {"open_alert_init_gme", "open_alert_pause", "open_alert_powerups", "open_alert_blocked", "open_shop_paths"})
        expect_texts_on_card(id);
    for (const char* type : {"TIMEMODE", "SCRAMBLE", "WRAPUP", "THEME"}) {
        g.datos().set(zamp_home_keys::unlock_item_type, type);
        expect_texts_on_card("open_unlock");
    }
    // The result panel of a level lost on time and of one won.
    for (const char* end : {"TIME", "GOAL"}) {
        g.datos().set(zamp_game_single_keys::type_end_game, end);
        g.datos().set(manager_levels_keys::level_words, std::string(end) == "GOAL" ? 3 : 1);
        g.datos().set(manager_levels_keys::level_score, 40);
        expect_texts_on_card("init_fin_level");
    }
    // The daily prize's intro, and its result with coins, with the day's bonus and with nothing.
    expect_texts_on_card("open_alert_init_prize");
    for (int coins : {0, 250}) {
        g.datos().set(hud_prize_keys::winner_of_bonus, false);
        g.datos().set(hud_prize_keys::prize_coins_get, coins);
        expect_texts_on_card("open_alert_fin_prize");
        // The closed gate has no figure to show: its message stands on the card, with no empty
        // band under it.
        auto fin = g.alerts->panel<alert_game_prize_fin>();
        EXPECT_EQ(fin->band->visible(), coins != 0);
    }
    g.datos().set(hud_prize_keys::winner_of_bonus, true);
    expect_texts_on_card("open_alert_fin_prize");
}

// The achievements list: each row's title and description lie on the row's card and apart, the
// descriptions that take two lines included.
TEST_F(panel_cards, EachAchievementsTitleAndDescriptionLieApartOnTheirRow) {
    send(app_stage_wendrake_ids::open_achieve);
    g.run_seconds(1);
    const auto screen = find_module<zamp_achieve>(*g.app);
    ASSERT_TRUE(screen);
    int two_lines = 0;
    for (const auto& row : screen->menu->items) {
        const auto card = row->bg->bounds_in(row.get());
        auto name = row->txt_name->txt_campo->bounds_in(row.get());
        const auto info = row->txt_info->txt_campo->bounds_in(row.get());
        const std::string title = row->txt_name->txt_campo->text();
        two_lines += row->txt_info->txt_campo->layout().lines_drawn > 1;
        EXPECT_TRUE(inside(name, card)) << title << ": " << describe(name) << " off " << describe(card);
        EXPECT_TRUE(inside(info, card)) << title << ": " << describe(info) << " off " << describe(card);
        // Apart: the title's letters, down to its baseline, stand clear of the description's box.
        name.height += static_cast<float>(row->txt_name->txt_campo->get_font()->descent());
        EXPECT_FALSE(overlap(name, info)) << title << ": " << describe(name) << " over " << describe(info);
    }
    EXPECT_GE(two_lines, 2);  // MATCH MAKER and PICASSO
}

// The desktop's service boxes (here the leaderboard) in the game's look: its card, with the title,
// the lines and the button on it.
TEST_F(panel_cards, TheServiceBoxesStandOnTheGamesCard) {
    auto overlay = std::make_shared<engine::service_overlay>(g.rt.stage_ptr(), service_labels());
    overlay->set_look(service_look());
    overlay->show_panel(engine::local_leaderboard::panel_for(1234), {});
    g.run(2);
    std::shared_ptr<engine::image> card;
    std::vector<std::shared_ptr<engine::node>> words;
    for (const auto& c : overlay->children()) {
        if (auto pic = std::dynamic_pointer_cast<engine::image>(c);
            pic && pic->get_texture() && pic->get_texture()->name == "service_box_bg")
            card = pic;
        if (std::dynamic_pointer_cast<engine::text_field>(c)) words.push_back(c);
    }
    ASSERT_TRUE(card);
    EXPECT_EQ(words.size(), 3u);  // the title and two lines; the button's word is on the button
    const auto on = card->bounds_in(overlay.get());
    for (const auto& w : words) {
        auto t = std::static_pointer_cast<engine::text_field>(w);
        EXPECT_TRUE(inside(t->bounds_in(overlay.get()), on))
            << t->text() << " at " << describe(t->bounds_in(overlay.get()));
    }
    auto button = overlay->button_bounds();
    const auto card_on_stage = card->bounds_in(&g.stage());
    EXPECT_TRUE(inside(button, card_on_stage)) << describe(button);
    EXPECT_EQ(std::static_pointer_cast<engine::text_field>(words[0])->get_font(),
              engine::runtime::assets().get_font("soopa_90"));
    overlay->close_current();
}

}  // namespace

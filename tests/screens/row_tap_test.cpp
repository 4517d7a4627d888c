// The rows of the four scrolling lists (matches, friends, level buttons, path items), each pressed
// in the whole game through hit-testing on the real touch phases: a press is a tap while its list
// has not scrolled and, on the match and friend rows, while the finger stays within 20 px of where
// it began, measured in the list's frame (a pressed match or friend row shrinks; its own frame
// would stretch every move).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "menus/mc_levels_top_bar.hpp"
#include "menus/menu_friends.hpp"
#include "menus/menu_levels_path.hpp"
#include "menus/menu_paths.hpp"
#include "screens/challenge_fixture.hpp"
#include "screens/zamp_friends.hpp"
#include "screens/zamp_levels.hpp"

namespace {

using phase = engine::touch_phase;
using test_support::challenges_game;
using test_support::module_of;

void command(const char* id) {
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, id);
}

std::shared_ptr<engine::node> a_match_row(challenges_game& g) {
    g.send_turnos({test_support::match_doc{.turn = "bo"}.make()});
    return g.list().rows()[0];
}

std::shared_ptr<engine::node> a_friend_row(challenges_game& g) {
    command(app_stage_wendrake_ids::open_friends);
    g.run_seconds(1);
    // The friends as the social network lists them.
    engine::record bo{{"id", "1002"}, {"first_name", "Bo"}};
    EventCentral::getInstance().send(ProjectEvent::FACEBOOK, mc_facebook_ids::friends,
                                     {{mc_facebook_keys::datos, engine::value(engine::list{engine::value(bo)})}});
    return module_of<zamp_friends>(*g.app)->menu->items.at(0);
}

std::shared_ptr<engine::node> a_level_button(challenges_game& g) {
    command(app_stage_wendrake_ids::open_levels);
    g.run_seconds(1);
    return module_of<zamp_levels>(*g.app)->scroller(1)->button(1);
}

std::shared_ptr<engine::node> a_path_item(challenges_game& g) {
    command(app_stage_wendrake_ids::open_levels);
    g.run_seconds(1);
    // Item 1 is the selected path, which a tap leaves alone; item 2 is another.
    return module_of<zamp_levels>(*g.app)->top_bar->selector->items.at(1);
}

struct list_row {
    const char* what;
    std::function<std::shared_ptr<engine::node>(challenges_game&)> show;
    // A tap sends this id on this channel (nullptr: any event of the channel).
    const char* channel;
    const char* tap_id;
    // The list scrolls along y (else along x).
    bool scrolls_along_y;
    // The finger may stray only 20 px (else any distance while the list stands). These rows
    // shrink while pressed, and the finger goes down near their far end, where a shrunk frame
    // would move the point most; the others at their centre.
    bool within_20_px;
};

const list_row rows[] = {
    {"a match row", a_match_row, ProjectEvent::APP42_EVENTS, mc_app42_ids::start_Match, true, true},
    {"a friend row", a_friend_row, ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_oponente_amigo, true, true},
    {"a level button", a_level_button, ProjectEvent::CHANGE_SCREEN, app_stage_wendrake_ids::open_game, true, false},
    {"a path item", a_path_item, ProjectEvent::SET_PATH, nullptr, false, false},
};

// One press: down on the row, each move in its own frame, up at
// the last place. Steps are offsets across and along the list from where the finger went down.
struct step {
    float across, along;
};

struct press_case {
    const char* what;
    std::vector<step> moves;
    // Whether the press is a tap on a row of the 20 px rule, and on a row of the other.
    bool tap_within_20_px, tap_any_distance;
};

const press_case cases[] = {
    {"10 px further out across the list", {{10, 0}}, true, true},
    {"just over 20 px inwards across the list and back", {{-21, 0}, {0, 0}}, false, true},
    {"just over 20 px along the list, which scrolls, and back", {{0, 21}, {0, 22}, {0, 0}}, false, false},
};

int taps(const test_support::recorder& rec, const list_row& row) {
    int n = 0;
    for (const auto& e : rec.events)
        if (!row.tap_id || e.id_text() == row.tap_id) ++n;
    return n;
}

TEST(row_tap, APressIsATapUnlessItsListScrolledOrTheFingerStrayed) {
    for (const auto& row : rows) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(row.what) + ", " + c.what);
            challenges_game g;
            auto item = row.show(g);
            ASSERT_TRUE(item && item->parent());
            g.run(2);
            const auto b = item->bounds_in(&g.stage());
            const float reach = row.within_20_px ? 0.4f : 0.0f;
            const engine::point down = row.scrolls_along_y
                                           ? engine::point{b.x + b.width * (0.5f + reach), b.y + b.height / 2}
                                           : engine::point{b.x + b.width / 2, b.y + b.height * (0.5f + reach)};
            bool hits = false;
            for (const engine::node* hit = g.stage().hit_test(down.x, down.y); hit; hit = hit->parent())
                hits = hits || hit == item.get();
            ASSERT_TRUE(hits) << "the finger goes down on the row";
            auto at = [&](step s) {
                return row.scrolls_along_y ? engine::point{down.x + s.across, down.y + s.along}
                                           : engine::point{down.x + s.along, down.y + s.across};
            };
            test_support::recorder rec({row.channel});
            g.touch(phase::began, down.x, down.y);
            engine::point last = down;
            for (const auto& s : c.moves) {
                last = at(s);
                g.touch(phase::moved, last.x, last.y);
            }
            g.touch(phase::ended, last.x, last.y);
            g.run(2);
            const bool tap = row.within_20_px ? c.tap_within_20_px : c.tap_any_distance;
            EXPECT_EQ(taps(rec, row), tap ? 1 : 0);
        }
    }
}

}  // namespace

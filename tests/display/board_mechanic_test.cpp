// The mechanic table and the board's hold on the mechanic of its set-up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "display/elements/mechanics/mechanic_table.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/board_fixture.hpp"

using test_support::board_fixture;

namespace {

// One row of expected answers. The rows below fill it by position, so a flag added or moved here
// shifts the meaning of every row: in {"DROP", true, true, false, false, false} the two true
// values are body_board and refills_on_pick.
struct rules_case {
    const char* name;
    bool body_board, refills_on_pick, deals_the_word, loud_pops, fires_volleys;
};

// What the level screen, the rings and the balls ask of each mechanic.
constexpr rules_case cases[] = {
    {"NORMAL", true, true, false, false, false},     {"DROP", true, true, false, false, false},
    {"ANAGRAM", true, false, true, false, false},    {"HERO", false, false, false, false, false},
    {"FIREWORKS", false, false, false, true, false}, {"BUBBLES", false, false, false, true, false},
    {"SHOOTING", false, false, false, false, true},
};

struct mechanic_board_test : board_fixture {};

}  // namespace

TEST(board_mechanic, EveryNameResolvesToItsOwnRulesAndAnythingElseToNone) {
    std::set<const board_mechanic*> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& m = board_mechanic::named(c.name);
        EXPECT_TRUE(board_mechanic::known(c.name));
        // named() hands out a reference, so the address stands for the table entry. insert()
        // reports false for an address already present, which fails the test when two names share
        // one entry.
        EXPECT_TRUE(seen.insert(&m).second);
        EXPECT_EQ(m.body_board(), c.body_board);
        EXPECT_EQ(m.refills_on_pick(), c.refills_on_pick);
        EXPECT_EQ(m.deals_the_word(), c.deals_the_word);
        EXPECT_EQ(m.loud_pops(), c.loud_pops);
        EXPECT_EQ(m.fires_volleys(), c.fires_volleys);
    }
    // Matching is exact in case and length, so "hero" and "NORMAL " count as unknown. Unknown
    // names share a single fallback object, which must be none of the seven entries collected
    // above.
    for (const char* other : {"", "hero", "NORMAL ", "SPIRAL"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(board_mechanic::known(other));
        EXPECT_EQ(&board_mechanic::named(other), &board_mechanic::named(""));
        EXPECT_EQ(seen.count(&board_mechanic::named(other)), 0u);
    }
    EXPECT_EQ(board_mechanic::names_list(), "NORMAL, DROP, ANAGRAM, HERO, FIREWORKS, BUBBLES or SHOOTING");
    EXPECT_STREQ(mechanic_names::hero, "HERO");
}

TEST_F(mechanic_board_test, AnUnknownMechanicGivesAGravityBoxThatSpawnsNothing) {
    level("SPIRAL");
    // The game is marked as running, so an idle board cannot account for the zero balls after 60
    // frames.
    h.datos().set(manager_levels_keys::jugando, true);
    launch->lanzar_fichas();
    EXPECT_FALSE(launch->addBall_physic());
    h.frames(60);
    EXPECT_EQ(launch->id_ficha, 0);
    EXPECT_TRUE(board->ficha.empty());
    EXPECT_EQ(board->space().gravity().y, mc_world::gravity_y);
}

TEST_F(mechanic_board_test, TheBoardKeepsTheMechanicOfItsSetUpUntilTheNext) {
    level("HERO");
    launch->lanzar_fichas();
    ASSERT_GT(launch->id_ficha, 0);
    auto first = board->ficha.front().picture;
    const float y0 = first->y();
    // The bag moving on does not change a board that has not been set up again.
    h.datos().set(manager_levels_keys::mechanics, "NORMAL");
    h.frames(10);
    EXPECT_GT(first->y(), y0);
    // Addresses are compared, not answers: with NORMAL in the bag for ten frames, the board must
    // still hold the HERO entry.
    EXPECT_EQ(&board->rules(), &board_mechanic::named("HERO"));

    // A set-up for another mechanic lets the pending HERO spawn step lapse.
    level("NORMAL", "WORDS", 4);
    h.datos().set(manager_levels_keys::jugando, true);
    launch->lanzar_fichas();
    // The count is 4 straight after the launch and must stay 4 for 180 frames; a HERO step left
    // over from the first set-up would push it higher.
    ASSERT_EQ(launch->id_ficha, 4);
    h.frames(180);
    EXPECT_EQ(launch->id_ficha, 4);
    EXPECT_EQ(board->ficha.size(), 4u);
}

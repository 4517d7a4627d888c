// The answer rings: layout, given and hint letters, arriving letters and take-backs.
#include "display/huds/hud_aros.hpp"

#include <gtest/gtest.h>

#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "engine/bag.hpp"
#include "events/EventCentral.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/hud_fixture.hpp"

namespace {

// A row of rings on the stage, driven through the bag and the event bus. Ring numbers passed to
// aro() and tap_ring() count from 1, while id_pos and the position given to arrive() count from 0,
// so arrive(1, "A") fills aro(2).
struct rings : test_support::hud_stage {
    std::shared_ptr<hud_aros> row;

    // A four-ring word, target CARE, whose last two letters are given.
    void SetUp() override {
        // Table cases start again here: the previous row goes, and its rings stop listening.
        if (row) row->remove_from_parent();
        // Running tweens are dropped with the old row, so none carries over into the next case's
        // timing.
        h.rt.tweens().kill_all();
        row.reset();
        auto& d = h.datos();
        d.set(manager_levels_keys::total_aros, 4);
        // The posX_ keys count from 0 and give x = 150, 290, 430 and 570; the missing_letter_ keys
        // below count from 1, so missing_letter_ 1 holds "C".
        for (int i = 0; i < 4; ++i) d.set(engine::key(manager_levels_keys::posX_, i), 150 + 140 * i);
        d.set(manager_levels_keys::posY, 100);
        d.set(manager_levels_keys::aro_scale, 1.0);
        d.set(manager_levels_keys::word_letters, engine::value::make_list({"", "", "R", "E"}));
        d.set(manager_levels_keys::colors_letters, engine::value::make_list());
        const char* target = "CARE";
        for (int k = 1; k <= 4; ++k)
            d.set(engine::key(manager_levels_keys::missing_letter_, k), std::string(1, target[k - 1]));
        // These values let a ring accept a letter and give it back. Tests for refusals change one
        // of them after SetUp, so each refusal has a single cause.
        d.set(manager_levels_keys::mechanics, "NORMAL");
        d.set(manager_levels_keys::board_type_game, "SINGLE");
        d.set(manager_levels_keys::jugando, true);
        d.set(manager_levels_keys::verificando, false);
        d.set(manager_levels_keys::pause, false);
        d.set(manager_levels_keys::game_end, false);
        row = engine::make<hud_aros>("SINGLE");
        h.stage().add_child(row);
        // The rings are laid out from the bag values above, so this has to follow them. The second
        // that passes lets the pop-in end, and the bus is cleared so that tests hear only their
        // own events.
        row->set_aros_resp();
        h.seconds(1);
        bus.clear();
    }
    // Sends the event that brings a letter to the ring at zero-based pos. Without a third argument
    // the letter is worth 3 points; an argument replaces that record as a whole, so passing {}
    // sends a letter with no points field.
    void arrive(int pos, const std::string& letter, engine::record more = {{"points", 3}}) {
        more["id_pos"] = pos;
        more["letter"] = letter;
        more["color"] = 0xE84C3D;
        EventCentral::getInstance().send(ProjectEvent::SELECT_FICHA, mc_aro_ids::set_aro_letter, std::move(more));
    }
    // A ring that has just taken a letter pops in from nothing; the finger finds it once it shows.
    void tap_ring(int k) {
        h.seconds(0.8);
        // The ring's own origin is turned into stage coordinates, so the tap follows the ring
        // wherever the layout put it.
        auto p = row->aro(k)->local_to_global(0, 0);
        h.tap(p.x, p.y);
    }
};

}  // namespace

TEST_F(rings, LayoutShowsTheWordsRingsAndTheGivenLettersInRandomBallColours) {
    // The row holds eight rings whatever the word's length; those past the fourth are only hidden.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(row->aro(k)->visible(), k <= 4) << k;
    EXPECT_EQ(row->aro(2)->id_pos, 1);
    EXPECT_FLOAT_EQ(row->aro(2)->x(), 290);
    EXPECT_FLOAT_EQ(row->aro(2)->y(), 100);

    // The list went in empty and comes back with one entry per ring of the word. Rings without a
    // given letter keep an absent entry, so that ring k always finds its colour at index k - 1.
    auto colours = h.datos().get_list(manager_levels_keys::colors_letters);
    ASSERT_EQ(colours->size(), 4u);
    EXPECT_TRUE((*colours)[0].is_absent());
    EXPECT_TRUE((*colours)[1].is_absent());
    auto palette = h.datos().get_list(manager_vars_keys::general_colors);
    for (int k : {3, 4}) {
        auto& r = *row->aro(k);
        EXPECT_TRUE(r.init_leter);
        EXPECT_TRUE(r.globo->visible());
        EXPECT_EQ(r.txt_letter->txt_campo->text(), k == 3 ? "R" : "E");
        EXPECT_FALSE(r.txt_points->visible());
        EXPECT_FALSE(r.icon_delete->visible());
        const auto c = (*colours)[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(static_cast<std::uint32_t>(c.as_int()), r.globo->Imagen->color());
        EXPECT_NE(std::find(palette->begin(), palette->end(), c), palette->end());
    }
    // The given letters' elastic pop replaces the empty pop-in and ends at the ring scale.
    EXPECT_FLOAT_EQ(row->aro(3)->scale_x(), 1.0f);
}

TEST_F(rings, AnArrivingLetterIsPlacedOnceAndOnlyInItsRingOfThePlayingBoard) {
    arrive(0, "C");
    auto& r = *row->aro(1);
    EXPECT_TRUE(r.activa);
    EXPECT_TRUE(r.sound_aro);
    EXPECT_EQ(r.txt_letter->txt_campo->text(), "C");
    EXPECT_EQ(r.txt_points->txt_campo->text(), "3");
    EXPECT_EQ(r.globo->Imagen->color(), 0xE84C3Du);
    EXPECT_TRUE(r.icon_delete->visible());
    EXPECT_EQ(heard(), (std::vector<std::string>{"SELECT_FICHA:set_aro_letter", "SOUNDS_ACTIONS:set_sound:sfxGoop"}));
    EXPECT_FALSE(row->aro(2)->activa);

    bus.clear();
    // The ring is already active, so the letter, its points and the sound must all stay as the
    // first arrival left them.
    arrive(0, "X", {{"points", 8}});  // a second letter for the same ring is refused
    EXPECT_EQ(r.letter, "C");
    EXPECT_EQ(r.points, 3);
    EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxGoop"), 0);
}

// Each case changes one condition and sends one letter. The last differs from the others: position
// 5 is the sixth ring, which lies past the four-letter word. It still takes the letter and plays
// the sound once, and only its hidden state keeps it off the screen.
TEST_F(rings, LettersThatMustNotLandChangeNothing) {
    struct refused {
        const char* why;
        std::function<void(engine::bag&)> set;
        int pos;
    };
    const std::vector<refused> cases = {
        {"no game running", [](engine::bag& d) { d.set(manager_levels_keys::jugando, false); }, 0},
        {"the challenge board is in play",
         [](engine::bag& d) { d.set(manager_levels_keys::board_type_game, "MULTIPLAYER"); }, 0},
        {"a ring hidden past the word", [](engine::bag&) {}, 5},
    };
    for (const auto& c : cases) {
        // Rebuilds the row and the bag values, so that one case's change does not leak into the
        // next.
        SetUp();
        c.set(h.datos());
        arrive(c.pos, "Q");
        auto& r = *row->aro(c.pos + 1);
        if (c.pos < 4) {
            EXPECT_FALSE(r.activa) << c.why;
            EXPECT_FALSE(r.globo->visible()) << c.why;
        } else {
            EXPECT_FALSE(r.visible()) << c.why;  // it may take the letter, but stays hidden
        }
        EXPECT_EQ(count_heard("SOUNDS_ACTIONS:set_sound:sfxGoop"), c.pos < 4 ? 0 : 1) << c.why;
    }
}

// Both rows hear every arriving letter. A ring takes it only when the board type its row was made
// with matches board_type_game in the bag, so changing that value hands the next letter to the
// other row.
TEST_F(rings, AChallengeRowTakesOnlyChallengeLetters) {
    auto other = engine::make<hud_aros>("MULTIPLAYER");
    h.stage().add_child(other);
    other->set_aros_resp();
    arrive(0, "C");
    EXPECT_TRUE(row->aro(1)->activa);
    EXPECT_FALSE(other->aro(1)->activa);
    h.datos().set(manager_levels_keys::board_type_game, "MULTIPLAYER");
    arrive(1, "A");
    EXPECT_FALSE(row->aro(2)->activa);
    EXPECT_TRUE(other->aro(2)->activa);
}

TEST_F(rings, TapsThatDoNothing) {
    struct tap_case {
        const char* what;
        int ring;
        // Runs after SetUp and receives the fixture, so a case can place a letter before it sets
        // the condition that blocks the tap.
        std::function<void(rings&)> prepare;
    };
    const std::vector<tap_case> cases = {
        {"an empty ring", 1, [](rings&) {}},
        {"a given letter", 3, [](rings&) {}},
        {"a hint letter", 1, [](rings& t) { t.row->set_hints(); }},
        {"a placed letter during the check", 1,
         [](rings& t) {
             t.arrive(0, "C");
             t.h.datos().set(manager_levels_keys::verificando, true);
         }},
        {"a placed letter with no game running", 1,
         [](rings& t) {
             t.arrive(0, "C");
             t.h.datos().set(manager_levels_keys::jugando, false);
         }},
        {"a placed letter while paused", 1,
         [](rings& t) {
             t.arrive(0, "C");
             t.h.datos().set(manager_levels_keys::pause, true);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        c.prepare(*this);
        // Three points match the value of the letter placed by arrive(), so a take-back that went
        // through would show as 0.
        h.datos().set(manager_levels_keys::word_points, 3);
        // Preparing a case may send an arrival and its sound; without this they would count as
        // effects of the tap.
        bus.clear();
        const bool was_active = row->aro(c.ring)->activa;
        tap_ring(c.ring);
        EXPECT_TRUE(heard().empty()) << c.what;
        EXPECT_EQ(row->aro(c.ring)->activa, was_active) << c.what;
        EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 3) << c.what;
    }
}

// The ring sends "remove" first and subtracts its points afterwards. With 7 word points and a
// letter worth 4, a listener still reads 7 during the event, and the bag holds 3 once the tap is
// done.
TEST_F(rings, ATakeBackEmptiesTheRingTellsTheScreenAndTakesThePointsOffAfterIt) {
    arrive(1, "A", {{"points", 4}});
    h.datos().set(manager_levels_keys::word_points, 7);
    std::int64_t points_seen_by_screen = -1;
    // Takes the place of the screen and notes the total at the moment "remove" arrives; the
    // starting value of -1 would show that it never came.
    EventCentral::getInstance().addEventListener(ProjectEvent::SELECT_FICHA, [&](const ProjectEvent& e) {
        if (e.id_text() == "remove")
            points_seen_by_screen = GlobalObjects::datos.get_int(manager_levels_keys::word_points);
    });
    bus.clear();
    tap_ring(2);
    EXPECT_EQ(heard(), (std::vector<std::string>{"SELECT_FICHA:remove", "SOUNDS_ACTIONS:remove_ficha"}));
    // The event carries the zero-based position, so ring 2 reports 1.
    EXPECT_EQ(bus.events[0].param(mc_ficha_physic_fields::id_pos).as_int(), 1);
    EXPECT_EQ(points_seen_by_screen, 7);
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 3);
    auto& r = *row->aro(2);
    EXPECT_FALSE(r.activa);
    EXPECT_FALSE(r.sound_aro);
    EXPECT_FALSE(r.globo->visible());
    EXPECT_FALSE(h.datos().has(manager_levels_keys::anagram_removed));  // no anagram board: nothing counted

    // Emptied, the ring takes a letter again.
    arrive(1, "O");
    EXPECT_TRUE(r.activa);
}

TEST_F(rings, ATileLetterIsWorthNothingAndItsTakeBackSubtractsNothing) {
    // The empty record leaves the points field out. The ring must read that as 0, for its label
    // and again for the subtraction, so the 5 word points stay 5.
    arrive(0, "Z", {});
    EXPECT_EQ(row->aro(1)->txt_points->txt_campo->text(), "0");
    h.datos().set(manager_levels_keys::word_points, 5);
    tap_ring(1);
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 5);
}

// The order here is the reverse of that for the points: the letter and the anagram_removed flag
// must be in the bag before "remove" is sent, because a listener reads them inside the event.
// Written later, they would still be missing or stale at that moment.
TEST_F(rings, OnAnAnagramBoardTheLetterGoesBackBeforeTheScreenHearsRemove) {
    h.datos().set(manager_levels_keys::mechanics, "ANAGRAM");
    arrive(0, "C");
    std::string letter_seen;
    bool flag_seen = false;
    EventCentral::getInstance().addEventListener(ProjectEvent::SELECT_FICHA, [&](const ProjectEvent& e) {
        if (e.id_text() != "remove") return;
        letter_seen = GlobalObjects::datos.get_text(mc_aro_keys::anagram_letter_removed);
        flag_seen = GlobalObjects::datos.get_bool(manager_levels_keys::anagram_removed);
    });
    tap_ring(1);
    EXPECT_EQ(letter_seen, "C");
    EXPECT_TRUE(flag_seen);
}

TEST_F(rings, HintsFillOnlyRingsWithoutAGivenLetterAndClearAtThePick) {
    // Hints are the target letters in white at 0.3 alpha: C and A here, since rings 3 and 4
    // already hold their given letters.
    row->set_hints();
    for (int k = 1; k <= 2; ++k) {
        auto& r = *row->aro(k);
        EXPECT_TRUE(r.show_hint);
        EXPECT_TRUE(r.globo->visible());
        EXPECT_FLOAT_EQ(r.globo->alpha(), 0.3f);
        EXPECT_FLOAT_EQ(r.txt_letter->alpha(), 0.3f);
        EXPECT_EQ(r.globo->Imagen->color(), 0xFFFFFFu);
    }
    EXPECT_EQ(row->aro(1)->txt_letter->txt_campo->text(), "C");
    EXPECT_FALSE(row->aro(3)->show_hint);
    EXPECT_FLOAT_EQ(row->aro(3)->globo->alpha(), 1.0f);

    // Clearing a hint must also bring the alpha back to 1, or the next letter to land in the ring
    // would be drawn faint.
    row->set_hints_off();
    auto& r = *row->aro(1);
    EXPECT_FALSE(r.show_hint);
    EXPECT_FALSE(r.globo->visible());
    EXPECT_EQ(r.txt_letter->txt_campo->text(), "");
    EXPECT_FLOAT_EQ(r.globo->alpha(), 1.0f);
    EXPECT_TRUE(row->aro(3)->globo->visible());  // the given letter stays
}

TEST_F(rings, WideLettersAreDrawnSmallerWhateverTheRingShowedBefore) {
    auto& d = h.datos();
    // The row was laid out with C as its first letter; the W is picked up because set_hints()
    // reads the bag when it is called.
    d.set(engine::key(manager_levels_keys::missing_letter_, 1), "W");
    row->set_hints();
    EXPECT_FLOAT_EQ(row->aro(1)->txt_letter->scale_x(), 0.8f);
    row->set_hints_off();
    // The same ring goes from W to A, so the scale has to be set for each letter: one set only for
    // wide letters would leave the A at 0.8.
    arrive(0, "A");
    EXPECT_FLOAT_EQ(row->aro(1)->txt_letter->scale_x(), 1.0f);
    arrive(1, "M");
    EXPECT_FLOAT_EQ(row->aro(2)->txt_letter->scale_y(), 0.8f);
}

TEST_F(rings, AResetAfterTheLevelEndShowsEmptyRingsOnly) {
    arrive(0, "C");
    // The flag has to be set before reset(), which then empties the whole row: the placed C goes,
    // and so do the given R and E, which lose their init_leter mark.
    h.datos().set(manager_levels_keys::game_end, true);
    row->reset();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(row->aro(k)->visible());
        EXPECT_FALSE(row->aro(k)->globo->visible()) << k;
        EXPECT_FALSE(row->aro(k)->activa);
        EXPECT_FALSE(row->aro(k)->init_leter);
    }
    // The empty rings pop in again on a reset and must be back at full ring scale within 0.6 s.
    h.seconds(0.6);
    EXPECT_FLOAT_EQ(row->aro(1)->scale_x(), 1.0f);
}

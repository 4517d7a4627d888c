// A tile of the alphabet board: its letter and pop-in, the tap and its guards, the unseen flight
// and the hand-over of a letter without value.
#include "display/elements/mc_ficha_powerup.hpp"

#include <gtest/gtest.h>

#include "display/elements/mc_ficha_physic_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/powerup_stage.hpp"

namespace {

using strings = std::vector<std::string>;

struct tile : test_support::powerup_stage {
    // Here set-up is an explicit init, and the id must be set before it because the letter follows
    // from the id.
    std::shared_ptr<mc_ficha_powerup> make_tile(int id, float x = 300, float y = 500) {
        auto t = engine::make<mc_ficha_powerup>();
        t->set_position(x, y);
        h.stage().add_child(t);
        t->id = id;
        t->init();
        return t;
    }
    // The state in which a tap is accepted. The list of letters is made new, so sizes checked
    // later count only what the test itself put there.
    void playing() {
        auto& d = h.datos();
        d.set(manager_levels_keys::jugando, true);
        d.set(manager_levels_keys::verificando, false);
        d.set(manager_levels_keys::pause, false);
        d.set(manager_levels_keys::letters_added, 0);
        d.set(manager_levels_keys::posY, 100);
        d.set(manager_levels_keys::total_letters, engine::value::make_list());
    }
};

TEST_F(tile, ItTakesItsLetterByIdARandomBallColourAndPopsIn) {
    auto colours = h.datos().get_list(manager_vars_keys::general_colors);
    ASSERT_TRUE(colours && !colours->empty());
    // The two ends of the alphabet and one between: 0 is A, 16 is Q and 25 is Z.
    for (int id : {0, 16, 25}) {
        auto t = make_tile(id);
        EXPECT_EQ(t->letter, std::string(1, static_cast<char>('A' + id)));
        EXPECT_EQ(t->txt_letter->txt_campo->text(), t->letter);
        bool known = false;
        // Only the low 24 bits are compared, so a top byte in the stored colour makes no
        // difference.
        for (auto& c : *colours) known |= (static_cast<std::uint32_t>(c.as_int()) & 0xFFFFFF) == t->uicolor;
        EXPECT_TRUE(known) << t->uicolor;
        EXPECT_EQ(t->globo->Imagen->color(), t->uicolor);
        EXPECT_EQ(t->scale_x(), 0);
    }
    h.seconds(0.81);  // at most 0.2 s of delay, then 0.6 s
    for (auto& c : h.stage().children()) EXPECT_FLOAT_EQ(c->scale_x(), mc_ficha_powerup::tile_scale);
}

TEST_F(tile, ATapWhilePlayCannotTakeItIsIgnored) {
    struct row {
        const char* key;
        bool value;
    };
    const row rows[] = {{manager_levels_keys::jugando, false},
                        {manager_levels_keys::verificando, true},
                        {manager_levels_keys::pause, true}};
    for (const auto& r : rows) {
        auto t = make_tile(3);
        // Restores every condition before one is spoiled, so a row can't inherit the refusal of
        // the row before.
        playing();
        h.datos().set(r.key, r.value);
        bus.clear();
        h.tap(t->x(), t->y());
        EXPECT_EQ(heard(), strings{}) << r.key;
        EXPECT_FALSE(t->seleccionado) << r.key;
        EXPECT_EQ(test_support::written(h.datos(), manager_levels_keys::letters_added).as_int(), 0) << r.key;
        // The tiles share one position, so the old one must go before the next row taps there.
        t->remove_from_parent();
    }
}

TEST_F(tile, ATapCountsTheLetterSendsItAndClosesTheBoardOnce) {
    auto t = make_tile(16, 250, 680);
    // Lets the pop-in finish, so the tile has its full size under the tap.
    h.seconds(0.9);
    playing();
    h.datos().set(manager_levels_keys::letters_added, 2);
    h.datos().set(manager_levels_keys::num_letters, 2);  // a tile does not look at the rings still to fill
    bus.clear();
    h.tap(250, 680);
    EXPECT_EQ(heard(), (strings{"SELECT_FICHA:add", "SELECT_FICHA:powerup_remove_board", "SOUNDS_ACTIONS:click_bola",
                                "EXPLODE_FICHA:explode"}));
    const auto& add = bus.events[0];
    EXPECT_EQ(add.param(mc_ficha_physic_fields::id_ficha).as_int(), 16);
    EXPECT_EQ(add.param(mc_ficha_physic_fields::letter).as_text(), "Q");
    EXPECT_EQ(add.param(mc_ficha_physic_fields::color).as_int(), t->uicolor);
    // The fallback of -1 tells a posx that was sent as 0 from one that was not sent.
    EXPECT_EQ(add.param(mc_ficha_physic_fields::posx).as_int(-1), 0);
    EXPECT_EQ(bus.events[3].param(mc_ficha_physic_fields::posX).as_real(), 250);
    EXPECT_EQ(bus.events[3].param(mc_ficha_physic_fields::posY).as_real(), 680);
    // The count was 2 before the tap and goes up by exactly one.
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::letters_added), 3);
    EXPECT_TRUE(t->seleccionado);
    bus.clear();
    h.tap(250, 680);
    // The first tap left the tile selected, so the second sends nothing at all.
    EXPECT_EQ(heard(), strings{});
}

TEST_F(tile, ItsFlightHandsALetterWithoutValueToItsRingThenAsksForTheCheck) {
    auto t = make_tile(2, 250, 680);
    playing();
    // A value other than zero, so the test would notice the flight adding to the points as well as
    // resetting them.
    h.datos().set(manager_levels_keys::word_points, 7);
    h.seconds(0.9);
    // Sends the tile to x 400 and ring 3; the height comes from posY, which playing set to 100.
    t->set_pos(400, 3);
    h.frames(6);
    // Still on its way: neither the letter nor the request for the check may go out before it
    // arrives.
    EXPECT_EQ(heard(), strings{});
    bus.clear();
    h.seconds(0.2);
    EXPECT_EQ(heard(), (strings{"SELECT_FICHA:set_aro_letter", "SELECT_FICHA:verificar_word"}));
    const auto& put = bus.events[0];
    EXPECT_EQ(put.param(mc_ficha_physic_fields::id_pos).as_int(), 3);
    EXPECT_EQ(put.param(mc_ficha_physic_fields::letter).as_text(), "C");
    EXPECT_EQ(put.param(mc_ficha_physic_fields::color).as_int(), t->uicolor);
    // The points are left out altogether, which is not the same as sending 0.
    EXPECT_TRUE(put.param(mc_ficha_physic_fields::points).is_absent());
    EXPECT_EQ(h.datos().get_list(manager_levels_keys::total_letters)->size(), 1u);
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::word_points), 7);
    // The tile moves and shrinks without being seen, so its end state is read from its properties:
    // the given x, the height from posY and a scale of 0.7.
    EXPECT_FALSE(t->visible());
    EXPECT_FLOAT_EQ(t->x(), 400);
    EXPECT_FLOAT_EQ(t->y(), 100);
    EXPECT_FLOAT_EQ(t->scale_x(), 0.7f);
}

TEST_F(tile, GameOverFadesItOut) {
    auto t = make_tile(0);
    // The pop-in is over before the fade starts.
    h.seconds(0.9);
    t->game_over();
    // Part of the way through the fade; the 0.3 s added below bring the total to 0.55 s, by which
    // time it is complete.
    h.seconds(0.25);
    EXPECT_GT(t->alpha(), 0);
    EXPECT_LT(t->alpha(), 1);
    h.seconds(0.3);
    EXPECT_EQ(t->alpha(), 0);
}

}  // namespace

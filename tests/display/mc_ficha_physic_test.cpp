// The letter ball: its letter generator, the pick and the flight to the ring.
#include "display/elements/mc_ficha_physic.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "display/elements/mc_aro_ids.hpp"
#include "display/elements/mc_ficha_physic_ids.hpp"
#include "display/elements/mechanics/mechanic_table.hpp"
#include "engine/display/text_field.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/manager_vars_ids.hpp"
#include "support/board_fixture.hpp"
#include "support/built_textures.hpp"

using test_support::board_fixture;

namespace {

// Compares by text, so a test can tell which alphabet a random letter came from without knowing
// the draw. The key must already hold a list, because the pointer is used without a check.
bool in_list(const engine::bag& d, const char* key, const std::string& l) {
    auto list = d.get_list(key);
    return std::any_of(list->begin(), list->end(), [&](const engine::value& v) { return v.as_text() == l; });
}

struct ball_test : board_fixture {
    // Adding the ball to the Holder is what sets it up, so its letter, points and uicolor are
    // ready on return. The ball goes straight to the layer, not through a mechanic or the
    // launcher.
    std::shared_ptr<mc_ficha_physic> make_ball() {
        auto b = engine::make<mc_ficha_physic>();
        board->Holder->add_child(b);
        return b;
    }
};

}  // namespace

TEST_F(ball_test, GeneratorDrawsTargetsThenRandomLettersInItsOwnOrder) {
    level("NORMAL", "WORDS");
    h.rt.random().reseed(99);
    // A second source with the same seed repeats the game's draws only while both consume them in
    // the same order and with the same bounds. One draw more or less here shifts every later
    // letter and colour.
    engine::random_source replay(99);
    auto& d = h.datos();
    auto b = make_ball();  // constructed (draws its rise), then set up (first letter and tint)
    // Throws away the draw for the rise, so the next one from replay is the tint of the first
    // letter.
    replay.next_double();
    auto colours = d.get_list(manager_vars_keys::general_colors);
    auto vowels = d.get_list(manager_vars_keys::Alphabet_vowels),
         consonants = d.get_list(manager_vars_keys::Alphabet_consonants);
    // The first W is a letter of the word and costs no draw; only its tint does.
    std::vector<std::string> got{b->letter}, want{"W"};
    std::vector<std::uint32_t> got_colour{b->uicolor}, want_colour;
    auto colour = [&] { return static_cast<std::uint32_t>((*colours)[replay.next_int(8)].as_int()); };
    want_colour.push_back(colour());
    // T takes the next letter of the word without a draw and R draws from an alphabet. With the W
    // from set-up the run reads W O R, six random letters, then D S and W again, as the word wraps
    // round.
    const char* kinds = "TTRRRRRRTTT";  // after the first: 2 targets, 6 random, 3 targets
    // Only the random letters move along this rhythm, so it has exactly one entry for each R
    // above.
    const char* rhythm = "CCVCCV";
    int r = 0;
    for (const char* k = kinds; *k; ++k) {
        b->change_letter();
        got.push_back(b->letter);
        got_colour.push_back(b->uicolor);
        if (*k == 'R') {
            auto& pool = rhythm[r++] == 'V' ? vowels : consonants;
            // The letter is drawn before the tint, so an R step uses two draws in this order and a
            // T step only the tint.
            want.push_back((*pool)[replay.next_int(static_cast<int>(pool->size()))].as_text());
        } else {
            static const char* targets[] = {"O", "R", "D", "S", "W"};
            static int t = 0;
            want.push_back(targets[t++]);
        }
        want_colour.push_back(colour());
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(got_colour, want_colour);
    // The count of random letters is back at 0 once the six have been given and the word's letters
    // have come round again.
    EXPECT_EQ(test_support::written(d, mc_ficha_physic_keys::porcent_letters).as_int(), 0);
    EXPECT_EQ(d.get_int(manager_levels_keys::set_letters_board), 3);
}

TEST_F(ball_test, RejectedWordRestartsTheCycleAndTheVowelRhythmCarriesOver) {
    level("NORMAL", "HELLO");
    auto& d = h.datos();
    auto b = make_ball();
    for (int i = 0; i < 3; ++i) b->change_letter();  // H at set-up, E L, then one consonant
    // One random letter has been given since the word's own, hence 1.
    EXPECT_EQ(d.get_int(mc_ficha_physic_keys::porcent_letters), 1);
    // The same word again, from its first letter; the rhythm goes on where it stood.
    d.set(manager_levels_keys::set_letters_board, 0);
    d.set(manager_levels_keys::porcent_miss, 0);
    std::vector<std::string> got;
    for (int i = 0; i < 6; ++i) {
        b->change_letter();
        got.push_back(b->letter);
    }
    EXPECT_EQ((std::vector<std::string>{got[0], got[1], got[2]}), (std::vector<std::string>{"H", "E", "L"}));
    // The rhythm is C C V C C V and the first cycle used its first C. The three random letters
    // here are therefore its second to fourth entries, C V C; a rhythm that started again would
    // give C C V and fail on got[4].
    EXPECT_TRUE(in_list(d, manager_vars_keys::Alphabet_consonants, got[3])) << got[3];
    EXPECT_TRUE(in_list(d, manager_vars_keys::Alphabet_vowels, got[4])) << got[4];
    EXPECT_TRUE(in_list(d, manager_vars_keys::Alphabet_consonants, got[5])) << got[5];
}

TEST_F(ball_test, WideLettersDrawSmallerAndShowTheUnderlineOnlyInRotateMode) {
    struct row {
        const char* word;
        bool rotate;
        float scale;  // of the plain letters' size
        bool underline;
    };
    // The size of a plain letter is taken from the first row, so a row with scale 1.0 has to stay
    // first.
    float plain = 0;
    // Neither condition is enough for the underline: CAT has the rotation but a plain letter, WAT
    // a wide letter but no rotation. The smaller size depends on the letter alone.
    for (const row& c : {row{"CAT", true, 1.0f, false}, row{"MAT", true, 0.8f, true}, row{"WAT", false, 0.8f, false}}) {
        level("NORMAL", c.word);
        h.datos().set(manager_levels_keys::rotate_mode, c.rotate);
        auto b = make_ball();
        EXPECT_EQ(b->letter, std::string(1, c.word[0]));
        if (plain == 0) plain = b->txt_letter->scale_x();
        EXPECT_FLOAT_EQ(b->txt_letter->scale_x(), c.scale * plain) << c.word;
        EXPECT_FLOAT_EQ(b->txt_letter->scale_y(), c.scale * plain) << c.word;
        EXPECT_EQ(b->line_letter->visible(), c.underline) << c.word;
        EXPECT_EQ(b->points, c.word[0] == 'M' ? 3 : (c.word[0] == 'W' ? 7 : 1));
    }
}

TEST_F(ball_test, AnagramBallTakesItsOwnLetterOrTheOneGivenBack) {
    level("ANAGRAM", "CAT");
    auto& d = h.datos();
    auto b = engine::make<mc_ficha_physic>();
    // The id has to be set before the ball is added, because set-up uses it to choose the letter:
    // index 2 of CAT is T.
    b->id = 2;
    board->Holder->add_child(b);
    EXPECT_EQ(b->letter, "T");
    EXPECT_FLOAT_EQ(b->scale_x(), 1.5f);
    d.set(manager_levels_keys::anagram_removed, true);
    // The letter given back wins over the id: index 0 would be C, but this ball shows A.
    d.set(mc_aro_keys::anagram_letter_removed, "A");
    auto back = engine::make<mc_ficha_physic>();
    back->id = 0;
    board->Holder->add_child(back);
    EXPECT_EQ(back->letter, "A");
    // The ball that takes the letter also clears the flag, so the next one goes back to its own.
    EXPECT_FALSE(test_support::written(d, manager_levels_keys::anagram_removed).as_bool());
}

TEST_F(ball_test, PickSendsInOrderAndFlightHandsTheLetterOver) {
    level("NORMAL", "WORDS");
    auto& d = h.datos();
    d.set(manager_levels_keys::jugando, true);
    d.set(manager_levels_keys::posY, 100);
    test_support::recorder rec({ProjectEvent::SELECT_FICHA, ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::EXPLODE_FICHA});
    std::vector<std::string> at_add;
    std::size_t letters_at_check = 0;
    // Plays the level screen's part. It takes its readings during the send, which shows the order
    // of the steps inside pick and the flight and not just their end result.
    EventCentral::getInstance().addEventListener(ProjectEvent::SELECT_FICHA, [&](const ProjectEvent& e) {
        if (e.id_text() == "add") {
            // Read before set_pos is called: the letter is already counted but its value is not
            // yet in word_points, hence "1/0". By the time pick returns the value has been added.
            at_add.push_back(std::to_string(d.get_int(manager_levels_keys::letters_added)) + "/" +
                             std::to_string(d.get_int(manager_levels_keys::word_points)));
            board->fichamc->set_pos(200, 3);  // the screen starts the flight while it handles "add"
        }
        // The letter must be in total_letters when the check is asked for, so the size is read at
        // that moment and not after the flight.
        if (e.id_text() == "verificar_word") letters_at_check = d.get_list(manager_levels_keys::total_letters)->size();
    });
    // Made by the mechanic so that the ball is entered in board->ficha and has a body for the pick
    // to take out.
    mechanic_normal::make_ball(*board, 0);
    auto b = board->fichamc;
    const int points = b->points;
    h.frames(3);
    // Kept from before the pick, since the explosion must carry the place where the ball was
    // touched and not a point on its flight.
    const float px = b->x(), py = b->y();
    b->pick();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"SELECT_FICHA:add", "SELECT_FICHA:removePhysic",
                                                 "SOUNDS_ACTIONS:click_bola", "EXPLODE_FICHA:explode"}));
    EXPECT_EQ(at_add, (std::vector<std::string>{"1/0"}));
    EXPECT_EQ(d.get_int(manager_levels_keys::word_points), points);
    EXPECT_FLOAT_EQ(static_cast<float>(rec.events[3].param(mc_ficha_physic_fields::posX).as_real()), px);
    EXPECT_FLOAT_EQ(static_cast<float>(rec.events[3].param(mc_ficha_physic_fields::posY).as_real()), py);
    EXPECT_FALSE(b->touchable());
    // The body leaves the space at once, while the picture stays on to make the flight.
    EXPECT_FALSE(board->ficha[0].body->in_space());
    EXPECT_TRUE(b->seleccionado && b->explota && !b->activo);

    // A second pick of the same ball, or any pick once the row is spoken for, does nothing.
    rec.clear();
    b->pick();
    EXPECT_TRUE(rec.log.empty());

    // Long enough for the whole flight, at whose end the letter is handed to its ring, the picture
    // goes and the check is asked for, in that order.
    h.seconds(0.35);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"SELECT_FICHA:set_aro_letter", "SELECT_FICHA:removeGraphics",
                                                 "SELECT_FICHA:verificar_word"}));
    // The 3 is the second argument that the listener gave to set_pos.
    EXPECT_EQ(rec.events[0].param(mc_ficha_physic_fields::id_pos).as_int(), 3);
    EXPECT_EQ(rec.events[0].param(mc_ficha_physic_fields::letter).as_text(), b->letter);
    EXPECT_EQ(letters_at_check, 1u);
    // The local pointer keeps the ball alive, so it can still be examined after the board has let
    // it go.
    EXPECT_TRUE(b->removed());
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(ball_test, PickIsRefusedUnlessPlayRunsAndTheRowHasRoom) {
    level("NORMAL", "CAT");
    auto& d = h.datos();
    struct row {
        const char* key;
        engine::value v;
    };
    for (const row& c : {row{manager_levels_keys::jugando, false}, row{manager_levels_keys::verificando, true},
                         row{manager_levels_keys::pause, true}, row{manager_levels_keys::letters_added, 3}}) {
        // Each round starts from a state in which a pick is accepted and then spoils one
        // condition, so only that condition can be the cause of the refusal. The last row fills
        // the three places of CAT.
        d.set(manager_levels_keys::jugando, true);
        d.set(manager_levels_keys::verificando, false);
        d.set(manager_levels_keys::pause, false);
        d.set(manager_levels_keys::letters_added, 0);
        d.set(c.key, c.v);
        // A new ball for each row, so that an earlier pick can't be what refuses this one.
        auto b = make_ball();
        b->pick();
        EXPECT_FALSE(b->seleccionado) << c.key;
    }
}

TEST_F(ball_test, DropLifeShrinksThenAsksForAReplacementUnlessPicked) {
    level("DROP", "CAT", 2);
    auto& d = h.datos();
    d.set(manager_levels_keys::jugando, true);
    launch->addBall_physic();
    launch->addBall_physic();
    ASSERT_EQ(board->id_ficha, 2);
    board->ficha[1].picture->pick();
    // Just past the ten seconds of a ball's life, so the first ball has ended and its replacement
    // is new.
    h.seconds(10.3);
    // Ball 0 ran out and was replaced (id 2); the picked ball's life was stopped with its tweens.
    EXPECT_FLOAT_EQ(board->ficha[0].picture->scale_x(), 0.2f);
    EXPECT_FALSE(board->ficha[0].body->in_space());
    EXPECT_EQ(board->ficha[0].picture->parent(), nullptr);
    // Two balls were launched and only one was replaced. Had the picked ball's life gone on, the
    // count would be 4.
    EXPECT_EQ(board->id_ficha, 3);
    // A full size shows that the shrinking stopped with the pick.
    EXPECT_FLOAT_EQ(board->ficha[1].picture->scale_x(), 1.0f);
}

TEST_F(ball_test, PopSendsItsPlaceAndCyclesThePopSound) {
    level("BUBBLES", "CAT");
    auto& d = h.datos();
    // The counter names the next sound and goes back to 1 after 4, so starting at 3 covers the
    // wrap in three pops: 3, 4, 1.
    d.set(mc_ficha_physic_keys::sound_explode_ficha, 3);
    test_support::recorder rec({ProjectEvent::SELECT_FICHA, ProjectEvent::SOUNDS_ACTIONS});
    std::vector<std::string> sounds;
    for (int i = 0; i < 3; ++i) {
        auto b = make_ball();
        b->set_position(50, 60);
        b->explotar();
        // A second burst that got through would double the list of sounds checked below.
        b->explotar();  // once per ball
        EXPECT_EQ(b->globo->parent(), nullptr);
    }
    for (auto& e : rec.events) {
        if (e.id_text() == "set_sound") sounds.push_back(e.param(manager_sound_fields::sound).as_text());
        if (e.id_text() == "explotar_ficha") {
            EXPECT_EQ(e.param(mc_ficha_physic_fields::fichaX).as_real(), 50);
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfxLetterExplode3", "sfxLetterExplode4", "sfxLetterExplode1"}));
}

TEST_F(ball_test, AFingerOnTheBallOrItsLabelPicksItWhenItComesDown) {
    level("HERO", "CAT");
    h.datos().set(manager_levels_keys::jugando, true);
    mechanic_hero::make_ball(*board, 0);
    auto b = board->fichamc;
    b->set_x(360);
    // The hero ball starts at y 100 and falls while the board runs; stopped, it stays under the
    // touches sent to (360, 100).
    looping = false;  // hold it still under the finger
    h.frames(2);
    // On the letter label: the holder takes no touches, so the ball does.
    h.rt.queue_touch(0, engine::touch_phase::began, 360, 100);
    h.frames(1);
    // The pick happens as the finger comes down, before any lift is queued.
    EXPECT_TRUE(b->seleccionado);
    h.rt.queue_touch(0, engine::touch_phase::ended, 360, 100);
    h.frames(1);
    // Lifting the finger does not count the letter a second time.
    EXPECT_EQ(h.datos().get_int(manager_levels_keys::letters_added), 1);
}

namespace {

// Where a label's letters are inked, in the space of `space`: the union of its glyph bitmaps.
engine::rect ink_in(const mc_texto& label, const engine::node& space) {
    const auto& field = *label.txt_campo;
    engine::rect out;
    for (const auto& g : field.layout().glyphs) {
        // Goes through global coordinates, so the letter and its value, which sit in different
        // labels, end up in one common space where they can be compared.
        const auto a = space.global_to_local(field.local_to_global(g.x, g.y).x, field.local_to_global(g.x, g.y).y);
        const float gx2 = g.x + static_cast<float>(g.g->w), gy2 = g.y + static_cast<float>(g.g->h);
        const auto b = space.global_to_local(field.local_to_global(gx2, gy2).x, field.local_to_global(gx2, gy2).y);
        // Two opposite corners give the true box only while the label is not turned relative to
        // space. The minimum and the absolute value allow for corners that come out in reverse
        // order.
        out = out.united({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return out;
}

}  // namespace

// In the game's own faces, a ball's value stands clear of its letter (rotated boards turn both
// together, so an overlap shows whatever the angle), and inside the ball.
TEST_F(ball_test, TheLettersValueStandsClearOfTheLetterOnTheBall) {
    // Has to come before the ball is made, since the measurements are of glyphs laid out in these
    // faces.
    test_support::install_built_textures(test_support::built_fonts::real);
    level("NORMAL", "WORDS");
    auto b = make_ball();
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        b->change_letter();
        // Measures each letter once; insert reports false for one that has been seen.
        if (!seen.insert(b->letter).second) continue;
        const auto letter = ink_in(*b->txt_letter, *b->holder);
        const auto value = ink_in(*b->txt_points, *b->holder);
        // With y growing downwards, the value is clear if it starts right of the letter's right
        // edge or ends above its top. A letter from x -20 with width 30 ends at 10, so a value at
        // x 12 passes whatever its height.
        const bool apart = letter.x + letter.width <= value.x || value.y + value.height <= letter.y;
        EXPECT_TRUE(apart) << b->letter << " " << b->points << ": letter at (" << letter.x << ", " << letter.y << ") "
                           << letter.width << " x " << letter.height << ", value at (" << value.x << ", " << value.y
                           << ")";
        // The top right corner of the value, measured from the holder's origin, must lie within
        // half the globe's width.
        const float far_x = value.x + value.width, far_y = value.y;
        EXPECT_LE(std::hypot(far_x, far_y), b->globo->width() / 2) << b->letter;
    }
    // Keeps the test from passing on a handful of letters if the generator stops varying.
    EXPECT_GE(seen.size(), 20u);
}

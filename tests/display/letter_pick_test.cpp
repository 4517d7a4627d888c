// What a picked letter says, for each of the three things a finger can pick: the events and their
// fields at the pick and at the arrival, the row's counters, and where the thing leaves.
#include "display/elements/letter_pick.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/elements/mc_ficha_physic_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "support/harness.hpp"

namespace {

using strings = std::vector<std::string>;

// "CHANNEL:id(field,field,...)" a sent event, the fields in name order.
strings described(const test_support::recorder& rec) {
    // Walks the log and the events by one index, so the two must stay the same length: whatever a
    // test adds to one by hand it must add to the other. Values are left out; the tests read the
    // few that matter straight from the events.
    strings out;
    for (std::size_t i = 0; i < rec.events.size(); ++i) {
        std::string s = rec.log[i] + "(";
        bool first = true;
        for (const auto& [name, value] : rec.events[i].params()) {
            // The id already stands in the log entry.
            if (name == "id") continue;
            s += (first ? "" : ",") + name;
            first = false;
        }
        out.push_back(s + ")");
    }
    return out;
}

struct letter_pick_test : ::testing::Test {
    test_support::harness h;
};

TEST_F(letter_pick_test, EachKindSaysItsOwnPickAndArrival) {
    using letter_pick::kind;
    struct row {
        kind of;
        strings pick, arrival;
        // word_points starts at 2 and the picked letter brings 5, so both balls end at 2 + 5 = 7.
        // The tile leaves the total at 2, and its arrival carries no points field.
        std::int64_t points_after;
    };
    const row rows[] = {
        {kind::single_ball,
         {"SELECT_FICHA:add(color,ficha,id_ficha,letter)", "SELECT_FICHA:removePhysic(ficha,id_ficha)",
          "SOUNDS_ACTIONS:click_bola()", "EXPLODE_FICHA:explode(posX,posY)"},
         {"SELECT_FICHA:set_aro_letter(color,id_pos,letter,points)", "SELECT_FICHA:removeGraphics(ficha,id_ficha)",
          "left()", "SELECT_FICHA:verificar_word()"},
         7},
        {kind::challenge_ball,
         {"SELECT_FICHA:add(color,ficha,id_ficha,letter,posx)", "SELECT_FICHA:removePhysic(ficha,id_ficha)",
          "SOUNDS_ACTIONS:click_bola()", "EXPLODE_FICHA:explode(posX,posY)"},
         {"SELECT_FICHA:set_aro_letter(bonus,color,id_pos,letter,points)",
          "SELECT_FICHA:removeGraphics(ficha,id_ficha)", "left()", "SELECT_FICHA:verificar_word()"},
         7},
        {kind::alphabet_tile,
         {"SELECT_FICHA:add(color,ficha,id_ficha,letter,posx)", "SELECT_FICHA:powerup_remove_board()",
          "SOUNDS_ACTIONS:click_bola()", "EXPLODE_FICHA:explode(posX,posY)"},
         {"SELECT_FICHA:set_aro_letter(color,id_pos,letter)", "left()", "SELECT_FICHA:verificar_word()"},
         2},
    };
    // The game never removes a listener: one recorder for every case.
    test_support::recorder rec({ProjectEvent::SELECT_FICHA, ProjectEvent::SOUNDS_ACTIONS, ProjectEvent::EXPLODE_FICHA});
    for (const auto& r : rows) {
        rec.clear();
        auto& d = h.datos();
        // Seeded again for every row, because each pick and arrival moves these counters and the
        // shared list.
        d.set(manager_levels_keys::letters_added, 1);
        d.set(manager_levels_keys::word_points, 2);
        d.set(manager_levels_keys::total_letters, engine::value::make_list());
        const std::string letter = "K";
        const letter_pick::picked p{r.of, 3, letter, 0x123456, 5, engine::value()};
        letter_pick::send_pick(p, 40, 50);
        EXPECT_EQ(described(rec), r.pick);
        EXPECT_EQ(d.get_int(manager_levels_keys::letters_added), 2);
        EXPECT_EQ(d.get_int(manager_levels_keys::word_points), r.points_after);
        // EXPLODE_FICHA is the last event of the pick in all three rows, so back() finds it.
        const auto& explode = rec.events.back();
        EXPECT_EQ(explode.param(mc_ficha_physic_fields::posX).as_real(), 40);
        EXPECT_EQ(explode.param(mc_ficha_physic_fields::posY).as_real(), 50);

        rec.clear();
        // A value the list cannot have here: if the callback never ran, the check for 0 would fail
        // instead of passing by luck.
        std::size_t counted_when_left = 99;
        // The callback writes its own mark into both the log and the events, so its place among
        // the sent events can be compared. Having no fields, it reads as "left()".
        letter_pick::send_arrival(p, 2, [&] {
            counted_when_left = d.get_list(manager_levels_keys::total_letters)->size();
            rec.log.push_back("left");
            rec.events.emplace_back("left");
        });
        EXPECT_EQ(described(rec), r.arrival);
        // It leaves before its arrival is counted, and the arrival counts once.
        EXPECT_EQ(counted_when_left, 0u);
        EXPECT_EQ(d.get_list(manager_levels_keys::total_letters)->size(), 1u);
        // The first event of every arrival is set_aro_letter, and its id_pos is the 2 handed to
        // send_arrival.
        EXPECT_EQ(rec.events.front().param(mc_ficha_physic_fields::id_pos).as_int(), 2);
    }
}

}  // namespace

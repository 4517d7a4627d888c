// A store whose numbers were pushed to the ends of their type (an edited or damaged file) plays
// a whole level: every count, coin balance, score and position is brought into its range as it
// is loaded, so nothing overflows on the way (the sanitizer build checks every step) and what the
// win saves is sane.
#include <gtest/gtest.h>

#include <limits>

#include "display/alertas/alert_game_status_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_shared_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "support/game_harness.hpp"
#include "support/scratch_folder.hpp"

namespace {

TEST(stored_numbers, AStoreOfExtremeNumbersPlaysAWonLevelAndSavesSaneValues) {
    test_support::scratch_folder folder;
    const std::string file = folder.file("wendrake_game");
    for (const auto extreme : {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(extreme);
        {
            engine::kv_store::entries e = {{manager_shared_keys::marker, manager_shared_keys::marker_value}};
            for (const auto& k : manager_shared_keys::all())
                e.emplace_back(k.name,
                               k.type == manager_shared_keys::kind::integer ? engine::value(extreme) : k.first_run);
            ASSERT_TRUE(engine::kv_store::open(file, 0)->write(e));
        }
        auto g = std::make_unique<test_support::game_harness>(test_support::game_harness::setup{.store_file = file});
        auto& d = GlobalObjects::datos;
        const std::int64_t coins = d.get_int(manager_coins_keys::coins);
        EXPECT_EQ(coins, extreme > 0 ? 1'000'000'000 : 0);
        g->open(1, 1);
        g->start_robot();
        ASSERT_TRUE(g->play_to_end());
        const auto words = d.get_int(manager_levels_keys::level_words);
        EXPECT_EQ(d.get_text(zamp_game_single_keys::type_end_game), "COMPLETE");
        // Coins are paid on a first win only: the best word count says whether this was one.
        EXPECT_GE(d.get_int(manager_coins_keys::coins), coins);
        EXPECT_LE(d.get_int(manager_coins_keys::coins), coins + 11 * words);
        EXPECT_EQ(d.get_int(engine::key(alert_game_status_keys::current_pos_path_, 1)), 2);
        EXPECT_GE(d.get_int(engine::key(manager_shared_keys::total_score_level_, 1)),
                  d.get_int(level_tables_keys::of(1, level_tables_keys::_score_, 1)));
        g.reset();
        auto saved = engine::kv_store::open(file, 0);
        for (const auto& k : manager_shared_keys::all())
            if (k.type == manager_shared_keys::kind::integer && saved->get(k.name).as_int() != extreme) {
                EXPECT_GE(saved->get(k.name).as_int(), k.least) << k.name;
                EXPECT_LE(saved->get(k.name).as_int(), k.most + 100)
                    << k.name;  // a counter at its top, plus this level
            }
    }
}

}  // namespace

/*
 * Describes the local store as one table, built on first use and constant afterwards, and answers
 * questions about it. `groups` is derived from `all`, so a key added to the table joins its save
 * group without further work. `manager_shared` walks `all` to write first-run values and load the
 * bag, passing stored values through `fits` and then, for kinds other than real, `clamped`; on a
 * save it asks `group` which names to copy.
 */
#include "managers/manager_shared_keys.hpp"

#include <algorithm>
#include <map>

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_chartboost_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/alertas/alert_game_status_ids.hpp"
#include "display/alertas/mc_ratebox_ids.hpp"
#include "display/elements/mc_powerup_help_ids.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "display/huds/hud_single_ids.hpp"
#include "display/huds/hud_single_powerups_ids.hpp"
#include "engine/bag.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_achieves_ids.hpp"
#include "managers/manager_coins_ids.hpp"
#include "managers/manager_levels_ids.hpp"
#include "managers/manager_lives_ids.hpp"
#include "managers/manager_shared_ids.hpp"
#include "managers/manager_sound_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"
#include "screens/zamp_tutorial_ids.hpp"

namespace manager_shared_keys {

namespace {

std::vector<stored_key> build() {
    using k = kind;
    // Each row gives name, kind, first-run value and save id; the range stays at 0 to
    // 1,000,000,000 unless narrowed below. A row with an empty save id joins no group, so later
    // changes to it in the bag are not saved by a group save.
    std::vector<stored_key> keys = {
        {manager_lives_keys::lives, k::integer, 6, manager_shared_ids::save_lives},
        {manager_coins_keys::coins, k::integer, 0, manager_shared_ids::save_coins},
        {manager_shared_keys::theme_id, k::integer, 1, ""},
        {manager_sound_keys::sonido, k::boolean, true, manager_shared_ids::save_sound},
        {manager_shared_keys::tips, k::boolean, true, ""},
        {engine::key(hud_single_powerups_keys::powerup_, 1), k::integer, 6, manager_shared_ids::save_powewups},
        {engine::key(hud_single_powerups_keys::powerup_, 2), k::integer, 6, manager_shared_ids::save_powewups},
        {engine::key(hud_single_powerups_keys::powerup_, 3), k::integer, 6, manager_shared_ids::save_powewups},
        {match_keys::challenge_time, k::integer, 60, manager_shared_ids::save_match_options},
        {match_keys::challenge_letters, k::integer, 3, manager_shared_ids::save_match_options},
        {match_keys::challenge_won, k::integer, 0, manager_shared_ids::save_challenge_won},
        {mc_app42_keys::cloud_outbox, k::text, "", mc_app42_ids::save_cloud_outbox},
        {hud_single_keys::word_day_played, k::boolean, false, ""},
        {zamp_tutorial_keys::start_tutorial, k::boolean, false, manager_shared_ids::save_startutorial},
        {mc_ratebox_keys::player_rate_game, k::boolean, false, manager_shared_ids::save_player_rate_game},
        {hud_prize_keys::play_for_bonus, k::boolean, false, manager_shared_ids::save_time_daily},
        {mc_powerup_help_keys::show_powerup_help, k::boolean, true, ""},
        {mc_chartboost_keys::show_ads, k::boolean, true, ""},
        {zamp_game_single_keys::achv_words, k::integer, 0, manager_shared_ids::save_achieves},
        {zamp_game_single_keys::achv_streak, k::integer, 0, manager_shared_ids::save_achieves},
        {hud_single_keys::achv_samecolor, k::integer, 0, manager_shared_ids::save_achieves},
        {manager_levels_keys::achv_streak_level, k::integer, 0, manager_shared_ids::save_achieves},
        {manager_shared_keys::achv_invite_friends, k::integer, 0, manager_shared_ids::save_achieves},
        {hud_prize_keys::bonus_day, k::integer, 1, manager_shared_ids::save_time_daily},
        {mc_app42_keys::key, k::text, "", manager_shared_ids::save_username},
        {mc_facebook_keys::username, k::text, "", manager_shared_ids::save_username},
        {mc_app42_keys::email, k::text, "", manager_shared_ids::save_username},
        {mc_facebook_keys::photo, k::text, "", manager_shared_ids::save_username},
        {mc_facebook_keys::connect_facebook, k::boolean, false, manager_shared_ids::save_username},
        {manager_shared_keys::time_save_lives, k::real, 0.0, manager_shared_ids::save_time_daily},
        {manager_coins_keys::timemode_locked, k::boolean, true, manager_shared_ids::save_locked},
        {manager_coins_keys::path_locked_2, k::boolean, true, manager_shared_ids::save_locked},
        {manager_coins_keys::path_locked_3, k::boolean, true, manager_shared_ids::save_locked},
        {manager_coins_keys::path_locked_4, k::boolean, true, manager_shared_ids::save_locked},
        {engine::key(alert_game_status_keys::current_pos_path_, 1), k::integer, 1, manager_shared_ids::save_won},
        {engine::key(alert_game_status_keys::current_pos_path_, 2), k::integer, 1, manager_shared_ids::save_won},
        {engine::key(alert_game_status_keys::current_pos_path_, 3), k::integer, 1, manager_shared_ids::save_won},
        {engine::key(alert_game_status_keys::current_pos_path_, 4), k::integer, 1, manager_shared_ids::save_won},
    };
    // Adds 50 levels × 5 paths × 2 = 500 keys, ordered level 1 path 1 words, its score, then path
    // 2. With the four path positions above, one `save_won` covers 504 names.
    for (int level = 1; level <= stored_levels; ++level)
        for (int path = 1; path <= stored_paths; ++path) {
            keys.push_back({level_tables_keys::of(path, level_tables_keys::_words_, level), k::integer, 0,
                            manager_shared_ids::save_won});
            keys.push_back({level_tables_keys::of(path, level_tables_keys::_score_, level), k::integer, 0,
                            manager_shared_ids::save_won});
        }
    // The 30 flags share a group with the five achievement counters above, so a counter and the
    // flag it earns are staged together.
    for (int n = 1; n <= achievements; ++n)
        keys.push_back({engine::key(manager_achieves_keys::achieve_get_, n), k::boolean, false,
                        manager_shared_ids::save_achieves});
    // Ranges narrower than a count's: a day of the prize cycle, a level of a path, a challenge's
    // letters (its answer rings) and seconds.
    for (auto& key : keys) {
        // First-run values must lie inside these ranges, since `init_app` puts them in the bag
        // unclamped when it repairs a key. A stored day of 9 loads as 7, and 0 loads as 1.
        if (key.name == hud_prize_keys::bonus_day) key.least = 1, key.most = 7;
        // The prefix matches all four path positions; a stored 60 loads as 50, the last level that
        // has keys.
        if (key.name.starts_with(alert_game_status_keys::current_pos_path_)) key.least = 1, key.most = stored_levels;
        if (key.name == match_keys::challenge_letters) key.least = 3, key.most = 8;
        if (key.name == match_keys::challenge_time) key.least = 1, key.most = 3600;
        // Only the lower end moves; the upper one keeps its default.
        if (key.name == manager_shared_keys::theme_id) key.least = 1;
    }
    return keys;
}

const std::map<std::string, std::vector<std::string>>& groups() {
    static const auto g = [] {
        std::map<std::string, std::vector<std::string>> m;
        // Names are appended in table order, which gives each group that order. Keys without a
        // save id are skipped, or an empty id would count as a group and be saved.
        for (const auto& key : all())
            if (!key.save_id.empty()) m[key.save_id].push_back(key.name);
        return m;
    }();
    return g;
}

}  // namespace

const std::vector<stored_key>& all() {
    // The vector must not change once built: `manager_shared` keeps pointers to its elements for
    // lookup by name.
    static const std::vector<stored_key> keys = build();
    return keys;
}

const std::vector<std::string>& group(const std::string& save_id) {
    // A static empty list, so the returned reference stays valid for an unknown id. The emptiness
    // is also how `manager_shared::handle` recognises an id it should ignore.
    static const std::vector<std::string> none;
    auto it = groups().find(save_id);
    return it == groups().end() ? none : it->second;
}

const std::vector<std::string>& save_ids() {
    static const auto ids = [] {
        std::vector<std::string> v;
        // The ids come out sorted by text, because the map orders them, and not in table order.
        for (const auto& [id, names] : groups()) v.push_back(id);
        return v;
    }();
    return ids;
}

// Nothing is converted here: `coins` held as the text "250" does not fit, and `init_app` then
// starts it from 0.
bool fits(const stored_key& k, const engine::value& v) {
    switch (k.type) {
        case kind::boolean:
            return v.is_bool();
        case kind::integer:
            return v.is_integer();
        case kind::real:
            // Integers pass too; `init_app` converts them, so the bag receives a real.
            return v.is_number();
        case kind::text:
            return v.is_text();
    }
    return false;
}

engine::value clamped(const stored_key& k, const engine::value& v) {
    // Other kinds have no range, and a value of the wrong kind is left for `fits` to refuse.
    if (k.type != kind::integer || !v.is_integer()) return v;
    // With 3 to 8 for `challenge_letters`, a stored 12 becomes 8, 2 becomes 3 and 5 stays.
    // `std::clamp` requires `least` not to exceed `most`, so a new range in `build` must keep that
    // order.
    return std::clamp(v.as_int(), k.least, k.most);
}

}  // namespace manager_shared_keys

#include "managers/manager_shared_keys.hpp"

#include <algorithm>
#include <map>

#include "engine/bag.hpp"

namespace manager_shared_keys {

namespace {

std::vector<stored_key> build() {
    using k = kind;
    std::vector<stored_key> keys = {
        {"lives", k::integer, 6, "save_lives"},
        {"coins", k::integer, 0, "save_coins"},
        {"theme_id", k::integer, 1, ""},
        {"sonido", k::boolean, true, "save_sound"},
        {"tips", k::boolean, true, ""},
        {"powerup_1", k::integer, 6, "save_powewups"},
        {"powerup_2", k::integer, 6, "save_powewups"},
        {"powerup_3", k::integer, 6, "save_powewups"},
        {"challenge_time", k::integer, 60, "save_match_options"},
        {"challenge_letters", k::integer, 3, "save_match_options"},
        {"challenge_won", k::integer, 0, "save_challenge_won"},
        {"cloud_outbox", k::text, "", "save_cloud_outbox"},
        {"word_day_played", k::boolean, false, ""},
        {"start_tutorial", k::boolean, false, "save_startutorial"},
        {"player_rate_game", k::boolean, false, "save_player_rate_game"},
        {"play_for_bonus", k::boolean, false, "save_time_daily"},
        {"show_powerup_help", k::boolean, true, ""},
        {"show_ads", k::boolean, true, ""},
        {"achv_words", k::integer, 0, "save_achieves"},
        {"achv_streak", k::integer, 0, "save_achieves"},
        {"achv_samecolor", k::integer, 0, "save_achieves"},
        {"achv_streak_level", k::integer, 0, "save_achieves"},
        {"achv_invite_friends", k::integer, 0, "save_achieves"},
        {"bonus_day", k::integer, 1, "save_time_daily"},
        {"key", k::text, "", "save_username"},
        {"username", k::text, "", "save_username"},
        {"email", k::text, "", "save_username"},
        {"photo", k::text, "", "save_username"},
        {"connect_facebook", k::boolean, false, "save_username"},
        {"time_save_lives", k::real, 0.0, "save_time_daily"},
        {"timemode_locked", k::boolean, true, "save_locked"},
        {"path_locked_2", k::boolean, true, "save_locked"},
        {"path_locked_3", k::boolean, true, "save_locked"},
        {"path_locked_4", k::boolean, true, "save_locked"},
        {"current_pos_path_1", k::integer, 1, "save_won"},
        {"current_pos_path_2", k::integer, 1, "save_won"},
        {"current_pos_path_3", k::integer, 1, "save_won"},
        {"current_pos_path_4", k::integer, 1, "save_won"},
    };
    for (int level = 1; level <= stored_levels; ++level)
        for (int path = 1; path <= stored_paths; ++path) {
            keys.push_back({engine::key("level_", path, "_words_", level), k::integer, 0, "save_won"});
            keys.push_back({engine::key("level_", path, "_score_", level), k::integer, 0, "save_won"});
        }
    for (int n = 1; n <= achievements; ++n)
        keys.push_back({engine::key("achieve_get_", n), k::boolean, false, "save_achieves"});
    // Ranges narrower than a count's: a day of the prize cycle, a level of a path, a challenge's
    // letters (its answer rings) and seconds.
    for (auto& key : keys) {
        if (key.name == "bonus_day") key.least = 1, key.most = 7;
        if (key.name.starts_with("current_pos_path_")) key.least = 1, key.most = stored_levels;
        if (key.name == "challenge_letters") key.least = 3, key.most = 8;
        if (key.name == "challenge_time") key.least = 1, key.most = 3600;
        if (key.name == "theme_id") key.least = 1;
    }
    return keys;
}

const std::map<std::string, std::vector<std::string>>& groups() {
    static const auto g = [] {
        std::map<std::string, std::vector<std::string>> m;
        for (const auto& key : all())
            if (!key.save_id.empty()) m[key.save_id].push_back(key.name);
        return m;
    }();
    return g;
}

}  // namespace

const std::vector<stored_key>& all() {
    static const std::vector<stored_key> keys = build();
    return keys;
}

const std::vector<std::string>& group(const std::string& save_id) {
    static const std::vector<std::string> none;
    auto it = groups().find(save_id);
    return it == groups().end() ? none : it->second;
}

const std::vector<std::string>& save_ids() {
    static const auto ids = [] {
        std::vector<std::string> v;
        for (const auto& [id, names] : groups()) v.push_back(id);
        return v;
    }();
    return ids;
}

bool fits(const stored_key& k, const engine::value& v) {
    switch (k.type) {
        case kind::boolean:
            return v.is_bool();
        case kind::integer:
            return v.is_integer();
        case kind::real:
            return v.is_number();
        case kind::text:
            return v.is_text();
    }
    return false;
}

engine::value clamped(const stored_key& k, const engine::value& v) {
    if (k.type != kind::integer || !v.is_integer()) return v;
    return std::clamp(v.as_int(), k.least, k.most);
}

}  // namespace manager_shared_keys

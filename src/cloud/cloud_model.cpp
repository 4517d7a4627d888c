/*
 * Says which collections and fields the store knows, and builds the game's finds as plain data.
 * The field lists back the query check in cloud_query.cpp, which refuses a test on a field outside
 * them. The two narrower match finds start from the full match list and swap only its condition,
 * so these three share one page size and order. No find is run here; the builders return values
 * for the caller to pass on.
 */
#include "cloud/cloud_model.hpp"

namespace cloud {

bool known_collection(std::string_view name) {
    return name == matches_collection || name == players_collection || name == levels_collection;
}

bool keyed_collection(std::string_view name) {
    return name == players_collection || name == levels_collection;
}

const std::vector<std::string>& queryable_fields(std::string_view collection) {
    namespace m = match_fields;
    namespace p = player_fields;
    static const std::vector<std::string> matches{
        m::is_new_match,   m::is_match_ended,  m::match_id,        m::id,
        m::match_config,   m::turno,           m::ganador,         m::rendido,
        m::esperando,      m::player_1_activo, m::player_1_id,     m::player_1_alias,
        m::player_1_photo, m::player_1_words,  m::player_2_activo, m::player_2_id,
        m::player_2_alias, m::player_2_photo,  m::player_2_words};
    static const std::vector<std::string> players{p::key, p::nombre, p::foto};
    static const std::vector<std::string> levels{p::key, p::nombre, p::foto, p::paths};
    // An unknown collection gets this empty list, so check_query then refuses each test made on
    // it.
    static const std::vector<std::string> none;
    if (collection == matches_collection) return matches;
    if (collection == players_collection) return players;
    if (collection == levels_collection) return levels;
    return none;
}

named_find match_list_query(const std::string& k) {
    return {either(equals(match_fields::player_1_id, k), equals(match_fields::player_2_id, k)),
            {.limit = 500, .offset = 0, .order_field = created_at_field, .descending = true}};
}

named_find own_matches_query(const std::string& k) {
    auto q = match_list_query(k);
    q.where = either(equals(match_fields::player_1_id, k),
                     both(equals(match_fields::player_2_id, k), equals(match_fields::is_new_match, false)));
    return q;
}

named_find open_challenges_query(const std::string& k) {
    auto q = match_list_query(k);
    q.where = both(equals(match_fields::player_2_id, k), equals(match_fields::is_new_match, true));
    return q;
}

named_find random_open_match_query(const std::string& k) {
    // The waiting flag is compared with the text "true"; a JSON boolean would be a value of
    // another type.
    return {both(not_equals(match_fields::player_1_id, k), equals(match_fields::esperando, waiting_yes)),
            {.limit = 1, .offset = 0, .order_field = created_at_field, .descending = false}};
}

named_find friends_progress_query(const std::vector<std::string>& friend_ids) {
    nlohmann::json ids = nlohmann::json::array();
    // With 600 friends, check_query cuts the list to 500 ids and the page answers at most 100
    // documents.
    for (const auto& id : friend_ids) ids.push_back(id);
    return {in_list(player_fields::key, std::move(ids)), {.limit = 100, .offset = 0}};
}

}  // namespace cloud

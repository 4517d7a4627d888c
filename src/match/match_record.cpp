#include "match/match_record.hpp"

#include <cstdio>
#include <string_view>

#include "cloud/match_rules.hpp"
#include "match/cloud_values.hpp"
#include "match/display_name.hpp"

namespace match_record {

namespace {

namespace f = cloud::match_fields;

// A copy of `j` that keeps as many levels of arrays and objects as a converted value may hold and
// makes what lies deeper null, as the conversion into bag values does: copying recurses, and a
// peer's document can nest as deep as it likes. What is deeper than a document may be is refused
// by the check all the same.
nlohmann::json bounded(const nlohmann::json& j, int depth) {
    if (j.is_binary() || j.is_discarded()) return nullptr;
    if (!j.is_structured()) return j;
    if (depth >= cloud_values::max_depth) return nullptr;
    if (j.is_array()) {
        auto out = nlohmann::json::array();
        for (const auto& item : j) out.push_back(bounded(item, depth + 1));
        return out;
    }
    auto out = nlohmann::json::object();
    for (auto it = j.begin(); it != j.end(); ++it) out[it.key()] = bounded(it.value(), depth + 1);
    return out;
}

// The fields both documents carry from the record.
void copy_players(const engine::bag& bag, engine::record& doc) {
    for (const char* field :
         {f::player_1_activo, f::player_1_id, f::player_1_alias, f::player_1_photo, f::player_1_words,
          f::player_2_activo, f::player_2_id, f::player_2_alias, f::player_2_photo, f::player_2_words})
        doc[field] = bag.get(field);
}

engine::value config_copy(const engine::bag& bag) {
    // A new array: a later change of the options must not reach a match already made.
    const auto c = bag.get_list(f::match_config);
    return c ? engine::value(*c).deep_copy() : engine::value::make_list();
}

}  // namespace

std::optional<nlohmann::json> checked(const cloud::stored_document& d) {
    if (!d.body.is_object()) {
        std::fprintf(stderr, "wendrake: a match that is not a document was not opened\n");
        return std::nullopt;
    }
    // Only the record's own fields: anything else a document holds never reaches the bag.
    nlohmann::json doc = nlohmann::json::object();
    for (const char* field : fields)
        if (auto it = d.body.find(field); it != d.body.end() && std::string_view(field) != f::id)
            doc[field] = bounded(*it, 0);
    doc[f::id] = d.id;
    if (auto why = cloud::check_document(cloud::matches_collection, doc)) {
        std::fprintf(stderr, "wendrake: a stored match was skipped: %s\n", why->message.c_str());
        return std::nullopt;
    }
    if (d.id.empty()) {
        std::fprintf(stderr, "wendrake: a stored match without its document id was skipped\n");
        return std::nullopt;
    }
    return doc;
}

nlohmann::json claim(const nlohmann::json& doc, const player& me) {
    nlohmann::json out = doc;
    out[f::is_new_match] = false;
    out[f::match_id] = doc.value(f::id, std::string());
    out[f::turno] = me.id;
    out[f::esperando] = cloud::waiting_no;
    out[f::player_2_activo] = true;
    out[f::player_2_id] = me.id;
    out[f::player_2_alias] = display_name::clean(me.alias);
    out[f::player_2_photo] = me.photo;
    out[f::player_2_words] = 0;
    return out;
}

engine::value to_values(const nlohmann::json& doc) {
    return cloud_values::from_json(doc);
}

void start_new(engine::bag& bag, const player& me, const player& other, const std::string& waiting,
               std::int64_t seconds, std::int64_t letters) {
    bag.set(f::is_new_match, true);
    bag.set(f::is_match_ended, false);
    bag.set(f::match_id, "");
    bag.set(f::id, engine::value());
    bag.set(f::match_config, engine::value::make_list({seconds, letters}));
    bag.set(f::turno, me.id);
    bag.set(f::ganador, "");
    bag.set(f::rendido, "");
    bag.set(f::esperando, waiting);
    bag.set(f::player_1_activo, true);
    bag.set(f::player_1_id, me.id);
    bag.set(f::player_1_alias, display_name::clean(me.alias));
    bag.set(f::player_1_photo, me.photo);
    bag.set(f::player_1_words, 0);
    bag.set(f::player_2_activo, true);
    bag.set(f::player_2_id, other.id);
    bag.set(f::player_2_alias, display_name::clean(other.alias));
    bag.set(f::player_2_photo, other.photo);
    bag.set(f::player_2_words, 0);
}

bool start_loaded(engine::bag& bag, const engine::value& m) {
    const auto src = m.as_record();
    if (!src) {
        std::fprintf(stderr, "wendrake: a match that is not a document was not opened\n");
        return false;
    }
    // Copies, not the carried values: the list that showed the match keeps its own.
    const auto field_of = [&](const char* field) {
        auto it = src->find(field);
        return it != src->end() ? it->second.deep_copy() : engine::value();
    };
    for (const char* field : fields) bag.set(field, field_of(field));
    bag.set(f::is_new_match, false);
    bag.set(f::match_id, field_of(f::id));
    bag.set(f::esperando, cloud::waiting_no);
    return true;
}

engine::record insert_document(const engine::bag& bag, const player& me) {
    engine::record doc;
    doc[f::is_new_match] = true;
    doc[f::is_match_ended] = false;
    doc[f::match_config] = config_copy(bag);
    doc[f::turno] = bag.get(f::player_2_id);
    doc[f::ganador] = "";
    doc[f::rendido] = "";
    doc[f::esperando] = bag.get(f::esperando);
    copy_players(bag, doc);
    doc[f::player_1_id] = me.id;
    doc[f::player_1_alias] = me.alias;
    doc[f::player_1_photo] = me.photo;
    doc[f::player_2_words] = 0;
    return doc;
}

engine::record end_document(const engine::bag& bag) {
    engine::record doc;
    doc[f::is_new_match] = false;
    doc[f::is_match_ended] = true;
    doc[f::match_id] = bag.get(f::match_id);
    doc[f::match_config] = config_copy(bag);
    doc[f::turno] = "";
    doc[f::ganador] = bag.get(f::ganador);
    doc[f::rendido] = bag.get(f::rendido);
    doc[f::esperando] = cloud::waiting_no;
    copy_players(bag, doc);
    return doc;
}

}  // namespace match_record

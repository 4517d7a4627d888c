/*
 * Checks a call to the store by its operation, and turns outcomes into JSON and back.
 * check_request picks which arguments must be there, and its helpers return the first error found,
 * or nothing. Later steps lean on earlier ones: the collection is proved to be a known name before
 * the document or the query is checked against it. A find's query may be rewritten in the request
 * on the way, so the request to pass on is the checked one. answer_with hands an outcome to the
 * matching branch of a result handler.
 */
#include "cloud/cloud_request.hpp"

#include <algorithm>

#include "cloud/cloud_model.hpp"
#include "cloud/match_rules.hpp"

namespace cloud {

namespace {

// Both tables are indexed by enum value, so their order must follow failure_kind and operation;
// outcome_from_json also casts an index of this one back to a failure_kind.
constexpr const char* failure_names[] = {"not_found", "invalid_argument", "refused", "conflict", "unavailable"};
constexpr const char* operation_names[] = {"create_user",        "delete_user",  "insert",        "update_by_id",
                                           "update_by_key",      "delete_by_id", "delete_by_key", "find",
                                           "store_device_token", "send_push"};

cloud_error bad(std::string why) {
    return error_of(failure_kind::invalid_argument, std::move(why));
}

// A text argument that must be there and not blank, within its cap.
failure need_text(const nlohmann::json& args, const char* name, std::size_t cap, const char* what) {
    auto it = args.find(name);
    if (it == args.end() || !it->is_string()) return bad(std::string("the ") + what + " is missing");
    const auto& s = it->get_ref<const std::string&>();
    // all_of holds for an empty range, so "" is refused as blank as well.
    if (std::all_of(s.begin(), s.end(),
                    [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return bad(std::string("the ") + what + " is blank");
    // size() counts bytes, so a text with accented UTF-8 letters reaches the cap with fewer
    // characters.
    if (s.size() > cap) return bad(std::string("the ") + what + " is too long");
    return std::nullopt;
}

bool email_char(char c, bool local) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.') return true;
    return local && (c == '_' || c == '+' || c == '%');
}

// An address of the form local@domain.tld; the generated ones have a 70-character local part,
// which is more than mail standards allow and is accepted all the same: they are never mailed.
bool plausible_email(const std::string& e) {
    const auto at = e.find('@');
    if (at == std::string::npos || at == 0 || e.find('@', at + 1) != std::string::npos) return false;
    const std::string local = e.substr(0, at), domain = e.substr(at + 1);
    // Three characters is the shortest domain that can hold a dot between two others, as in "a.b".
    if (local.size() > 128 || domain.size() < 3 || domain.find('.') == std::string::npos) return false;
    if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string::npos) return false;
    return std::all_of(local.begin(), local.end(), [](char c) { return email_char(c, true); }) &&
           std::all_of(domain.begin(), domain.end(), [](char c) { return email_char(c, false); });
}

// Must pass before args["collection"] is read as a text, as need_document and the find branch do
// without a check of their own. `keyed` is set for the calls that address a document by its Key,
// which a match does not have.
failure need_collection(const nlohmann::json& args, bool keyed) {
    if (auto e = need_text(args, "db", caps::user_key, "database name")) return e;
    if (args["db"] != database_name) return bad("no such database");
    if (auto e = need_text(args, "collection", caps::user_key, "collection name")) return e;
    const auto& c = args["collection"].get_ref<const std::string&>();
    if (!known_collection(c)) return bad("no such collection");
    if (keyed && !keyed_collection(c)) return bad("this collection's documents have no Key");
    return std::nullopt;
}

failure need_document(const nlohmann::json& args) {
    auto it = args.find("doc");
    if (it == args.end()) return bad("the document is missing");
    return check_document(args["collection"].get<std::string>(), *it);
}

}  // namespace

const char* failure_name(failure_kind k) {
    return failure_names[static_cast<int>(k)];
}
const char* operation_name(operation op) {
    return operation_names[static_cast<int>(op)];
}
bool is_write(operation op) {
    return op != operation::find;
}

nlohmann::json to_json(const outcome& o) {
    if (!o.ok) return {{"ok", false}, {"kind", failure_name(o.error.kind)}, {"message", o.error.message}};
    nlohmann::json docs = nlohmann::json::array();
    for (const auto& d : o.result.documents)
        docs.push_back({{"id", d.id}, {"created_at", d.created_at_ms}, {"body", d.body}});
    return {{"ok", true}, {"documents", std::move(docs)}};
}

// Null means the JSON has the wrong shape; a failed outcome is a well-formed answer and comes back
// as one. A document past the depth bound is dropped singly: of three with one too deep, two are
// answered, and if it was the only one the outcome becomes not_found. A list that arrives empty
// stays a success, since calls that return no document answer that way.
std::optional<outcome> outcome_from_json(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("ok") || !j["ok"].is_boolean()) return std::nullopt;
    if (!j["ok"].get<bool>()) {
        if (!j.contains("kind") || !j["kind"].is_string() || !j.contains("message") || !j["message"].is_string())
            return std::nullopt;
        // The bound is the length of failure_names and must grow with it; a kind outside the table
        // gives null.
        for (int k = 0; k < 5; ++k)
            if (j["kind"] == failure_names[k])
                return outcome::failed(static_cast<failure_kind>(k), j["message"].get<std::string>());
        return std::nullopt;
    }
    if (!j.contains("documents") || !j["documents"].is_array()) return std::nullopt;
    answer a;
    for (const auto& d : j["documents"]) {
        if (!d.is_object() || !d.contains("id") || !d["id"].is_string() || !d.contains("created_at") ||
            !d["created_at"].is_number_integer() || !d.contains("body"))
            return std::nullopt;
        // Every reader walks a document recursively: one nested past the bound is left out.
        if (!nested_within(d["body"], max_document_depth)) continue;
        a.documents.push_back({d["id"].get<std::string>(), d["created_at"].get<std::int64_t>(), d["body"]});
    }
    // A find answers a failure rather than nothing.
    if (a.documents.empty() && !j["documents"].empty())
        return outcome::failed(failure_kind::not_found, "no document matches the query");
    return outcome::success(std::move(a));
}

failure check_user_name(const std::string& name) {
    return need_text(nlohmann::json{{"name", name}}, "name", caps::user_key, "user name");
}

// Takes the request by reference because a find's query is written back into it. The checks run
// from the general to the particular: the arguments are an object, the caller and key sizes fit,
// then the operation's own arguments. An empty caller passes, as before a player signs in.
failure check_request(request& r) {
    if (!r.args.is_object()) return bad("the call has no arguments");
    if (r.caller.size() > caps::user_key) return bad("the user name is too long");
    // A find changes nothing and needs no key; a write without one could not be told from its own
    // retry.
    if (is_write(r.op) && (r.idempotency_key.empty() || r.idempotency_key.size() > caps::idempotency_key))
        return bad("a write needs an idempotency key of at most 128 characters");
    auto& a = r.args;
    switch (r.op) {
        case operation::create_user:
            if (auto e = need_text(a, "name", caps::user_key, "user name")) return e;
            if (auto e = need_text(a, "password", caps::password, "password")) return e;
            if (auto e = need_text(a, "email", caps::email, "e-mail address")) return e;
            if (!plausible_email(a["email"].get<std::string>())) return bad("the e-mail address is not one");
            return std::nullopt;
        case operation::delete_user:
            return need_text(a, "name", caps::user_key, "user name");
        case operation::insert:
            if (auto e = need_collection(a, false)) return e;
            return need_document(a);
        case operation::update_by_id:
            if (auto e = need_collection(a, false)) return e;
            if (auto e = need_text(a, "id", caps::document_id, "document id")) return e;
            return need_document(a);
        case operation::update_by_key:
            if (auto e = need_collection(a, true)) return e;
            if (auto e = need_text(a, "key", caps::user_key, "key value")) return e;
            return need_document(a);
        case operation::delete_by_id:
            if (auto e = need_collection(a, false)) return e;
            return need_text(a, "id", caps::document_id, "document id");
        case operation::delete_by_key:
            if (auto e = need_collection(a, true)) return e;
            return need_text(a, "key", caps::user_key, "key value");
        case operation::find: {
            if (auto e = need_collection(a, false)) return e;
            // A missing member and one that does not parse both come out as null, and are refused
            // alike below.
            auto where = a.contains("where") ? query_from_json(a["where"]) : std::nullopt;
            auto options = a.contains("options") ? find_options_from_json(a["options"]) : std::nullopt;
            if (!where) return bad("the query is not one");
            if (!options) return bad("the find options are not ones");
            if (auto e = check_query(a["collection"].get<std::string>(), *where)) return e;
            if (auto e = check_find_options(*options)) return e;
            a["where"] = to_json(*where);  // with its membership lists cut
            return std::nullopt;
        }
        case operation::store_device_token:
            if (auto e = need_text(a, "user", caps::user_key, "user name")) return e;
            if (auto e = need_text(a, "token", caps::device_token, "device token")) return e;
            return need_text(a, "device_type", caps::device_type, "device type");
        case operation::send_push:
            if (auto e = need_text(a, "user", caps::user_key, "user name")) return e;
            return need_text(a, "text", caps::push_text, "message text");
    }
    // Each case above returns, so this is reached only by an operation value that has no case,
    // such as a number cast to the enum.
    return bad("no such call");
}

// At most one branch is called, and an empty std::function is skipped, since calling it would
// throw std::bad_function_call.
void answer_with(const result_handler& h, const outcome& o) {
    if (o.ok) {
        if (h.on_success) h.on_success(o.result);
    } else if (h.on_failure) {
        h.on_failure(o.error);
    }
}

}  // namespace cloud

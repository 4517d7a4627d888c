/*
 * Serves login, profile, friends and invitation requests from a shared JSON file, and holds the
 * edits that add to that file. A request goes through load(), which reads and checks the whole
 * file, and works on that private copy. start() and a successful or restored login must both have
 * happened before graph requests and dialogs are served. Login and graph answers go through the
 * deferred queue, while the dialog's choice comes back through the overlay's callback.
 */
#include "engine/services/local_social_directory.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// Checked before the file is read, so an oversized one is refused without being loaded into
// memory.
constexpr std::uintmax_t largest_file = 4 * 1024 * 1024;
// The constructor and remember_login() share this key; changing it makes existing session files
// count as no login.
constexpr const char* session_field = "logged_in_as";

// A profile as the network's graph answers it; `with_email` when the e-mail was asked for.
record graph_profile(const social_profile_entry& p, bool with_email) {
    record picture_data{{"url", p.picture}};
    // The directory holds one name for a profile, so "name" repeats the first name. The picture is
    // nested as picture.data.url, and an empty e-mail is left out rather than sent as an empty
    // text.
    record out{{"id", p.id},
               {"first_name", p.first_name},
               {"name", p.first_name},
               {"picture", record{{"data", value(std::move(picture_data))}}}};
    if (with_email && !p.email.empty()) out["email"] = p.email;
    return out;
}

// Compares whole items between commas, so "email" is not found in "email_verified". For "id,email"
// the first pass takes 0 to 2, "id", and the second 3 to 8, "email". Spaces are not trimmed: "id,
// email" does not match.
bool asks_for(const record& params, std::string_view field) {
    auto it = params.find("fields");
    if (it == params.end()) return false;
    const std::string fields = it->second.as_text();
    std::size_t at = 0;
    while (at <= fields.size()) {
        std::size_t end = fields.find(',', at);
        if (end == std::string::npos) end = fields.size();
        if (std::string_view(fields).substr(at, end - at) == field) return true;
        at = end + 1;
    }
    return false;
}

record failure(std::string why) {
    return record{{"error", std::move(why)}};
}

// A missing field and one of another type both read as an empty text, so callers cannot tell them
// apart.
std::string text_field(const nlohmann::json& o, const char* name) {
    auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Each stage is checked before the rename, so a failed write leaves the old file untouched. The
// explicit flush brings out errors that buffering would hide, and the block closes the stream
// before the file is moved.
bool write_whole(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

// The reverse of read(). An edit rewrites the file from these fields alone, so a new profile field
// has to be added in both places or the next edit drops it from the file.
nlohmann::json to_json(const social_directory_content& d) {
    // Made as arrays from the start: a default JSON value would be written as null when there are
    // no entries, and read() refuses a list that is null.
    nlohmann::json profiles = nlohmann::json::array(), friendships = nlohmann::json::array();
    for (const auto& p : d.profiles) {
        nlohmann::json o{{"id", p.id}, {"first_name", p.first_name}};
        if (!p.email.empty()) o["email"] = p.email;
        if (!p.picture.empty()) o["picture"] = p.picture;
        if (!p.login.empty()) o["login"] = p.login;
        profiles.push_back(std::move(o));
    }
    for (const auto& [a, b] : d.friendships) friendships.push_back({a, b});
    return {{"profiles", profiles}, {"friendships", friendships}};
}

}  // namespace

// The first entry wins if an id occurs twice. The pointer leads into the profiles vector, so it is
// good only while this content lives and the vector is not changed.
const social_profile_entry* social_directory_content::find(const std::string& id) const {
    for (const auto& p : profiles)
        if (p.id == id) return &p;
    return nullptr;
}

std::vector<const social_profile_entry*> social_directory_content::friends_of(const std::string& id) const {
    std::vector<const social_profile_entry*> out;
    // A friendship counts from either side. For id "1", the pairs 1-2, 3-1 and 2-1 give 2 and 3:
    // the third pair finds the same entry as the first and is skipped. Pairs that name the id
    // twice or an unknown profile are skipped as well.
    for (const auto& [a, b] : friendships) {
        if (a != id && b != id) continue;
        const social_profile_entry* f = find(a == id ? b : a);
        if (f && f->id != id && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    return out;
}

local_social_directory::local_social_directory(options o) : o_(std::move(o)) {
    // Without a session file or a configured profile there is no login to restore. A restored one
    // still does not count until start() is called.
    if (o_.session_file.empty() || o_.login_as.empty()) return;
    std::ifstream in(o_.session_file, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    // A session of another profile (the setting changed since) is no login of this one.
    if (doc.is_object() && text_field(doc, session_field) == o_.login_as) me_ = o_.login_as;
}

std::optional<social_directory_content> local_social_directory::read(const std::string& path, std::string& error) {
    social_directory_content out;
    std::error_code ec;
    // Returning an empty directory here lets the first add_profile() create the file.
    if (!std::filesystem::exists(path, ec)) return out;
    // The error code is tested last because file_size() may set it, for instance when the file
    // disappears between the calls.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > largest_file || ec) {
        error = "the social directory " + path + " is not a file of at most 4 MB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        // An empty file reads as nothing at all, which is a directory of nobody yet.
        if (in && text.str().empty()) return out;
        error = "cannot read the social directory " + path;
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    auto bad = [&](const std::string& why) {
        error = "the social directory " + path + " " + why;
        return std::nullopt;
    };
    if (doc.is_discarded() || !doc.is_object()) return bad("is not a JSON object");
    const auto profiles = doc.find("profiles");
    if (profiles != doc.end() && !profiles->is_array()) return bad("has \"profiles\" that is not a list");
    if (profiles != doc.end())
        for (const auto& p : *profiles) {
            // The order matters: indexing a constant JSON object by a key it lacks is not allowed,
            // so contains() has to come before the lookup. The other fields are optional, and one
            // of the wrong type is taken as empty.
            if (!p.is_object() || !p.contains("id") || !p["id"].is_string())
                return bad("has a profile that is not an object with a text \"id\"");
            out.profiles.push_back({p["id"].get<std::string>(), text_field(p, "first_name"), text_field(p, "email"),
                                    text_field(p, "picture"), text_field(p, "login")});
        }
    const auto friendships = doc.find("friendships");
    if (friendships != doc.end() && !friendships->is_array()) return bad("has \"friendships\" that is not a list");
    if (friendships != doc.end())
        for (const auto& f : *friendships) {
            // Only the shape is checked here; an id without a profile is accepted and later passed
            // over by friends_of().
            if (!f.is_array() || f.size() != 2 || !f[0].is_string() || !f[1].is_string())
                return bad("has a friendship that is not a pair of profile ids");
            out.friendships.emplace_back(f[0].get<std::string>(), f[1].get<std::string>());
        }
    return out;
}

std::string local_social_directory::add_profile(const std::string& path, const social_profile_entry& profile) {
    std::string error;
    auto d = read(path, error);
    // A file that cannot be used ends the edit here, so it is never overwritten by a directory
    // built from nothing.
    if (!d) return error;
    if (profile.id.empty()) return "a profile needs an id";
    // read() takes in whatever text the mark holds, so this is where a misspelt one is stopped;
    // login() would treat it as no mark at all.
    if (!profile.login.empty() && profile.login != "cancel" && profile.login != "fail")
        return "a profile's login mark is \"cancel\" or \"fail\"";
    if (d->find(profile.id)) return "the social directory already has a profile '" + profile.id + "'";
    d->profiles.push_back(profile);
    if (!write_whole(path, to_json(*d).dump(2) + "\n")) return "cannot write the social directory " + path;
    return {};
}

std::string local_social_directory::add_friendship(const std::string& path, const std::string& a,
                                                   const std::string& b) {
    std::string error;
    auto d = read(path, error);
    if (!d) return error;
    if (a == b) return "a profile cannot be its own friend";
    // Both ends must exist already, so profiles have to be added before their friendships.
    for (const auto& id : {a, b})
        if (!d->find(id)) return "the social directory has no profile '" + id + "'";
    // The pair is looked for in both directions, and finding it is a success that leaves the file
    // unwritten.
    for (const auto& [x, y] : d->friendships)
        if ((x == a && y == b) || (x == b && y == a)) return {};  // friends already
    d->friendships.emplace_back(a, b);
    if (!write_whole(path, to_json(*d).dump(2) + "\n")) return "cannot write the social directory " + path;
    return {};
}

social_directory_content local_social_directory::load() {
    if (o_.directory_file.empty()) return {};
    std::string error;
    auto d = read(o_.directory_file, error);
    if (d) {
        // Forgetting the message after a good read means that the same trouble is reported again
        // if it comes back.
        last_error_.clear();
        return *d;
    }
    // Said once until it changes, not at every request.
    if (error != last_error_) std::fprintf(stderr, "wendrake: %s; nobody can log in to it\n", error.c_str());
    last_error_ = error;
    return {};
}

// Without a callback or a queue the answer is dropped; calling back directly would run the
// caller's code inside its own request.
void local_social_directory::answer(answer_fn done, value result) {
    if (!done || !o_.defer) return;
    o_.defer([done = std::move(done), result = std::move(result)] { done(result); });
}

void local_social_directory::start(const std::string&, bool) {
    started_ = true;
}

bool local_social_directory::logged_in() {
    return started_ && !me_.empty();
}

// A failed write costs only the restored login of the next run; the current login stays in force.
void local_social_directory::remember_login() {
    if (o_.session_file.empty()) return;
    if (!write_whole(o_.session_file, nlohmann::json{{session_field, me_}}.dump() + "\n"))
        std::fprintf(stderr, "wendrake: cannot write the social login file %s; the next run logs in again\n",
                     o_.session_file.c_str());
}

void local_social_directory::login(const std::vector<std::string>&, login_fn done) {
    login_result r;
    const social_directory_content d = load();
    // The pointer leads into the local copy d, so the id is copied into me_ before this method
    // returns.
    const social_profile_entry* p = o_.login_as.empty() ? nullptr : d.find(o_.login_as);
    // The first test that fits decides the result, and the null test must precede the two that
    // look at the login mark. A cancelled login sets no error text.
    if (!started_)
        r.error = "the social network was not started";
    else if (o_.login_as.empty())
        r.error = "no profile to log in as";
    else if (!p)
        r.error = "the social directory has no such profile";
    else if (p->login == "cancel")
        r.cancelled = true;
    else if (p->login == "fail")
        r.error = "the login was refused";
    else
        r.success = true;
    // The login takes effect here, before its answer is delivered, and also when there is no
    // callback. A failed attempt leaves an earlier login as it was.
    if (r.success) {
        me_ = p->id;
        remember_login();
    }
    if (!done || !o_.defer) return;
    o_.defer([done = std::move(done), r] { done(r); });
}

void local_social_directory::graph_request(const std::string& path, const record& params, const std::string& method,
                                           answer_fn done) {
    if (!logged_in()) return answer(std::move(done), failure("not logged in"));
    if (method != "GET") return answer(std::move(done), failure("only GET is served"));
    const social_directory_content d = load();
    // The file may have changed since the login, so the profile can be gone although logged_in()
    // still holds.
    const social_profile_entry* me = d.find(me_);
    if (!me) return answer(std::move(done), failure("the profile is no longer in the directory"));
    if (path == "/me") return answer(std::move(done), value(graph_profile(*me, asks_for(params, "email"))));
    if (path == "/me/friends") {
        list data;
        // Friends are answered without their e-mail whatever fields were asked for; it is given
        // only for the player's own profile.
        for (const auto* f : d.friends_of(me_)) data.emplace_back(graph_profile(*f, false));
        return answer(std::move(done), value(record{{"data", value(std::move(data))}}));
    }
    answer(std::move(done), failure("unknown graph path"));
}

void local_social_directory::dialog(const std::string& kind, const record& params, answer_fn done) {
    if (!logged_in() || kind != "apprequests" || !o_.overlay)
        return answer(std::move(done), failure(kind == "apprequests" ? "not logged in" : "unknown dialog"));
    const social_directory_content d = load();
    std::vector<std::string> ids;
    service_overlay::choice c;
    auto field = [&](const char* name) {
        auto it = params.find(name);
        return it == params.end() ? std::string() : it->second.as_text();
    };
    c.p.title = field("title");
    if (std::string m = field("message"); !m.empty()) c.p.lines.push_back(std::move(m));
    c.p.button = "Send";
    for (const auto& p : d.profiles) {
        // Skipping the player and stopping at the row limit means that, of ten profiles including
        // the player's, the first eight of the other nine are listed.
        if (p.id == me_ || ids.size() == dialog_rows) continue;
        // ids and c.options grow together, one entry each, because the picked positions are later
        // used as indexes into ids.
        ids.push_back(p.id);
        c.options.push_back(p.first_name.empty() ? p.id : p.first_name);
    }
    if (ids.empty()) c.p.lines.push_back("Nobody else is in the directory yet");
    // Numbers start at 1 in each run and are not saved. A cancelled dialog uses one up too.
    const int request = ++requests_;
    // The callback owns copies of the ids and the number, since this method's locals are gone by
    // the time a player answers. Picks 0 and 2 from the ids 1002, 1003 and 1004 answer "to" with
    // 1002 and 1004.
    o_.overlay->show_choice(std::move(c),
                            [ids, request, done = std::move(done)](bool sent, const std::vector<std::size_t>& picked) {
                                if (!done) return;
                                if (!sent) return done(value(record{{"cancelled", true}}));
                                list to;
                                for (std::size_t i : picked) to.emplace_back(ids[i]);
                                done(value(record{{"request", std::to_string(request)}, {"to", value(std::move(to))}}));
                            });
}

}  // namespace engine

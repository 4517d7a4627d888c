/*
 * Reads service settings from a JSON file and hands them out by name. load_file passes the text to
 * parse, which flattens the sections into values_ under names of the form section.item; set_text
 * and set_flag write to the same map. The readers look names up there, and key also tests the text
 * against one of the key_forms. Malformed JSON leads to a message on stderr and empty settings,
 * not to an exception.
 */
#include "engine/services/service_settings.hpp"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

bool hex_of_length(std::string_view s, std::size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Compared by range instead of with isalpha, so the locale and negative char values play no part.
bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool accepts_analytics_key(std::string_view s) {
    if (s.size() != 20) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || is_digit(c))) return false;
    return true;
}

// Segments of a letter followed by letters, digits or '_', at least two, joined by '.'.
bool accepts_package_id(std::string_view s) {
    if (s.empty() || s.size() > 255) return false;
    int segments = 0;
    std::size_t i = 0;
    // The bound is <= so that a trailing dot is noticed: after "a.b." i equals the size, the
    // segment is empty and the name is refused. After a normal last segment i is size + 1 and the
    // loop ends.
    while (i <= s.size()) {
        std::size_t end = s.find('.', i);
        if (end == std::string_view::npos) end = s.size();
        std::string_view seg = s.substr(i, end - i);
        if (seg.empty() || !is_alpha(seg[0])) return false;
        for (char c : seg)
            if (!(is_alpha(c) || is_digit(c) || c == '_')) return false;
        ++segments;
        i = end + 1;
    }
    return segments >= 2;
}

// http or https, a host of letters, digits, '-' and '.', an optional port, then any printable
// characters of an address (no spaces, quotes, angle brackets or backslashes).
bool accepts_web_address(std::string_view s) {
    if (s.size() > 2048) return false;
    std::size_t rest;
    if (s.rfind("https://", 0) == 0)
        rest = 8;
    else if (s.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    // With an https scheme, an 11-character host and port 8080, host_end is 19 and port_end 24,
    // where the path begins.
    std::size_t host_end = s.find_first_of(":/?#", rest);
    if (host_end == std::string_view::npos) host_end = s.size();
    std::string_view host = s.substr(rest, host_end - rest);
    if (host.empty() || host.front() == '.' || host.front() == '-' || host.back() == '.') return false;
    // '@' is not accepted here, so an address with a user name before the host is refused.
    for (char c : host)
        if (!(is_alpha(c) || is_digit(c) || c == '-' || c == '.')) return false;
    std::size_t i = host_end;
    if (i < s.size() && s[i] == ':') {
        std::size_t port_end = s.find_first_of("/?#", i + 1);
        if (port_end == std::string_view::npos) port_end = s.size();
        std::string_view port = s.substr(i + 1, port_end - i - 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port)
            if (!is_digit(c)) return false;
        i = port_end;
    }
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=%";
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (!(is_alpha(c) || is_digit(c) || allowed.find(c) != std::string_view::npos)) return false;
    }
    return true;
}

bool accepts_leaderboard_id(std::string_view s) {
    if (s.empty() || s.size() > 128) return false;
    for (char c : s)
        if (!(is_alpha(c) || is_digit(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// An id written as a bare JSON integer can pass too, since parse turns it into decimal digits.
bool accepts_social_app_id(std::string_view s) {
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!is_digit(c)) return false;
    return true;
}

}  // namespace

namespace key_forms {
// Each description completes the message printed by key, "setting ... is not ...", so it is worded
// as a noun phrase.
const key_form hex_24{"24 hexadecimal digits", [](std::string_view s) { return hex_of_length(s, 24); }};
const key_form hex_40{"40 hexadecimal digits", [](std::string_view s) { return hex_of_length(s, 40); }};
const key_form hex_64{"64 hexadecimal digits", [](std::string_view s) { return hex_of_length(s, 64); }};
const key_form analytics_key{"20 upper-case letters and digits", accepts_analytics_key};
const key_form package_id{"a package identifier such as com.example.game", accepts_package_id};
const key_form web_address{"an http or https address", accepts_web_address};
const key_form leaderboard_id{"letters, digits, '.', '_' and '-' (at most 128)", accepts_leaderboard_id};
const key_form social_app_id{"1 to 32 decimal digits", accepts_social_app_id};
}  // namespace key_forms

std::string service_settings::default_path(const std::string& data_dir) {
    // An empty directory gives a path relative to the working directory; a slash already at the
    // end is not doubled.
    if (data_dir.empty()) return "settings.json";
    return data_dir.back() == '/' ? data_dir + "settings.json" : data_dir + "/settings.json";
}

service_settings service_settings::load_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::FILE* probe = std::fopen(path.c_str(), "rb");
        if (probe) {
            std::fclose(probe);
            std::fprintf(stderr, "wendrake: cannot read the settings file %s; the outside services are off\n",
                         path.c_str());
        }
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

service_settings service_settings::parse(std::string_view json_text, const std::string& source) {
    service_settings out;
    out.source_ = source;
    // The false argument turns exceptions off: bad JSON comes back as a discarded value, which is
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "wendrake: the settings file %s is not a JSON object; the outside services are off\n",
                     source.c_str());
        return out;
    }
    for (auto section = doc.begin(); section != doc.end(); ++section) {
        if (!section.value().is_object()) {
            std::fprintf(stderr, "wendrake: settings section \"%s\" in %s is not an object; it is ignored\n",
                         section.key().c_str(), source.c_str());
            continue;
        }
        for (auto item = section.value().begin(); item != section.value().end(); ++item) {
            entry e;
            const auto& v = item.value();
            // Strings and integers are kept as text, so 42 reads back as "42", and booleans as
            // flags; fractions, null, arrays and nested objects are marked unusable.
            if (v.is_string())
                e.text = v.get<std::string>();
            else if (v.is_boolean())
                e.is_flag = true, e.flag = v.get<bool>();
            else if (v.is_number_integer())
                e.text = std::to_string(v.get<std::int64_t>());
            else
                e.usable = false;  // reported when a service asks for it
            out.values_[section.key() + "." + item.key()] = std::move(e);
        }
    }
    return out;
}

// An unusable entry counts as present so that key goes on to report it, and a flag set to false
// counts as present too. An empty text counts as absent, which lets a blank field in the file pass
// without a message.
bool service_settings::has(std::string_view name) const {
    auto it = values_.find(name);
    return it != values_.end() && (it->second.is_flag || !it->second.usable || !it->second.text.empty());
}

// Unlike key, this returns an empty text as it is and checks no form.
std::optional<std::string> service_settings::text(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end() || !it->second.usable || it->second.is_flag) return std::nullopt;
    return it->second.text;
}

bool service_settings::flag(std::string_view name, bool otherwise) const {
    auto it = values_.find(name);
    if (it == values_.end() || !it->second.is_flag) return otherwise;
    return it->second.flag;
}

std::optional<std::string> service_settings::key(std::string_view name, const key_form& form) const {
    if (!has(name)) return std::nullopt;
    const entry& e = values_.find(name)->second;
    if (e.usable && !e.is_flag && form.accepts(e.text)) return e.text;
    // insert tells whether the name is new, so a bad setting is not reported again each time it is
    // asked for. The message gives the name and the expected form but not the value.
    if (reported_.insert(std::string(name)).second)
        std::fprintf(stderr, "wendrake: setting %.*s in %s is not %s; the service that needs it is off\n",
                     static_cast<int>(name.size()), name.data(), source_.c_str(), form.description);
    return std::nullopt;
}

// Replaces the entry whole, so a name that held a flag becomes a text, and flag then gives its
// fallback for it.
void service_settings::set_text(std::string name, std::string value) {
    entry e;
    e.text = std::move(value);
    values_[std::move(name)] = std::move(e);
}

// The text stays empty, and key refuses the entry because is_flag is set.
void service_settings::set_flag(std::string name, bool value) {
    entry e;
    e.is_flag = true;
    e.flag = value;
    values_[std::move(name)] = std::move(e);
}

}  // namespace engine

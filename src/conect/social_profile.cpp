/*
 * Turns the record a social network returns for a profile into the identity the game keeps. Only a
 * missing record or an unacceptable id rejects the whole answer; a bad name, e-mail or picture is
 * replaced or left empty, so a returned identity has an id and a first name, while its other two
 * fields may be empty.
 */
#include "conect/social_profile.hpp"

#include "engine/net/picture_loader.hpp"

namespace social_profile {

namespace {

bool safe_id_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// A plain address: something@host, no spaces, controls, quotes or angle brackets, within the cap.
bool usable_email(std::string_view e) {
    if (e.empty() || e.size() > max_email) return false;
    const std::size_t at = e.find('@');
    // Refuses "@host" (nothing before the sign), "ana@" (at is 3, size is 4) and "a@b@c" (a second
    // sign).
    if (at == 0 || at == std::string_view::npos || at + 1 >= e.size() || e.find('@', at + 1) != std::string_view::npos)
        return false;
    for (char c : e) {
        // Plain char may be signed, so without the cast UTF-8 bytes from 0x80 up could compare as
        // negative and be refused as controls.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == ',' || c == ';')
            return false;
    }
    return true;
}

}  // namespace

bool usable_domain(std::string_view d) {
    if (d.empty() || d.size() > 200 || d.front() == '.' || d.back() == '.') return false;
    for (char c : d)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    return true;
}

bool acceptable_id(std::string_view id) {
    if (id.empty() || id.size() > max_id || id == draw_word) return false;
    for (char c : id)
        if (!safe_id_char(c)) return false;
    return true;
}

std::optional<social_identity> identity_from(const engine::value& profile, const std::string& mail_domain) {
    if (!profile.is_record()) return std::nullopt;
    const engine::value id = profile.field("id");
    if (!id.is_text() || !acceptable_id(id.as_text())) return std::nullopt;
    social_identity out;
    out.id = id.as_text();
    const engine::value name = profile.field("first_name");
    out.first_name = name.is_text() ? clean_name(name.as_text()) : std::string();
    // Covers both a name that is absent or not text and one that cleaning leaves empty.
    if (out.first_name.empty()) out.first_name = fallback_name;
    const engine::value email = profile.field("email");
    if (email.is_text() && usable_email(email.as_text()))
        out.email = email.as_text();
    else if (usable_domain(mail_domain))
        out.email = out.id + "@" + mail_domain;
    const engine::value url = profile.field("picture").field("data").field("url");
    if (url.is_text() && url.as_text().size() <= max_picture && engine::picture_url_allowed(url.as_text()))
        out.picture = url.as_text();
    return out;
}

}  // namespace social_profile

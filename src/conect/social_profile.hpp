#pragma once
// The social network's profile answer is outside input: what of it may become the player's
// identity. The id becomes the player's cloud key, so it must be a key that the cloud can hold
// and that no match field gives another meaning to; names are shown, so they are cleaned.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "cloud/match_rules.hpp"
#include "engine/value.hpp"
#include "match/display_name.hpp"

struct social_identity {
    std::string id, first_name, email, picture;
};

namespace social_profile {
inline constexpr std::size_t max_id = 128;                        // bytes: the cloud's cap on a user key
inline constexpr std::size_t max_name = display_name::max_chars;  // characters shown
// Bytes of UTF-8: the cloud's cap on a display name in any document.
inline constexpr std::size_t max_name_bytes = display_name::max_bytes;
inline constexpr std::size_t max_email = 254;     // bytes
inline constexpr std::size_t max_picture = 2048;  // bytes
inline constexpr const char* fallback_name = "Player";
// The word that `Ganador` holds for a draw: never a player's key.
inline constexpr const char* draw_word = "TIE";

// A mail domain that an address may end in: letters, digits, '-' and '.'.
bool usable_domain(std::string_view domain);
// Letters, digits, '_', '-' and '.', within the cap, and not the draw word.
bool acceptable_id(std::string_view id);
// A name as the game shows it and the cloud keeps it (see display_name::clean).
inline std::string clean_name(std::string_view text, std::size_t max_chars = max_name,
                              std::size_t max_bytes = max_name_bytes) {
    return display_name::clean(text, max_chars, max_bytes);
}
// The identity to take, or nullopt when the answer cannot be one. Without a usable e-mail the
// address is made of the id and `mail_domain` (none when there is no domain either); a picture
// address that may not be fetched is left out.
std::optional<social_identity> identity_from(const engine::value& profile, const std::string& mail_domain);
}  // namespace social_profile

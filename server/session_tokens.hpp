#pragma once
// Session tokens signed with the service's secret key: "<user>.<epoch>.<expiry ms>.<signature>",
// the user name hex-encoded, the signature an HMAC-SHA-256 of the rest. The epoch is drawn anew
// each time a user of that name is created, so a token outlives neither its expiry nor its user.
#include <cstdint>
#include <optional>
#include <string>

namespace cloud_service {

// SHA-256 of `data`, as lower-case hexadecimal digits.
std::string sha256_hex(const std::string& data);
// Comparison whose time does not depend on where the texts differ.
bool same_secret(const std::string& a, const std::string& b);

struct session {
    std::string user;
    std::string epoch;
    std::int64_t expires_at_ms = 0;
};

class session_tokens {
public:
    explicit session_tokens(std::string secret_key) : key_(std::move(secret_key)) {}
    std::string sign(const session& s) const;
    // The session a token proves, when it is well formed, signed with this key and not expired.
    std::optional<session> verify(const std::string& token, std::int64_t now_ms) const;

private:
    std::string mac(const std::string& text) const;
    std::string key_;
};

}  // namespace cloud_service

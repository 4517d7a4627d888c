/*
 * Turns a session into a signed text and back. sign joins the fields with dots and appends the mac
 * of that body; verify cuts the mac off, recomputes it and parses the fields only once it matches,
 * so a change of layout has to be made in both. No issued session is recorded here, so verify
 * cannot tell whether the user still exists.
 */
#include "session_tokens.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <vector>

namespace cloud_service {

namespace {

std::string hex(const unsigned char* p, std::size_t n) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out.push_back(digits[p[i] >> 4]);
        out.push_back(digits[p[i] & 15]);
    }
    return out;
}

std::optional<std::string> unhex(const std::string& s) {
    if (s.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // from_chars stops at the first character that is no digit, so the end is checked too:
        // "4g" would otherwise pass as 4.
        if (ec != std::errc() || end != s.data() + i + 2) return std::nullopt;
        out.push_back(static_cast<char>(v));
    }
    return out;
}

std::vector<std::string> split(const std::string& s, char sep) {
    // Starting with one part keeps empty fields: "a..b" gives three parts, and an empty text gives
    // one.
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

}  // namespace

std::string sha256_hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(data.data(), data.size(), md, &n, EVP_sha256(), nullptr);
    return hex(md, n);
}

bool same_secret(const std::string& a, const std::string& b) {
    // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must agree first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string session_tokens::mac(const std::string& text) const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), md, &n);
    return hex(md, n);
}

std::string session_tokens::sign(const session& s) const {
    // Hex keeps a dot in the name from adding a field: user "a.b", epoch "7" and expiry 5000 give
    // "612e62.7.5000". The epoch goes in as it is, so it must hold no dot, or verify counts more
    // than three parts and refuses.
    const std::string body = hex(reinterpret_cast<const unsigned char*>(s.user.data()), s.user.size()) + "." + s.epoch +
                             "." + std::to_string(s.expires_at_ms);
    return body + "." + mac(body);
}

std::optional<session> session_tokens::verify(const std::string& token, std::int64_t now_ms) const {
    if (token.size() > 1024) return std::nullopt;
    // The last dot, since the body has two of its own.
    const auto cut = token.rfind('.');
    if (cut == std::string::npos) return std::nullopt;
    const std::string body = token.substr(0, cut);
    if (!same_secret(mac(body), token.substr(cut + 1))) return std::nullopt;
    const auto parts = split(body, '.');
    if (parts.size() != 3) return std::nullopt;
    auto user = unhex(parts[0]);
    std::int64_t expires = 0;
    const auto [end, ec] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), expires);
    // Each number must use up its whole field, and a token whose expiry equals now_ms has already
    // expired.
    if (!user || user->empty() || ec != std::errc() || end != parts[2].data() + parts[2].size() || expires <= now_ms)
        return std::nullopt;
    return session{*user, parts[1], expires};
}

}  // namespace cloud_service

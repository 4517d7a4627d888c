/*
 * Draws bytes from the kernel and spells them as hexadecimal digits or as symbols of a given
 * alphabet. Both public functions use random_bytes, which returns a full buffer or throws, so a
 * short or failed read never passes as a random value.
 */
#include "cloud/secure_random.hpp"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace cloud {

namespace {

std::vector<unsigned char> random_bytes(std::size_t bytes) {
    std::vector<unsigned char> buf(bytes);
    std::size_t got = 0;
    while (got < bytes) {
        // The call may return fewer bytes than asked, so the loop continues from where it stopped;
        // a signal before any byte merely repeats it.
        const ssize_t n = ::getrandom(buf.data() + got, bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the system's random source failed");
        got += static_cast<std::size_t>(n);
    }
    return buf;
}

}  // namespace

std::string random_hex(std::size_t bytes) {
    const std::vector<unsigned char> buf = random_bytes(bytes);
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    for (unsigned char b : buf) {
        // The high half goes first: 0x3F becomes "3f".
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

std::string random_text(std::size_t length, std::string_view alphabet) {
    if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("random_text wants 1 to 256 symbols");
    // Bytes at or past the largest multiple of the alphabet's size are drawn again, so that
    // every symbol is equally likely.
    const unsigned limit = 256 - 256 % static_cast<unsigned>(alphabet.size());
    std::string out;
    out.reserve(length);
    // With 62 symbols the limit is 248, so bytes 248 to 255 are dropped and another round draws as
    // many as are still lacking.
    while (out.size() < length)
        for (unsigned char b : random_bytes(length - out.size()))
            if (b < limit && out.size() < length) out.push_back(alphabet[b % alphabet.size()]);
    return out;
}

}  // namespace cloud

#pragma once
// Unpredictable values from the system's secure random source: document ids, idempotency keys,
// device tokens. Never the game's seeded random source, whose values a seed repeats.
#include <cstddef>
#include <string>
#include <string_view>

namespace cloud {

// `bytes` random bytes as lower-case hexadecimal digits.
std::string random_hex(std::size_t bytes);
// `length` symbols, each drawn uniformly and independently from `alphabet` (at most 256 symbols).
std::string random_text(std::size_t length, std::string_view alphabet);

}  // namespace cloud

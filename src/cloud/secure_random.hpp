#pragma once
// Unpredictable values from the system's secure random source: document ids, idempotency keys,
// device tokens. Never the game's seeded random source, whose values a seed repeats.
#include <cstddef>
#include <string>

namespace cloud {

// `bytes` random bytes as lower-case hexadecimal digits.
std::string random_hex(std::size_t bytes);

}  // namespace cloud

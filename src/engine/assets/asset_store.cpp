/*
 * Reports a failed lookup, copying the name since a string_view may lack a terminating null.
 */
#include "engine/assets/asset_store.hpp"

#include <cstdio>
#include <string>

namespace engine {

void report_missing_asset(const char* kind, std::string_view name) {
    std::string n(name);
    std::fprintf(stderr, "wendrake: no %s named '%s'\n", kind, n.c_str());
}

}  // namespace engine

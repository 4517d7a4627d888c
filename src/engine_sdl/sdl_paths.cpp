/*
 * SDL allocates the path it returns, so it is copied and then released with SDL_free; a flag's
 * folder is returned as given, unchecked.
 */
#include "engine_sdl/sdl_paths.hpp"

#include <SDL.h>

#include <cstdio>

namespace engine_sdl {

std::string data_folder(const std::string& from_flag) {
    if (!from_flag.empty()) return from_flag;
    char* p = SDL_GetPrefPath("", "wendrake");
    if (!p) {
        std::fprintf(stderr, "wendrake: no per-user data folder (%s)\n", SDL_GetError());
        return "";
    }
    std::string out = p;
    SDL_free(p);
    return out;
}

}  // namespace engine_sdl

#pragma once
// Where the game keeps its files on this machine.
#include <string>

namespace engine_sdl {

// The folder given on the command line, or else the per-user data folder of the game (made
// when missing); "" when neither is available, with a line on stderr.
std::string data_folder(const std::string& from_flag);

}  // namespace engine_sdl

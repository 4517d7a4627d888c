#pragma once
// The playing time of a packaged sound, read from its file's headers without decoding it: an Ogg
// Vorbis file's last granule position over its sample rate, or a WAV file's data size over its
// byte rate. The silent output of headless runs lets each effect end after this time, as a heard
// one would.
#include <optional>
#include <string>

namespace engine {

// Seconds; nullopt when the file cannot be read or is of neither kind.
std::optional<double> sound_length_seconds(const std::string& path);

}  // namespace engine

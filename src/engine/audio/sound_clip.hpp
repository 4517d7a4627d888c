#pragma once
// A packaged sound known by name; the audio backend hangs its decoded data on `native`.
#include <memory>
#include <string>

namespace engine {

struct sound_clip {
    std::string name;
    std::string path;
    double duration_seconds = 0;
    std::shared_ptr<void> native;
};

}  // namespace engine

#pragma once
// A picture file whose pixels are decoded once, by whichever thread comes first: a loader's
// worker ahead of time, or the game thread when the texture is first drawn before any worker
// got to it. The texture of a picture that is not on show yet so costs no decoding at start-up
// and, once a worker has decoded it, no decoding on the frame that first draws it.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

#include "engine/display/texture_factory.hpp"

namespace engine {

class pending_picture {
public:
    // `decoder` decodes the file (its decode_picture is safe on any thread) and must outlive
    // every decoding; the size is the file's header's.
    pending_picture(texture_factory& decoder, std::string path, picture_use use, int width, int height)
        : decoder_(decoder), path_(std::move(path)), use_(use), width_(width), height_(height) {}
    pending_picture(const pending_picture&) = delete;
    pending_picture& operator=(const pending_picture&) = delete;

    const std::string& path() const { return path_; }
    picture_use use() const { return use_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Any thread: decodes now unless another thread has begun; false when one had.
    bool decode();
    // Game thread, once: the decoded pixels, decoded here if no thread has begun, or waited for
    // if one is at it. Nothing when the file cannot be decoded (or was taken before).
    std::optional<decoded_picture> take();
    // Whether the pixels are decoded and not yet taken (for tests and measures).
    bool decoded() const;

private:
    enum class state { waiting, decoding, done, taken };

    texture_factory& decoder_;
    const std::string path_;
    const picture_use use_;
    const int width_, height_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    state state_ = state::waiting;
    std::optional<decoded_picture> pixels_;
};

}  // namespace engine

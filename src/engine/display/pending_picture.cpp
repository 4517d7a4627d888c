/*
 * Decodes one picture at most once across threads: the state, guarded by the mutex, moves from
 * waiting through decoding and done to taken, and the thread that makes the first step does the
 * work.
 */
#include "engine/display/pending_picture.hpp"

#include <utility>

namespace engine {

bool pending_picture::decode() {
    {
        std::lock_guard lock(mutex_);
        if (state_ != state::waiting) return false;
        state_ = state::decoding;
    }
    auto pixels = decoder_.decode_picture(path_, use_);
    {
        std::lock_guard lock(mutex_);
        pixels_ = std::move(pixels);
        state_ = state::done;
    }
    finished_.notify_all();
    return true;
}

std::optional<decoded_picture> pending_picture::take() {
    decode();
    std::unique_lock lock(mutex_);
    // Accepting taken as well lets a second call return nothing instead of waiting forever.
    finished_.wait(lock, [&] { return state_ == state::done || state_ == state::taken; });
    state_ = state::taken;
    return std::exchange(pixels_, std::nullopt);
}

bool pending_picture::decoded() const {
    std::lock_guard lock(mutex_);
    return state_ == state::done && pixels_.has_value();
}

}  // namespace engine

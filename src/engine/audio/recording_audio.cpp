/*
 * Imitates playback by bookkeeping. play_effect logs the effect and keeps its completion call
 * under a serial; finish, reached from a runtime timer or from finish_effects, removes the entry
 * and runs the call. Music is a flag with counters and a volume history that each start resets.
 */
#include "engine/audio/recording_audio.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"

namespace engine {

recording_audio::recording_audio() : self_(std::make_shared<recording_audio*>(this)) {}

recording_audio::~recording_audio() {
    *self_ = nullptr;
}

bool recording_audio::play_effect(const sound_clip& clip, float volume, std::function<void()> on_finished) {
    if (fail_all_ || failing_.count(clip.name)) return false;
    effects_.push_back({clip.name, volume});
    const std::uint64_t serial = next_serial_++;
    playing_.push_back({serial, std::move(on_finished)});
    if (auto_finish_ && runtime::exists()) {
        // Rounded up, so a clip never ends early: 0.0301 s gives 31 ms.
        const auto ms = static_cast<std::int64_t>(std::ceil(clip.duration_seconds * 1000.0));
        std::weak_ptr<recording_audio*> weak = self_;
        runtime::current().timers().after(ms, [weak, serial] {
            if (auto self = weak.lock(); self && *self) (*self)->finish(serial);
        });
    }
    return true;
}

void recording_audio::finish(std::uint64_t serial) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const playing& p) { return p.serial == serial; });
    // finish_effects may have ended it before its timer fires.
    if (it == playing_.end()) return;
    // Taken out and erased before the call, which may start another effect and so change playing_.
    auto fn = std::move(it->on_finished);
    playing_.erase(it);
    if (fn) fn();
}

void recording_audio::finish_effects() {
    // Serials are copied first, so effects started by a completion call keep playing.
    std::vector<std::uint64_t> serials;
    for (const auto& p : playing_) serials.push_back(p.serial);
    for (auto s : serials) finish(s);
}

std::size_t recording_audio::effects_playing() const {
    return playing_.size();
}

std::vector<std::string> recording_audio::effect_names() const {
    std::vector<std::string> out;
    for (const auto& e : effects_) out.push_back(e.name);
    return out;
}

bool recording_audio::start_music(const sound_clip& clip, int repeats, float volume) {
    if (fail_all_ || failing_.count(clip.name)) return false;
    // Replacing music counts as a stop; a failed start above leaves the old music playing.
    if (music_playing_) stop_music();
    music_playing_ = true;
    music_name_ = clip.name;
    music_repeats_ = repeats;
    music_volume_ = volume;
    music_volumes_ = {volume};
    ++music_starts_;
    return true;
}

void recording_audio::set_music_volume(float volume) {
    if (!music_playing_) return;
    music_volume_ = volume;
    music_volumes_.push_back(volume);
}

void recording_audio::stop_music() {
    if (!music_playing_) return;
    music_playing_ = false;
    ++music_stops_;
}

}  // namespace engine

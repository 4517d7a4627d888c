#pragma once
// A sound output for tests: it records what was asked of it, plays nothing, and lets an effect
// "finish" either when the test says so or, while a runtime runs, after the clip's duration on
// the runtime's wall clock (a clip without a duration finishes on the next timer check).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_output.hpp"

namespace engine {

class recording_audio : public audio_output {
public:
    struct effect {
        std::string name;
        float volume;
    };

    recording_audio();
    ~recording_audio() override;

    bool play_effect(const sound_clip& clip, float volume, std::function<void()> on_finished = {}) override;
    bool start_music(const sound_clip& clip, int repeats, float volume) override;
    void set_music_volume(float volume) override;
    void stop_music() override;
    bool music_playing() const override { return music_playing_; }

    // --- what the tests read
    const std::vector<effect>& effects() const { return effects_; }
    std::vector<std::string> effect_names() const;
    void clear_effects() { effects_.clear(); }
    const std::string& music_name() const { return music_name_; }
    int music_repeats() const { return music_repeats_; }
    // The volume the music playback last received (the start volume or a later change).
    float music_volume() const { return music_volume_; }
    // Every volume the playback received since its start, the start volume first.
    const std::vector<float>& music_volumes() const { return music_volumes_; }
    int music_starts() const { return music_starts_; }
    int music_stops() const { return music_stops_; }
    std::size_t effects_playing() const;

    // --- what the tests control
    // Clips by name that fail to start, as a broken file or a busy device would.
    void fail_clip(const std::string& name, bool on = true) {
        if (on)
            failing_.insert(name);
        else
            failing_.erase(name);
    }
    void fail_everything(bool on) { fail_all_ = on; }
    // Ends every playing effect now, running the completion calls in start order.
    void finish_effects();
    // Whether effects end by themselves after their duration while a runtime runs (default on).
    void set_auto_finish(bool on) { auto_finish_ = on; }

private:
    struct playing {
        std::uint64_t serial;
        std::function<void()> on_finished;
    };
    void finish(std::uint64_t serial);

    std::vector<effect> effects_;
    std::vector<playing> playing_;
    std::uint64_t next_serial_ = 1;
    std::set<std::string> failing_;
    bool fail_all_ = false, auto_finish_ = true;
    bool music_playing_ = false;
    std::string music_name_;
    int music_repeats_ = 0, music_starts_ = 0, music_stops_ = 0;
    float music_volume_ = 0;
    std::vector<float> music_volumes_;
    std::shared_ptr<recording_audio*> self_;  // lets a pending timer find out that we are gone
};

}  // namespace engine

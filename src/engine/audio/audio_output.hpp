#pragma once
// The game's sound output: effects that play once over everything else, and one music playback.
// Completion calls run on the game thread, never inside the call that started the sound.
#include <functional>
#include <string>

#include "engine/audio/sound_clip.hpp"

namespace engine {

class audio_output {
public:
    virtual ~audio_output() = default;

    // Plays the clip once from its start at `volume` (0..1). False when it could not start, and
    // then `on_finished` never runs; otherwise it runs once, when the clip has played to its end.
    virtual bool play_effect(const sound_clip& clip, float volume, std::function<void()> on_finished = {}) = 0;

    // The one music playback: stops any music that plays and starts the clip from its start,
    // played `repeats` times in a row. False when it could not start.
    virtual bool start_music(const sound_clip& clip, int repeats, float volume) = 0;
    // Applies to the playing music only; without music it does nothing.
    virtual void set_music_volume(float volume) = 0;
    // Stopping when nothing plays does nothing.
    virtual void stop_music() = 0;
    virtual bool music_playing() const = 0;
};

// Plays nothing and says so: the stand-in when no audio device could be opened.
class null_audio : public audio_output {
public:
    bool play_effect(const sound_clip&, float, std::function<void()>) override { return false; }
    bool start_music(const sound_clip&, int, float) override { return false; }
    void set_music_volume(float) override {}
    void stop_music() override {}
    bool music_playing() const override { return false; }
};

}  // namespace engine

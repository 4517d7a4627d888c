#pragma once
// Sound over SDL_mixer: effects decoded whole on free mixer channels; the music streamed from its
// file as it plays, never decoded whole.
// Completion is noticed on the game thread, by a frame handler of the runtime, so completion
// calls never run on the audio thread and never inside the call that started the sound.
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_output.hpp"
#include "engine/runtime.hpp"

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace engine_sdl {

// What SDL works out once and keeps in unguarded statics, worked out on the calling thread: the
// processor's features (which pick the pixel and sample conversion routines) and its cache line.
// Call it first thing in main, before any thread that decodes pictures or sounds starts: SDL's
// first queries race when two threads make them at once, and a lost race leaves every sound
// undecodable for the whole run.
void settle_cpu_features();

namespace detail {
// The mixer's object of a file, opened once per path; a failed open is tried once more at once
// (a failure that was only passing must not silence the sound for the whole run), and a file that
// failed twice is not tried again at every play. Null, with a line on stderr naming `what`
// failed, when it cannot be had.
template <class T>
T* open_once(std::map<std::string, std::shared_ptr<T>>& opened, const std::string& name, const std::string& path,
             const std::function<T*(const char*)>& open, void (*close)(T*), const char* what,
             const std::function<const char*()>& why) {
    auto it = opened.find(path);
    if (it != opened.end()) return it->second.get();
    T* p = nullptr;
    for (int attempt = 0; attempt < 2 && !p && !path.empty(); ++attempt) p = open(path.c_str());
    if (!p)
        std::fprintf(stderr, "wendrake: cannot %s '%s' (%s)\n", what, name.c_str(), path.empty() ? "no file" : why());
    opened.emplace(path, std::shared_ptr<T>(p, [close](T* q) {
                       if (q) close(q);
                   }));
    return p;
}
}  // namespace detail

class sdl_audio : public engine::audio_output {
public:
    // The audio device opening on a thread of its own, so that start-up goes on meanwhile (a
    // sound server can take a tenth of a second to answer): empty when it opened, else why not.
    using device_opening = std::future<std::string>;
    // Starts it; call it on the game thread once SDL's video is up and the processor's features
    // are settled, and before any other thread that uses SDL starts (the asset loader's). SDL's audio subsystem and its
    // sample converters are set up here, on the calling thread; only the device itself opens on the other one.
    static device_opening open_device_in_background();
    // Opens the audio device, or takes the one `opening` opened. Without a sound card SDL's
    // default driver fails; the dummy driver then takes its place (with a line on stderr), so
    // the game runs the same, unheard. Null, with a reason, when no driver at all can be opened.
    static std::shared_ptr<sdl_audio> open(engine::runtime& rt, std::string& error, device_opening opening = {});
    ~sdl_audio() override;
    sdl_audio(const sdl_audio&) = delete;
    sdl_audio& operator=(const sdl_audio&) = delete;

    bool play_effect(const engine::sound_clip& clip, float volume, std::function<void()> on_finished = {}) override;
    bool start_music(const engine::sound_clip& clip, int repeats, float volume) override;
    void set_music_volume(float volume) override;
    void stop_music() override;
    bool music_playing() const override;

    // The name of the driver in use ("dummy" when no sound card answered).
    const std::string& driver() const { return driver_; }
    // Runs the completion calls of effects that have ended; the frame handler calls it.
    void poll();

private:
    explicit sdl_audio(engine::runtime& rt);
    // Notices ended effects; their completion calls run now or, deferred, on the next frame.
    void settle(bool defer);
    // The decoded clip, loaded once per file; null (with a line on stderr) when it cannot be read.
    Mix_Chunk* chunk_for(const engine::sound_clip& clip);
    // The opened music file, opened once per file; null (with a line on stderr) when it cannot be.
    Mix_Music* track_for(const engine::sound_clip& clip);

    engine::runtime* rt_;
    engine::runtime::frame_listener_id frame_id_ = 0;
    std::string driver_;
    std::map<std::string, std::shared_ptr<Mix_Chunk>> chunks_;
    std::map<std::string, std::shared_ptr<Mix_Music>> tracks_;
    std::vector<std::function<void()>> on_finished_;  // by channel
    std::vector<bool> busy_;                          // by channel: started and not yet seen to end
    bool music_on_ = false;
};

}  // namespace engine_sdl

#include "engine_sdl/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine_sdl {

namespace {
constexpr int channel_count = 16;

int mixer_volume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL's audio subsystem: the driver connects and the sample converters are chosen.
bool init_subsystem(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    error = SDL_GetError();
    return false;
}

// The device itself, on a subsystem already up.
bool open_mixer(std::string& error) {
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) return true;
    error = Mix_GetError();
    return false;
}

// The silent driver in place of a sound card that does not answer, with a line on stderr.
bool open_silent(const std::string& why, std::string& error) {
    std::fprintf(stderr, "wendrake: no sound device (%s); sound plays on the silent driver\n", why.c_str());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    error.clear();
    if (init_subsystem(error) && open_mixer(error)) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool open_device_or_silent(std::string& error) {
    if (init_subsystem(error) && open_mixer(error)) return true;
    return open_silent(error, error);
}

}  // namespace

void settle_cpu_features() {
    // Each query fills SDL's cache of the features on its first call; the answers are not needed.
    (void)SDL_GetCPUCount();
    (void)SDL_GetCPUCacheLineSize();
    (void)SDL_HasSSE();
    (void)SDL_HasSSE2();
    (void)SDL_HasSSE3();
    (void)SDL_HasSSE41();
    (void)SDL_HasSSE42();
    (void)SDL_HasAVX();
    (void)SDL_HasAVX2();
    (void)SDL_HasAVX512F();
    (void)SDL_HasNEON();
    (void)SDL_HasAltiVec();
    (void)SDL_HasMMX();
    (void)SDL_Has3DNow();
    (void)SDL_HasRDTSC();
    (void)SDL_HasARMSIMD();
    (void)SDL_SIMDGetAlignment();
    (void)SDL_GetSystemRAM();
}

sdl_audio::sdl_audio(engine::runtime& rt) : rt_(&rt) {}

sdl_audio::device_opening sdl_audio::open_device_in_background() {
    std::string error;
    if (!init_subsystem(error)) {
        // No driver came up: the silent one is tried on the game thread, when the device is taken.
        std::promise<std::string> failed;
        failed.set_value(error.empty() ? "the audio subsystem did not start" : error);
        return failed.get_future();
    }
    return std::async(std::launch::async, [] {
        std::string why;
        const bool opened = open_mixer(why);
        SDL_TLSCleanup();  // the error text SDL keeps for this thread, which is not one of SDL's own
        if (opened) return std::string();
        return why.empty() ? std::string("the audio device did not open") : why;
    });
}

std::shared_ptr<sdl_audio> sdl_audio::open(engine::runtime& rt, std::string& error, device_opening opening) {
    if (opening.valid()) {
        // What failed in the background is mended here, on the game thread, as at a plain open.
        const std::string why = opening.get();
        if (!why.empty() && !open_silent(why, error)) return nullptr;
    } else if (!open_device_or_silent(error)) {
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_FLAC | MIX_INIT_MP3);
    Mix_AllocateChannels(channel_count);
    std::shared_ptr<sdl_audio> a(new sdl_audio(rt));
    const char* d = SDL_GetCurrentAudioDriver();
    a->driver_ = d ? d : "";
    a->on_finished_.resize(channel_count);
    a->busy_.assign(channel_count, false);
    a->frame_id_ = rt.add_frame_listener([raw = a.get()](float) { raw->poll(); });
    return a;
}

sdl_audio::~sdl_audio() {
    if (engine::runtime::exists() && &engine::runtime::current() == rt_) rt_->remove_frame_listener(frame_id_);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    chunks_.clear();  // before the device closes
    tracks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* sdl_audio::chunk_for(const engine::sound_clip& clip) {
    return detail::open_once<Mix_Chunk>(
        chunks_, clip.name, clip.path, [](const char* f) { return Mix_LoadWAV(f); }, Mix_FreeChunk, "decode the sound",
        [] { return Mix_GetError(); });
}

Mix_Music* sdl_audio::track_for(const engine::sound_clip& clip) {
    return detail::open_once<Mix_Music>(
        tracks_, clip.name, clip.path, [](const char* f) { return Mix_LoadMUS(f); }, Mix_FreeMusic, "open the music",
        [] { return Mix_GetError(); });
}

void sdl_audio::poll() {
    settle(false);
}

void sdl_audio::settle(bool defer) {
    for (int ch = 0; ch < channel_count; ++ch) {
        if (!busy_[static_cast<std::size_t>(ch)] || Mix_Playing(ch)) continue;
        busy_[static_cast<std::size_t>(ch)] = false;
        auto fn = std::move(on_finished_[static_cast<std::size_t>(ch)]);
        on_finished_[static_cast<std::size_t>(ch)] = nullptr;
        if (!fn) continue;
        if (defer)
            rt_->post(std::move(fn));
        else
            fn();
    }
}

bool sdl_audio::play_effect(const engine::sound_clip& clip, float volume, std::function<void()> on_finished) {
    Mix_Chunk* c = chunk_for(clip);
    if (!c) return false;
    // Channels that ended since the last frame are settled first, so that a reused channel
    // never carries the completion call of the sound it played before; their calls run on the
    // next frame, not inside this one.
    settle(true);
    const int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0) return false;
    Mix_Volume(ch, mixer_volume(volume));
    const auto slot = static_cast<std::size_t>(ch);
    if (slot >= busy_.size()) return true;
    if (busy_[slot] && on_finished_[slot]) {
        // It ended between the settling and this start: its call is due now, on the next frame.
        rt_->post(std::move(on_finished_[slot]));
    }
    busy_[slot] = true;
    on_finished_[slot] = std::move(on_finished);
    return true;
}

bool sdl_audio::start_music(const engine::sound_clip& clip, int repeats, float volume) {
    stop_music();
    Mix_Music* m = track_for(clip);
    if (!m) return false;
    Mix_VolumeMusic(mixer_volume(volume));
    // The mixer counts the plays after the first.
    if (Mix_PlayMusic(m, std::max(0, repeats - 1)) < 0) {
        std::fprintf(stderr, "wendrake: cannot play the music '%s' (%s)\n", clip.name.c_str(), Mix_GetError());
        return false;
    }
    music_on_ = true;
    return true;
}

void sdl_audio::set_music_volume(float volume) {
    if (music_playing()) Mix_VolumeMusic(mixer_volume(volume));
}

void sdl_audio::stop_music() {
    if (music_on_) Mix_HaltMusic();
    music_on_ = false;
}

bool sdl_audio::music_playing() const {
    return music_on_ && Mix_PlayingMusic() != 0;
}

}  // namespace engine_sdl

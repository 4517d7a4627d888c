// Preloaded into the game by the process tests: notes every start of SDL's audio subsystem and
// every opening of an audio device, and on which thread it happened, before SDL does it.
//   WENDRAKE_AUDIO_PROBE   the file that receives one line a call: "<call> main" when made on the
//                          process's first thread, "<call> other" when on any other
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint32_t init_audio = 0x00000010u;  // SDL_INIT_AUDIO

void note(const char* call) {
    const char* file = std::getenv("WENDRAKE_AUDIO_PROBE");
    if (!file || !*file) return;
    const bool main_thread = static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid();
    if (std::FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "%s %s\n", call, main_thread ? "main" : "other");
        std::fclose(f);
    }
}

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_Init(std::uint32_t flags) {
    if (flags & init_audio) note("SDL_Init");
    static auto real = next<int (*)(std::uint32_t)>("SDL_Init");
    return real(flags);
}

int SDL_InitSubSystem(std::uint32_t flags) {
    if (flags & init_audio) note("SDL_InitSubSystem");
    static auto real = next<int (*)(std::uint32_t)>("SDL_InitSubSystem");
    return real(flags);
}

std::uint32_t SDL_OpenAudioDevice(const char* device, int iscapture, const void* desired, void* obtained,
                                  int allowed_changes) {
    note("SDL_OpenAudioDevice");
    static auto real = next<std::uint32_t (*)(const char*, int, const void*, void*, int)>("SDL_OpenAudioDevice");
    return real(device, iscapture, desired, obtained, allowed_changes);
}

int SDL_OpenAudio(void* desired, void* obtained) {
    note("SDL_OpenAudio");
    static auto real = next<int (*)(void*, void*)>("SDL_OpenAudio");
    return real(desired, obtained);
}
}

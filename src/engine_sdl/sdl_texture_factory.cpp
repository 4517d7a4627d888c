/*
 * Turns picture files, encoded bytes and raw pixels into engine textures backed by SDL ones, or
 * into plain pixels that need no renderer. A file is loaded in two halves: decode_picture reads
 * and converts it to a surface without touching the renderer, then make_texture uploads that
 * surface. A lazy texture puts the upload off until its slot's first get(). The slots share one
 * flag with their factory, which clears it on destruction so that a late slot neither uploads nor
 * destroys anything.
 */
#include "engine_sdl/sdl_texture_factory.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "engine/display/picture_header.hpp"

namespace engine_sdl {

namespace {

SDL_Texture* upload(SDL_Renderer* renderer, const std::string& name, SDL_Surface* surface) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
    if (!tex) {
        std::fprintf(stderr, "wendrake: cannot upload picture '%s': %s\n", name.c_str(), SDL_GetError());
        return nullptr;
    }
    // SDL gives the new texture the surface's blend mode, which for an opaque picture is none, so
    // blending is set explicitly.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

}  // namespace

sdl_texture_slot::~sdl_texture_slot() {
    // SDL_DestroyRenderer frees the renderer's textures, so with the flag cleared this handle may
    // already be dead and must not be destroyed again.
    if (texture_ && *alive_) SDL_DestroyTexture(texture_);
}

SDL_Texture* sdl_texture_slot::get() {
    // After a failed try both the texture and the pending picture are null, so later calls return
    // null here without reading or reporting again.
    if (texture_ || !pending_ || !*alive_) return texture_;
    auto pixels = pending_->take();
    // Copied because the reset below may free the pending picture, while the failure message still
    // needs its path.
    const std::string source = pending_->path();
    pending_.reset();  // tried once: a file that cannot be read is not read at every frame
    if (auto* s = pixels ? static_cast<SDL_Surface*>(pixels->native.get()) : nullptr)
        texture_ = upload(renderer_, name_, s);
    else
        std::fprintf(stderr, "wendrake: cannot read picture '%s' (%s)\n", name_.c_str(), source.c_str());
    return texture_;  // the decoded pixels go with `pixels`: the texture holds its own copy
}

SDL_Texture* native_texture(const engine::texture& t) {
    // The cast is unchecked: a non-empty `native` must hold a slot made by this factory class.
    auto* slot = static_cast<sdl_texture_slot*>(t.native.get());
    return slot ? slot->get() : nullptr;
}

// The surface stays the caller's to free, since the upload copies its pixels; from_pixels and
// make_texture both rely on this.
std::shared_ptr<engine::texture> sdl_texture_factory::from_surface(const std::string& name, SDL_Surface* surface) {
    SDL_Texture* tex = upload(renderer_, name, surface);
    if (!tex) return nullptr;
    auto t = std::make_shared<engine::texture>();
    t->name = name;
    t->width = surface->w;
    t->height = surface->h;
    t->native = std::make_shared<sdl_texture_slot>(renderer_, alive_, tex);
    return t;
}

// Nothing is uploaded here: the pending picture supplies the size at once, and its pixels are
// taken at the slot's first get().
std::shared_ptr<engine::texture> sdl_texture_factory::make_lazy_texture(
    const std::string& name, const std::shared_ptr<engine::pending_picture>& pixels) {
    if (!pixels) return nullptr;
    auto t = std::make_shared<engine::texture>();
    t->name = name;
    t->width = pixels->width();
    t->height = pixels->height();
    t->source = pixels->path();
    t->native = std::make_shared<sdl_texture_slot>(renderer_, alive_, name, pixels);
    return t;
}

std::shared_ptr<engine::texture> sdl_texture_factory::from_pixels(const std::string& name, int width, int height,
                                                                  const std::uint32_t* pixels) {
    // The surface borrows the caller's pixels, which are only read, so the const_cast does no harm
    // and freeing the surface leaves them alone. Rows must be tightly packed: a width of 100 means
    // 400 bytes a row.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    auto t = from_surface(name, s);
    SDL_FreeSurface(s);
    return t;
}

// Through the same conversion as the loader's pictures: a texture in the renderer's own
// format, which the software renderer copies several times faster than the RGB888 texture an
// opaque file would otherwise become.
std::shared_ptr<engine::texture> sdl_texture_factory::load_file(const std::string& name, const std::string& path) {
    auto picture = decode_picture(path, engine::picture_use::color);
    if (!picture) {
        std::fprintf(stderr, "wendrake: cannot read picture '%s': %s\n", name.c_str(), IMG_GetError());
        return nullptr;
    }
    return make_texture(name, *picture);
}

// Rewrites the whole picture in place, making a lazy texture first. `pixels` must hold width times
// height packed ARGB values; an SDL texture of another size is refused, as its own size decides
// how much is read.
bool sdl_texture_factory::update_pixels(engine::texture& t, const std::uint32_t* pixels) {
    SDL_Texture* native = native_texture(t);
    if (!native) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(native, &format, nullptr, &w, &h) != 0 || w != t.width || h != t.height) return false;
    if (format == SDL_PIXELFORMAT_ARGB8888) return SDL_UpdateTexture(native, nullptr, pixels, w * 4) == 0;
    // Another texture format: convert the rows first.
    std::vector<std::uint32_t> converted(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, w * 4, format, converted.data(), w * 4) != 0)
        return false;
    return SDL_UpdateTexture(native, nullptr, converted.data(), w * 4) == 0;
}

std::optional<engine::pixmap> surface_pixels(SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    // The conversion makes a new surface even when the format already matches, so `argb` is freed
    // here and `surface` stays the caller's.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return std::nullopt;
    engine::pixmap out(argb->w, argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one by one because SDL may pad them: the pitch can exceed four bytes
        // times the width.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

std::optional<engine::pixmap> sdl_texture_factory::decode(const std::string& bytes) {
    // The format is the header's, and only its own decoder runs: SDL_image would otherwise guess
    // among every format it knows (SVG and XPM among them) whatever the caller asked for.
    const auto header = engine::read_picture_header(bytes);
    // SDL_RWFromConstMem takes its size as an int, so a longer buffer is refused before the cast
    // could cut it short.
    if (!header || bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = header->format == engine::picture_format::png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The format-specific loaders leave the stream open, so it is closed here whether or not they
    // succeeded; a null surface then becomes an empty result in surface_pixels.
    SDL_RWclose(rw);
    auto out = surface_pixels(s);
    if (s) SDL_FreeSurface(s);
    return out;
}

std::optional<engine::pixmap> sdl_texture_factory::decode_file(const std::string& path) {
    // Unlike decode, this lets SDL_image choose the decoder itself.
    SDL_Surface* s = IMG_Load(path.c_str());
    auto out = surface_pixels(s);
    if (s) SDL_FreeSurface(s);
    return out;
}

namespace {

// A one-channel picture (grey or palette) as white pixels whose alpha is that channel.
SDL_Surface* alpha_mask_surface(SDL_Surface* s) {
    // Null sends decode_picture to its ordinary colour conversion, so a mask file of another kind
    // still loads, with its own colours and alpha. The input surface is never freed here.
    if (s->format->BytesPerPixel != 1 || !s->format->palette) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const SDL_Palette* pal = s->format->palette;
    // One entry for each value a byte can take, so the pixel loop needs no range check. A palette
    // entry with red 128 becomes 0x80FFFFFF; an index past the palette's end becomes fully
    // transparent white.
    std::uint32_t level[256];
    for (int i = 0; i < 256; ++i) {
        const std::uint32_t a = i < pal->ncolors ? pal->colors[i].r : 0;
        level[i] = (a << 24) | 0xFFFFFFu;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* src = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < s->w; ++x) dst[x] = level[src[x]];
    }
    SDL_UnlockSurface(s);
    return out;
}

}  // namespace

// Decoding and converting to the texture format here keeps both off the game thread; the
// upload then copies rows as they stand.
std::optional<engine::decoded_picture> sdl_texture_factory::decode_picture(const std::string& path,
                                                                           engine::picture_use use) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    SDL_Surface* ready = use == engine::picture_use::alpha_mask ? alpha_mask_surface(s) : nullptr;
    // A surface already in the target format is passed on without a copy, so `ready` may be `s`
    // itself.
    if (!ready)
        ready = s->format->format == SDL_PIXELFORMAT_ARGB8888
                    ? s
                    : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    // Frees the loaded surface unless it is the one handed on; this also covers a failed
    // conversion, where `ready` is null.
    if (ready != s) SDL_FreeSurface(s);
    if (!ready) return std::nullopt;
    engine::decoded_picture p;
    p.width = ready->w;
    p.height = ready->h;
    p.source = path;
    // The shared pointer owns the surface from here, so a picture dropped before its upload still
    // frees it.
    p.native = std::shared_ptr<void>(ready, [](void* q) { SDL_FreeSurface(static_cast<SDL_Surface*>(q)); });
    return p;
}

std::future<std::optional<engine::decoded_picture>> sdl_texture_factory::decode_in_background(std::string path) {
    // The future from std::async waits for the thread in its destructor, so dropping it early
    // blocks the caller until the decode ends.
    return std::async(std::launch::async, [path = std::move(path)] {
        // A null renderer will do because decode_picture never uses it.
        sdl_texture_factory decoder(nullptr);
        auto pixels = decoder.decode_picture(path, engine::picture_use::color);
        SDL_TLSCleanup();  // what SDL keeps for this thread, which is not one of SDL's own
        return pixels;
    });
}

// Consumes the picture: its pixels are released even when the upload fails, so a second call with
// it returns null.
std::shared_ptr<engine::texture> sdl_texture_factory::make_texture(const std::string& name,
                                                                   engine::decoded_picture& picture) {
    auto* s = static_cast<SDL_Surface*>(picture.native.get());
    if (!s) return nullptr;
    auto t = from_surface(name, s);
    picture.native.reset();  // the texture holds its own copy
    if (t) t->source = picture.source;
    return t;
}

}  // namespace engine_sdl

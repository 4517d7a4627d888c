// Bakes one TrueType or OpenType face at one pixel size into a glyph atlas and a JSON file of
// metrics that the game's bitmap fonts read at run time. The atlas holds glyph coverage in one
// channel (an 8-bit grey PNG): the game draws the glyphs white and tints them.
//   font_baker FACE.ttf SIZE OUT_BASE [LINE_HEIGHT_EM] [--chars TEXT] [--atlas-of NAME]
// writes OUT_BASE.png and OUT_BASE.json. --chars bakes only the characters of TEXT (and the
// replacement mark), for a face that only ever draws those. --atlas-of writes the metrics alone
// and points them at NAME.png, the atlas of the same face, size and characters baked as NAME:
// the packing is the same, so one picture serves both.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr char32_t replacement = 0xFFFD;

// The characters the game's texts use: printable ASCII, the Latin-1 letters and the typographic
// marks that texts typed by people tend to hold.
std::vector<char32_t> charset(const std::string& only) {
    std::vector<char32_t> cs;
    if (!only.empty()) {
        // ASCII only: the faces that bake a subset draw digits and signs.
        for (unsigned char c : only)
            if (c >= 0x20 && c < 0x7F && std::find(cs.begin(), cs.end(), c) == cs.end()) cs.push_back(c);
        std::sort(cs.begin(), cs.end());
        cs.push_back(replacement);
        return cs;
    }
    for (char32_t c = 0x20; c < 0x7F; ++c) cs.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) cs.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122}) cs.push_back(c);
    cs.push_back(replacement);
    return cs;
}

struct glyph {
    char32_t cp = 0;
    SDL_Surface* bitmap = nullptr;  // cropped, ARGB8888
    int xo = 0, yo = 0, advance = 0;
    int x = 0, y = 0;
};

SDL_Surface* to_argb(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

Uint32 alpha_at(SDL_Surface* s, int x, int y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    return row[x] >> 24;
}

// Crops a rendered glyph to the pixels it covers; gives the crop's top-left in `cx`, `cy`.
SDL_Surface* crop(SDL_Surface* s, int& cx, int& cy) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alpha_at(s, x, y) > 0) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        cx = cy = 0;
        return nullptr;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0 + 1, y1 - y0 + 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect src{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, &src, out, nullptr);
    cx = x0, cy = y0;
    return out;
}

// The mark drawn for bytes that are no text and characters the face lacks: a rounded box
// around a question mark, so that a fault reads as a fault and never as another letter.
SDL_Surface* replacement_mark(TTF_Font* f, int size, int& xo, int& yo, int& advance) {
    const int ascent = TTF_FontAscent(f);
    const int w = std::max(6, size * 55 / 100), h = std::max(8, ascent * 85 / 100);
    const int line = std::max(2, size / 14);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0);
    const float r = static_cast<float>(w) * 0.22f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the rounded rectangle's outline.
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float qx = std::max(std::abs(px - w / 2.0f) - (w / 2.0f - r), 0.0f);
            float qy = std::max(std::abs(py - h / 2.0f) - (h / 2.0f - r), 0.0f);
            float d = std::sqrt(qx * qx + qy * qy) - r;  // <0 inside
            float cover = std::clamp(0.5f - (std::abs(d + line / 2.0f) - line / 2.0f), 0.0f, 1.0f);
            auto a = static_cast<Uint32>(cover * 255.0f);
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = (a << 24) | 0xFFFFFF;
        }
    SDL_Color white{255, 255, 255, 255};
    if (SDL_Surface* q = TTF_RenderGlyph32_Blended(f, '?', white)) {
        q = to_argb(q);
        int cx = 0, cy = 0;
        if (SDL_Surface* c = crop(q, cx, cy)) {
            int scale_h = h * 6 / 10;
            SDL_Rect dst{(w - c->w * scale_h / std::max(1, c->h)) / 2, (h - scale_h) / 2,
                         c->w * scale_h / std::max(1, c->h), scale_h};
            SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(c, nullptr, s, &dst);
            SDL_FreeSurface(c);
        }
        SDL_FreeSurface(q);
    }
    xo = std::max(1, size / 20);
    yo = ascent - h;
    advance = w + 2 * xo;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    auto usage = [] {
        std::fprintf(stderr,
                     "usage: font_baker FACE SIZE OUT_BASE [LINE_HEIGHT_EM] [--chars TEXT] [--atlas-of NAME]\n");
        return 2;
    };
    if (argc < 4) return usage();
    std::string only, atlas_of;
    double line_em = 0.0;  // multi-line labels are laid out for a tighter leading than some free faces carry
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--chars" || a == "--atlas-of") && i + 1 < argc) {
            (a == "--chars" ? only : atlas_of) = argv[++i];
        } else if (a[0] != '-' && line_em == 0.0) {
            line_em = std::atof(a.c_str());
            if (line_em < 0.8 || line_em > 3.0) {
                std::fprintf(stderr, "font_baker: bad line height '%s'\n", a.c_str());
                return 2;
            }
        } else {
            return usage();
        }
    }
    if (!atlas_of.empty() && atlas_of.find_first_of("/\\") != std::string::npos) {
        std::fprintf(stderr, "font_baker: the atlas must be a name beside the metrics, not '%s'\n", atlas_of.c_str());
        return 2;
    }
    const std::string face = argv[1], out = argv[3];
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 400) {
        std::fprintf(stderr, "font_baker: bad size '%s'\n", argv[2]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "font_baker: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* f = TTF_OpenFont(face.c_str(), size);
    if (!f) {
        std::fprintf(stderr, "font_baker: cannot open '%s': %s\n", face.c_str(), TTF_GetError());
        return 1;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    const int ascent = TTF_FontAscent(f);
    SDL_Color white{255, 255, 255, 255};

    std::vector<glyph> glyphs;
    for (char32_t cp : charset(only)) {
        if (!TTF_GlyphIsProvided32(f, cp)) continue;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) continue;
        glyph g;
        g.cp = cp;
        g.advance = adv;
        if (SDL_Surface* s = TTF_RenderGlyph32_Blended(f, cp, white)) {
            s = to_argb(s);
            int cx = 0, cy = 0;
            g.bitmap = crop(s, cx, cy);
            SDL_FreeSurface(s);
            // A rendered glyph stands on a surface whose top is the line's top and whose left edge
            // is the pen, moved left by any overhang of the glyph before it.
            g.xo = std::min(0, minx) + cx;
            g.yo = cy;
        }
        glyphs.push_back(g);
    }
    if (!TTF_GlyphIsProvided32(f, replacement)) {
        glyph g;
        g.cp = replacement;
        g.bitmap = replacement_mark(f, size, g.xo, g.yo, g.advance);
        glyphs.push_back(g);
    }

    // Shelf packing with a margin, so that linear filtering never bleeds one glyph into another,
    // in the power-of-two width that leaves the smallest picture (heights are not rounded up)
    // within the 2048 pixels a side that every GPU takes.
    const int pad = 2, max_side = 2048;
    auto pack = [&](int width, bool place) {
        int x = pad, y = pad, shelf = 0;
        for (auto& g : glyphs) {
            if (!g.bitmap) continue;
            if (x + g.bitmap->w + pad > width) {
                x = pad;
                y += shelf + pad;
                shelf = 0;
            }
            if (place) g.x = x, g.y = y;
            x += g.bitmap->w + pad;
            shelf = std::max(shelf, g.bitmap->h);
        }
        return y + shelf + pad;
    };
    int widest = 1;
    for (auto& g : glyphs)
        if (g.bitmap) widest = std::max(widest, g.bitmap->w + 2 * pad);
    int width = 0;
    long best = 0;
    for (int w = 64; w <= max_side; w *= 2) {
        const int h = pack(w, false);
        if (w < widest || (h > max_side && w < max_side)) continue;
        const long area = static_cast<long>(w) * h;
        if (width == 0 || area < best) width = w, best = area;
    }
    const int height = pack(width, true);

    // Coverage only: a grey ramp palette, one byte a pixel.
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!atlas) {
        std::fprintf(stderr, "font_baker: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Color ramp[256];
    for (int i = 0; i < 256; ++i) ramp[i] = {static_cast<Uint8>(i), static_cast<Uint8>(i), static_cast<Uint8>(i), 255};
    SDL_SetPaletteColors(atlas->format->palette, ramp, 0, 256);
    SDL_FillRect(atlas, nullptr, 0);
    nlohmann::json j;
    j["size"] = size;
    j["ascent"] = ascent;
    j["descent"] = TTF_FontDescent(f);
    j["line_height"] = line_em > 0 ? static_cast<int>(line_em * size + 0.5) : TTF_FontLineSkip(f);
    j["atlas_format"] = "alpha";
    if (!atlas_of.empty()) j["atlas"] = atlas_of + ".png";
    j["glyphs"] = nlohmann::json::array();
    for (auto& g : glyphs) {
        int w = 0, h = 0;
        if (g.bitmap) {
            w = g.bitmap->w, h = g.bitmap->h;
            for (int yy = 0; yy < h; ++yy)
                for (int xx = 0; xx < w; ++xx)
                    static_cast<Uint8*>(atlas->pixels)[(g.y + yy) * atlas->pitch + g.x + xx] =
                        static_cast<Uint8>(alpha_at(g.bitmap, xx, yy));
        }
        j["glyphs"].push_back({{"c", static_cast<unsigned>(g.cp)},
                               {"x", g.x},
                               {"y", g.y},
                               {"w", w},
                               {"h", h},
                               {"xo", g.xo},
                               {"yo", g.yo},
                               {"adv", g.advance}});
    }
    nlohmann::json kern = nlohmann::json::array();
    if (TTF_GetFontKerning(f)) {
        for (auto& a : glyphs)
            for (auto& b : glyphs) {
                if (a.cp == replacement || b.cp == replacement) continue;
                int k = TTF_GetFontKerningSizeGlyphs32(f, a.cp, b.cp);
                if (k != 0) kern.push_back({static_cast<unsigned>(a.cp), static_cast<unsigned>(b.cp), k});
            }
    }
    j["kerning"] = kern;

    bool ok = !atlas_of.empty() || IMG_SavePNG(atlas, (out + ".png").c_str()) == 0;
    std::ofstream js(out + ".json");
    js << j.dump() << "\n";
    ok = ok && static_cast<bool>(js);
    if (!ok) std::fprintf(stderr, "font_baker: cannot write '%s'\n", out.c_str());
    for (auto& g : glyphs)
        if (g.bitmap) SDL_FreeSurface(g.bitmap);
    SDL_FreeSurface(atlas);
    TTF_CloseFont(f);
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}

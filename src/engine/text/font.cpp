/*
 * Turns metrics JSON into two lookup tables, glyphs by character and kerning by ordered pair,
 * which text layout then reads. Parsing succeeds or fails as a whole: a missing required field or
 * a wrong type throws inside and comes back as null with the reason. Glyph boxes are checked
 * against the atlas when one is set, during parsing or later, and a box that fails is emptied for
 * good, so a larger atlas set afterwards does not bring it back.
 */
#include "engine/text/font.hpp"

#include <nlohmann/json.hpp>

#include "engine/text/utf8.hpp"

namespace engine {

namespace {
// The left character fills the upper 32 bits, so order counts: (1, 2) gives 0x100000002 and (2, 1)
// gives 0x200000001.
std::uint64_t pair_key(char32_t a, char32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}
}  // namespace

std::shared_ptr<font> font::parse(std::string name, std::string_view json, std::shared_ptr<const texture> atlas,
                                  std::string& error) {
    // With exceptions off, bad syntax yields a discarded value; a throw here would escape, as the
    // try block starts later.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    try {
        auto f = std::make_shared<font>();
        f->name_ = std::move(name);
        f->size_ = j.at("size").get<int>();
        f->ascent_ = j.at("ascent").get<int>();
        f->descent_ = j.at("descent").get<int>();
        f->line_height_ = j.at("line_height").get<int>();
        if (f->size_ <= 0 || f->line_height_ <= 0) {
            error = "size and line height must be positive";
            return nullptr;
        }
        if (j.contains("atlas")) f->atlas_file_ = j.at("atlas").get<std::string>();
        if (j.contains("atlas_format")) f->alpha_atlas_ = j.at("atlas_format").get<std::string>() == "alpha";
        for (const auto& g : j.at("glyphs")) {
            glyph gl;
            gl.code = g.at("c").get<char32_t>();
            gl.x = g.at("x").get<int>(), gl.y = g.at("y").get<int>();
            gl.w = g.at("w").get<int>(), gl.h = g.at("h").get<int>();
            gl.xo = g.at("xo").get<int>(), gl.yo = g.at("yo").get<int>();
            gl.advance = g.at("adv").get<int>();
            // Only the bitmap goes; the advance stays, so the characters after it keep their
            // places.
            if (gl.w < 0 || gl.h < 0 || gl.x < 0 || gl.y < 0) gl.w = gl.h = 0;
            f->glyphs_[gl.code] = gl;
        }
        if (j.contains("kerning"))
            for (const auto& k : j.at("kerning"))
                f->kerning_[pair_key(k.at(0).get<char32_t>(), k.at(1).get<char32_t>())] = k.at(2).get<int>();
        // Must follow the glyph loop, since only glyphs already in the table are checked.
        if (atlas) f->set_atlas(std::move(atlas));
        // The mark has no bitmap, so it shows as a gap: size 16 advances the pen by 8.
        f->mark_.advance = f->size_ / 2;
        return f;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
}

void font::set_atlas(std::shared_ptr<const texture> atlas) {
    atlas_ = std::move(atlas);
    if (!atlas_) return;
    const int aw = atlas_->width, ah = atlas_->height;
    for (auto& [code, gl] : glyphs_)
        if (gl.x + gl.w > aw || gl.y + gl.h > ah) gl.w = gl.h = 0;
}

const glyph* font::find(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Layouts keep the address of the returned glyph, so the font must outlive them.
const glyph& font::glyph_for(char32_t c) const {
    if (const glyph* g = find(c)) return *g;
    if (const glyph* g = find(replacement_char)) return *g;
    if (const glyph* g = find(U'?')) return *g;
    return mark_;
}

int font::kerning(char32_t left, char32_t right) const {
    auto it = kerning_.find(pair_key(left, right));
    return it == kerning_.end() ? 0 : it->second;
}

}  // namespace engine

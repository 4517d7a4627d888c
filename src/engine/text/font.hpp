#pragma once
// A bitmap font: one glyph atlas and the metrics baked with it (see tools/font_baker).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/display/texture.hpp"

namespace engine {

struct glyph {
    char32_t code = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the bitmap in the atlas
    int xo = 0, yo = 0;              // the bitmap's top-left from the pen and the line's top
    int advance = 0;
};

class font {
public:
    // Reads the metrics JSON. Null with a reason when it is malformed. Without an atlas the font
    // waits for one (`set_atlas`).
    static std::shared_ptr<font> parse(std::string name, std::string_view json, std::shared_ptr<const texture> atlas,
                                       std::string& error);
    // Gives the font its atlas; a glyph that points outside it loses its bitmap, which would
    // sample foreign pixels.
    void set_atlas(std::shared_ptr<const texture> atlas);

    const std::string& name() const { return name_; }
    int size() const { return size_; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }  // negative: below the baseline
    int line_height() const { return line_height_; }
    const std::shared_ptr<const texture>& atlas() const { return atlas_; }
    // The atlas file the metrics name (one shared by faces baked alike), or "" for the picture
    // of the font's own name.
    const std::string& atlas_file() const { return atlas_file_; }
    // The atlas holds coverage in one channel: white glyphs, to be tinted.
    bool alpha_atlas() const { return alpha_atlas_; }

    // Null when the font has no glyph for the character.
    const glyph* find(char32_t c) const;
    // The glyph to draw: the character's own, or the replacement mark when the font lacks it.
    const glyph& glyph_for(char32_t c) const;
    int kerning(char32_t left, char32_t right) const;

private:
    std::string name_;
    int size_ = 0, ascent_ = 0, descent_ = 0, line_height_ = 0;
    std::shared_ptr<const texture> atlas_;
    std::string atlas_file_;
    bool alpha_atlas_ = false;
    std::unordered_map<char32_t, glyph> glyphs_;
    std::unordered_map<std::uint64_t, int> kerning_;
    glyph mark_;  // used when even the replacement mark is missing from the metrics
};

}  // namespace engine

#pragma once
// Every packaged texture, font and sound, each known by its file name without extension, one
// namespace per kind. A missing name gives null and a line on stderr, never a crash.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/sound_clip.hpp"
#include "engine/bag.hpp"
#include "engine/display/texture.hpp"

namespace engine {

class font;  // the text layer's font: glyph atlas and metrics

class asset_store {
public:
    std::shared_ptr<const texture> get_texture(std::string_view name) const { return find(textures_, "texture", name); }
    std::shared_ptr<const font> get_font(std::string_view name) const { return find(fonts_, "font", name); }
    std::shared_ptr<const sound_clip> get_sound(std::string_view name) const { return find(sounds_, "sound", name); }

    bool has_texture(std::string_view name) const { return textures_.find(name) != textures_.end(); }
    bool has_font(std::string_view name) const { return fonts_.find(name) != fonts_.end(); }
    bool has_sound(std::string_view name) const { return sounds_.find(name) != sounds_.end(); }

    void add_texture(std::string name, std::shared_ptr<const texture> t) { textures_[std::move(name)] = std::move(t); }
    void add_font(std::string name, std::shared_ptr<const font> f) { fonts_[std::move(name)] = std::move(f); }
    void add_sound(std::string name, std::shared_ptr<const sound_clip> s) { sounds_[std::move(name)] = std::move(s); }

private:
    template <class T>
    using table = std::unordered_map<std::string, std::shared_ptr<const T>, string_hash, std::equal_to<>>;

    template <class T>
    static std::shared_ptr<const T> find(const table<T>& t, const char* kind, std::string_view name);

    table<texture> textures_;
    table<font> fonts_;
    table<sound_clip> sounds_;
};

void report_missing_asset(const char* kind, std::string_view name);

template <class T>
std::shared_ptr<const T> asset_store::find(const table<T>& t, const char* kind, std::string_view name) {
    auto it = t.find(name);
    if (it == t.end()) {
        report_missing_asset(kind, name);
        return nullptr;
    }
    return it->second;
}

}  // namespace engine

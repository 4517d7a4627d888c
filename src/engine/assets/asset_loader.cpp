#include "engine/assets/asset_loader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/text/font.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* kind_name(asset_kind k) {
    switch (k) {
        case asset_kind::texture:
            return "texture";
        case asset_kind::font:
            return "font";
        default:
            return "sound";
    }
}

std::string lower_ext(const fs::path& p) {
    std::string e = p.extension().string();
    for (auto& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Metrics files are small; anything larger is not one of ours.
constexpr std::uintmax_t max_metrics_bytes = 8u << 20;

}  // namespace

asset_loader::asset_loader(asset_store& store, texture_factory& textures, sound_decoder sounds)
    : store_(store), textures_(textures), sounds_(std::move(sounds)) {
    if (!sounds_)
        sounds_ = [](const std::string& name, const std::string& path) {
            auto s = std::make_shared<sound_clip>();
            s->name = name;
            s->path = path;
            return s;
        };
}

void asset_loader::enqueue(const fs::path& folder, asset_kind kind) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "wendrake: no asset folder '%s'\n", folder.string().c_str());
        return;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    if (ec) std::fprintf(stderr, "wendrake: cannot list '%s': %s\n", folder.string().c_str(), ec.message().c_str());
    std::sort(files.begin(), files.end());  // the same order, and so the same winner of a clash, everywhere

    std::set<fs::path> atlases;  // pictures that belong to a font's metrics
    if (kind == asset_kind::font)
        for (auto& f : files)
            if (lower_ext(f) == ".json") atlases.insert(fs::path(f).replace_extension(".png"));
    for (auto& f : files) {
        const std::string ext = lower_ext(f);
        bool wanted = (kind == asset_kind::texture && ext == ".png") || (kind == asset_kind::font && ext == ".json") ||
                      (kind == asset_kind::sound && (ext == ".ogg" || ext == ".wav"));
        if (!wanted || atlases.count(f)) continue;
        queue_.push_back({kind, f.stem().string(), f});
    }
}

void asset_loader::enqueue_app_folders(const fs::path& root, int scale) {
    const std::string s = std::to_string(scale) + "x";
    enqueue(root / "audio", asset_kind::sound);
    enqueue(root / "fonts" / s, asset_kind::font);
    enqueue(root / "textures" / s, asset_kind::texture);
}

void asset_loader::load(const item& it) {
    int& count = counts_[static_cast<int>(it.kind)][it.name];
    if (++count > 1) {
        std::fprintf(stderr, "wendrake: a second %s named '%s' (%s) is ignored\n", kind_name(it.kind), it.name.c_str(),
                     it.path.string().c_str());
        return;
    }
    switch (it.kind) {
        case asset_kind::texture:
            if (auto t = textures_.load_file(it.name, it.path.string())) store_.add_texture(it.name, std::move(t));
            break;
        case asset_kind::sound:
            if (auto s = sounds_(it.name, it.path.string())) store_.add_sound(it.name, std::move(s));
            break;
        case asset_kind::font: {
            std::error_code ec;
            auto size = fs::file_size(it.path, ec);
            std::ifstream in(it.path, std::ios::binary);
            if (ec || !in || size > max_metrics_bytes) {
                std::fprintf(stderr, "wendrake: cannot read font '%s'\n", it.name.c_str());
                break;
            }
            std::stringstream text;
            text << in.rdbuf();
            auto atlas_path = fs::path(it.path).replace_extension(".png");
            auto atlas = textures_.load_file(it.name, atlas_path.string());
            if (!atlas) {
                std::fprintf(stderr, "wendrake: font '%s' has no readable atlas\n", it.name.c_str());
                break;
            }
            std::string err;
            if (auto f = font::parse(it.name, text.str(), std::move(atlas), err))
                store_.add_font(it.name, std::move(f));
            else
                std::fprintf(stderr, "wendrake: damaged font '%s': %s\n", it.name.c_str(), err.c_str());
            break;
        }
    }
}

void asset_loader::load_some(std::size_t max_files, const progress_fn& on_progress) {
    if (final_reported_) return;
    for (std::size_t n = 0; n < max_files && next_ < queue_.size(); ++n) {
        load(queue_[next_]);
        ++next_;
        if (next_ < queue_.size() && on_progress)
            on_progress(static_cast<double>(next_) / static_cast<double>(queue_.size()));
    }
    if (next_ >= queue_.size()) {
        final_reported_ = true;
        if (on_progress) on_progress(1.0);
    }
}

}  // namespace engine

#pragma once
// Fills an asset store from folders on disk. Every file, also in sub-folders, is known by its
// file name without extension: textures (.png), fonts (a .json of metrics with the .png atlas of
// the same name beside it) and sounds (.ogg, .wav). Loading goes file by file and reports its
// progress as done/total; the report of 1 comes exactly once, also when files fail or none exist.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/display/texture_factory.hpp"

namespace engine {

enum class asset_kind { texture, font, sound };

class asset_loader {
public:
    // Turns a sound file into a clip; the default keeps the name and the path for the audio
    // backend to decode when it plays.
    using sound_decoder = std::function<std::shared_ptr<sound_clip>(const std::string& name, const std::string& path)>;
    using progress_fn = std::function<void(double)>;

    asset_loader(asset_store& store, texture_factory& textures, sound_decoder sounds = nullptr);

    // Queues the files of one folder as one kind. A missing folder queues nothing (and says so).
    void enqueue(const std::filesystem::path& folder, asset_kind kind);
    // The game's folders under root: "audio", "fonts/{scale}x" and "textures/{scale}x".
    void enqueue_app_folders(const std::filesystem::path& root, int scale = 1);

    std::size_t total() const { return queue_.size(); }
    std::size_t done() const { return next_; }
    bool finished() const { return final_reported_; }

    // Loads up to max_files more files, reporting the ratio after each; the last report is 1.
    void load_some(std::size_t max_files, const progress_fn& on_progress);
    void load_all(const progress_fn& on_progress) { load_some(static_cast<std::size_t>(-1), on_progress); }

    // How many queued files carried each name, per kind (a name counted twice was kept once).
    const std::map<std::string, int>& name_counts(asset_kind k) const { return counts_[static_cast<int>(k)]; }

private:
    struct item {
        asset_kind kind;
        std::string name;
        std::filesystem::path path;
    };
    void load(const item& it);

    asset_store& store_;
    texture_factory& textures_;
    sound_decoder sounds_;
    std::vector<item> queue_;
    std::size_t next_ = 0;
    bool final_reported_ = false;
    std::map<std::string, int> counts_[3];
};

}  // namespace engine

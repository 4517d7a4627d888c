#pragma once
// Fills an asset store from folders on disk. Every file, also in sub-folders, is known by its
// file name without extension: textures (.png), fonts (a .json of metrics with its atlas, the
// .png of the same name beside it or the one the metrics name) and sounds (.ogg, .wav).
//
// Worker threads read and decode the files in queue order, a bounded stretch ahead; the game
// thread makes the textures and fonts from them and adds them to the store, so the store and the
// renderer are only ever touched there. Each file is decoded once, also an atlas that two fonts
// share. Progress is reported as done/total after each file; the report of 1 comes exactly once,
// also when files fail or none exist.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/display/texture_factory.hpp"

namespace engine {

enum class asset_kind { texture, font, sound };

class font;

class asset_loader {
public:
    // Turns a sound file into a clip; the default keeps the name and the path for the audio
    // backend to open when it plays. Runs on the game thread.
    using sound_decoder = std::function<std::shared_ptr<sound_clip>(const std::string& name, const std::string& path)>;
    using progress_fn = std::function<void(double)>;

    // `workers` 0 picks a count from the machine's cores.
    asset_loader(asset_store& store, texture_factory& textures, sound_decoder sounds = nullptr, unsigned workers = 0);
    ~asset_loader();
    asset_loader(const asset_loader&) = delete;
    asset_loader& operator=(const asset_loader&) = delete;

    // Queues the files of one folder as one kind. A missing folder queues nothing (and says so).
    // Queuing ends when loading begins.
    void enqueue(const std::filesystem::path& folder, asset_kind kind);
    // The game's folders under root: "fonts/{scale}x", "textures/{scale}x" and "audio".
    void enqueue_app_folders(const std::filesystem::path& root, int scale = 1);

    std::size_t total() const { return queue_.size(); }
    std::size_t done() const { return next_; }
    bool finished() const { return final_reported_; }

    // Makes decoded files into assets until `budget` of wall time is spent, waiting within it
    // for a file still being decoded; a file that is ready is made even with no budget left.
    void load_for(std::chrono::nanoseconds budget, const progress_fn& on_progress);
    // Makes up to max_files more files, waiting for their decoding as long as it takes.
    void load_some(std::size_t max_files, const progress_fn& on_progress);
    void load_all(const progress_fn& on_progress) { load_some(static_cast<std::size_t>(-1), on_progress); }

    // How many queued files carried each name, per kind (a name counted twice was kept once).
    const std::map<std::string, int>& name_counts(asset_kind k) const { return counts_[static_cast<int>(k)]; }

private:
    using picture_future = std::shared_future<std::shared_ptr<decoded_picture>>;
    struct item {
        asset_kind kind;
        std::string name;
        std::filesystem::path path;
        bool duplicate = false;  // an earlier file of this kind has the name: never decoded
    };
    // What a worker made of one item.
    struct decoded {
        bool ready = false;
        picture_future picture;  // the texture's or the font's atlas
        std::filesystem::path picture_path;
        std::shared_ptr<font> metrics;
        std::string error;  // why the file is not loaded, for stderr
    };

    void start_workers();
    void work();
    void decode(const item& it, decoded& out);
    picture_future decode_once(const std::filesystem::path& path, picture_use use);
    void make(const item& it, decoded& d);
    // Makes files until max_files are made, the deadline passes or a file is not ready by then.
    void run(std::size_t max_files, std::chrono::steady_clock::time_point deadline, const progress_fn& on_progress);

    asset_store& store_;
    texture_factory& textures_;
    sound_decoder sounds_;
    unsigned worker_count_;
    std::vector<item> queue_;
    std::size_t next_ = 0;
    bool final_reported_ = false;
    std::map<std::string, int> counts_[3];
    // Game thread only: one texture per atlas file, shared by the fonts that name it.
    std::map<std::filesystem::path, std::shared_ptr<const texture>> atlases_;

    // Shared with the workers, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<decoded> results_;
    std::size_t next_decode_ = 0;
    std::size_t made_ = 0;  // mirror of next_ for the workers' look-ahead
    bool stopping_ = false;
    std::map<std::filesystem::path, picture_future> pictures_;
    std::vector<std::thread> workers_;
};

}  // namespace engine

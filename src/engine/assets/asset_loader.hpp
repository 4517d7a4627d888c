#pragma once
// Fills an asset store from folders on disk. Every file, also in sub-folders, is known by its
// file name without extension: textures (.png), fonts (a .json of metrics with its atlas, the
// .png of the same name beside it or the one the metrics name) and sounds (.ogg, .wav).
//
// A picture becomes a texture of its header's size at once; its pixels are taken when it is
// first drawn (texture_factory::make_lazy_texture). Worker threads decode the pictures ahead of
// that, in queue order, those named by `decode_first` before all others, and the rest only
// once `decode_rest` lets them (so that what the first screen never shows is not decoded before
// it is up); a picture drawn before a worker got to it is decoded by the frame that draws it.
// Workers also read the font metrics; the game thread alone makes textures and fills the store.
// Each file is decoded once, also an atlas that two fonts share. Progress is reported as
// done/total after each file; the report of 1 comes exactly once, also when files fail or none
// exist.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_store.hpp"
#include "engine/display/pending_picture.hpp"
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
    // The textures of these names are decoded before every other picture, and the others wait
    // for `decode_rest`. Called before loading begins; without it every picture is decoded in
    // queue order from the start.
    void decode_first(const std::vector<std::string>& texture_names);
    // Lets the workers decode the pictures that `decode_first` held back.
    void decode_rest();
    // Starts the workers (the first load does it too); queuing ends here.
    void start();
    // Blocks until every picture the workers may decode now is decoded (tests, measures).
    void wait_for_decoding();
    // Stops the workers once their current file is done; what they did not decode is decoded
    // when first drawn. Call it before the texture factory goes.
    void stop();

    std::size_t total() const { return queue_.size(); }
    std::size_t done() const { return next_; }
    bool finished() const { return final_reported_; }

    // Makes read files into assets until `budget` of wall time is spent, waiting within it for
    // a file still being read; a file that is ready is made even with no budget left.
    void load_for(std::chrono::nanoseconds budget, const progress_fn& on_progress);
    // Makes up to max_files more files, waiting for their reading as long as it takes.
    void load_some(std::size_t max_files, const progress_fn& on_progress);
    void load_all(const progress_fn& on_progress) { load_some(static_cast<std::size_t>(-1), on_progress); }

    // How many queued files carried each name, per kind (a name counted twice was kept once).
    const std::map<std::string, int>& name_counts(asset_kind k) const { return counts_[static_cast<int>(k)]; }

private:
    using picture_ptr = std::shared_ptr<pending_picture>;
    struct item {
        asset_kind kind;
        std::string name;
        std::filesystem::path path;
        bool duplicate = false;  // an earlier file of this kind has the name: never decoded
    };
    // What a worker read of one item.
    struct decoded {
        bool ready = false;
        picture_ptr picture;  // the texture's or the font's atlas; null when it cannot be read
        std::shared_ptr<font> metrics;
        std::string error;  // why the file is not loaded, for stderr
    };

    void work();
    void read(const item& it, decoded& out);
    // The one pending picture of a file, queued for the workers when first asked for. Takes
    // `mutex_`.
    picture_ptr picture_of(const std::filesystem::path& path, picture_use use, bool first);
    bool decoding_allowed() const;  // under `mutex_`
    void make(const item& it, decoded& d);
    // Makes files until max_files are made, the deadline passes or a file is not ready by then.
    void run(std::size_t max_files, std::chrono::steady_clock::time_point deadline, const progress_fn& on_progress);

    asset_store& store_;
    texture_factory& textures_;
    sound_decoder sounds_;
    unsigned worker_count_;
    std::vector<item> queue_;
    std::size_t next_ = 0;
    bool started_ = false;
    bool final_reported_ = false;
    std::map<std::string, int> counts_[3];
    // Game thread only: one texture per atlas file, shared by the fonts that name it.
    std::map<std::filesystem::path, std::shared_ptr<const texture>> atlases_;

    // Shared with the workers, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<decoded> results_;
    std::size_t next_decode_ = 0;
    std::size_t items_read_ = 0;
    bool stopping_ = false;
    std::map<std::filesystem::path, picture_ptr> pictures_;
    // Pictures to decode ahead, in order: those asked for first, then the rest once let.
    std::vector<std::string> first_names_;
    std::vector<picture_ptr> first_jobs_, rest_jobs_;
    std::size_t next_first_ = 0, next_rest_ = 0;
    bool rest_allowed_ = true;
    std::size_t decoding_now_ = 0;
    std::vector<std::thread> workers_;
};

}  // namespace engine

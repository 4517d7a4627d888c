/*
 * Lists asset files, then takes each through two stages: a worker reads it into the slot of
 * results_ with the item's index, and run, on the game thread, takes the slots in queue order and
 * has make fill the store. Workers share one loop for reading items and decoding pictures. mutex_
 * guards the counters, job lists and results, and changed_ wakes workers and waiting callers
 * alike. queue_ is read without the lock, which works because enqueue refuses to grow it once
 * start has run. The order of calls is enqueue, decode_first, then start or a load, and
 * decode_rest when the held pictures may go.
 */
#include "engine/assets/asset_loader.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>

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
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (auto& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

// Metrics files are small; anything larger is not one of ours.
constexpr std::uintmax_t max_metrics_bytes = 8u << 20;

// Leaves a core for the game thread and stays within 1 to 4: 4 cores give 3 workers, 16 give 4.
// hardware_concurrency may return 0 for unknown, which gives 1.
unsigned default_workers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
}

// The atlas a font's metrics name must be a picture beside them, never a path elsewhere.
bool plain_picture_name(const std::string& n) {
    // Both separators are refused on every platform, so "sub/a.png" fails. A bare ".png" fails
    // too, as std::filesystem sees no extension in it.
    return !n.empty() && n.find_first_of("/\\") == std::string::npos && n != "." && n != ".." && lower_ext(n) == ".png";
}

}  // namespace

asset_loader::asset_loader(asset_store& store, texture_factory& textures, sound_decoder sounds, unsigned workers)
    : store_(store),
      textures_(textures),
      sounds_(std::move(sounds)),
      worker_count_(workers ? workers : default_workers()) {
    if (!sounds_)
        sounds_ = [](const std::string& name, const std::string& path) {
            auto s = std::make_shared<sound_clip>();
            s->name = name;
            s->path = path;
            return s;
        };
}

// The workers use this object's members, so they are joined before any member is destroyed.
asset_loader::~asset_loader() {
    stop();
}

void asset_loader::stop() {
    {
        // Set under the mutex, so that a worker between testing its wait condition and falling
        // asleep cannot miss the wake-up.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joined without the lock, which a worker needs to finish its current job. Clearing the list
    // lets the destructor call stop again after an explicit call, and lets wait_for_decoding
    // return.
    for (auto& w : workers_) w.join();
    workers_.clear();
}

void asset_loader::enqueue(const fs::path& folder, asset_kind kind) {
    if (started_) {
        std::fprintf(stderr, "wendrake: '%s' queued after loading began is not loaded\n", folder.string().c_str());
        return;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        std::fprintf(stderr, "wendrake: no asset folder '%s'\n", folder.string().c_str());
        return;
    }
    std::vector<fs::path> files;
    // Listing errors land in ec instead of being thrown; the loop then ends, and the files found
    // so far are still queued.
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
        item it{kind, f.stem().string(), f};
        // The first file queued under a name wins, also across folders of one kind: of
        // "a/coin.png" and "b/coin.png" the second is marked. It stays in the queue, so total and
        // the name counts include it. A font and a texture may share a name.
        for (const auto& earlier : queue_)
            if (earlier.kind == kind && earlier.name == it.name) it.duplicate = true;
        queue_.push_back(std::move(it));
    }
}

void asset_loader::enqueue_app_folders(const fs::path& root, int scale) {
    const std::string s = std::to_string(scale) + "x";
    // Pictures first: they take the decoding; sounds are opened when they first play.
    enqueue(root / "fonts" / s, asset_kind::font);
    enqueue(root / "textures" / s, asset_kind::texture);
    enqueue(root / "audio", asset_kind::sound);
}

// Only stores the names; start matches them against the queue. Even an empty list holds the other
// pictures back until decode_rest.
void asset_loader::decode_first(const std::vector<std::string>& texture_names) {
    std::lock_guard lock(mutex_);
    if (started_) return;  // too late to reorder
    first_names_ = texture_names;
    rest_allowed_ = false;
}

void asset_loader::decode_rest() {
    {
        std::lock_guard lock(mutex_);
        rest_allowed_ = true;
    }
    changed_.notify_all();
}

void asset_loader::start() {
    if (started_) return;
    // Closes the queue before anything relies on its size. results_ gets its full size here,
    // before a thread exists, so the slots never move while workers fill them.
    started_ = true;
    results_.resize(queue_.size());
    // The pictures asked for first are queued for decoding before any file is read.
    for (const auto& it : queue_)
        if (it.kind == asset_kind::texture && !it.duplicate &&
            std::find(first_names_.begin(), first_names_.end(), it.name) != first_names_.end())
            picture_of(it.path, picture_use::color, true);
    // No more threads than files: 4 workers and 2 files start 2, and an empty queue starts none.
    const unsigned n = static_cast<unsigned>(std::min<std::size_t>(worker_count_, queue_.size()));
    std::lock_guard lock(mutex_);
    // After an early stop no thread starts; run then reads the items itself.
    if (stopping_) return;
    for (unsigned i = 0; i < n; ++i) workers_.emplace_back([this] { work(); });
}

// The caller holds mutex_. The indexes move forward and the lists keep their entries, so an index
// equal to the list's size means nothing is left there.
bool asset_loader::decoding_allowed() const {
    return next_first_ < first_jobs_.size() || (rest_allowed_ && next_rest_ < rest_jobs_.size());
}

// Takes one piece of work under the lock, does it with the lock released, then records the outcome
// under the lock again.
void asset_loader::work() {
    for (;;) {
        std::size_t i = 0;
        picture_ptr job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || next_decode_ < queue_.size() || decoding_allowed(); });
            // Stopping wins over work still queued.
            if (stopping_) return;
            // The files first: the game thread waits for them; the pictures can wait for their draw.
            if (next_decode_ < queue_.size()) {
                // Advancing the index under the lock gives each item to one worker only.
                i = next_decode_++;
            } else {
                // With no file left to read, the wait above ended because decoding is allowed. So
                // when the first list is used up, the rest list has an entry and is released.
                job = next_first_ < first_jobs_.size() ? first_jobs_[next_first_++] : rest_jobs_[next_rest_++];
                // The index has already passed this job, so the count is what tells
                // wait_for_decoding that it is still running.
                ++decoding_now_;
            }
        }
        if (job) {
            job->decode();
            std::lock_guard lock(mutex_);
            --decoding_now_;
        } else {
            decoded out;
            read(queue_[i], out);
            std::lock_guard lock(mutex_);
            out.ready = true;
            // ready was set before the move, so run sees a result only when it is complete.
            results_[i] = std::move(out);
            ++items_read_;
        }
        // Wakes everyone, because idle workers, run and wait_for_decoding wait on the same
        // condition for different things.
        changed_.notify_all();
    }
}

void asset_loader::wait_for_decoding() {
    start();
    std::unique_lock lock(mutex_);
    // Reading must be finished as well, since each read can add a decoding job. Without workers
    // nothing would ever change, so it returns at once; pictures still held back by decode_first
    // do not keep it waiting.
    changed_.wait(lock, [&] {
        return workers_.empty() || (items_read_ >= queue_.size() && !decoding_allowed() && decoding_now_ == 0);
    });
}

// Looks the file up, reads its header with the lock released, then looks again while inserting.
// The first caller's use and place in the job lists stick; later callers get the same picture.
asset_loader::picture_ptr asset_loader::picture_of(const fs::path& path, picture_use use, bool first) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    }
    picture_ptr p;
    int w = 0, h = 0;
    if (read_png_size(path.string(), w, h)) p = std::make_shared<pending_picture>(textures_, path.string(), use, w, h);
    {
        std::lock_guard lock(mutex_);
        // A null is stored too, so an unreadable file is not tried again.
        auto [it, added] = pictures_.emplace(path, p);
        if (!added) return it->second;  // another thread read it meanwhile
        if (p) (first ? first_jobs_ : rest_jobs_).push_back(p);
    }
    changed_.notify_all();
    return p;
}

// Worker side: reads headers and metrics, touching nothing but the item's own result.
void asset_loader::read(const item& it, decoded& out) {
    if (it.duplicate) return;
    switch (it.kind) {
        case asset_kind::texture:
            out.picture = picture_of(it.path, picture_use::color, false);
            break;
        // Nothing to read ahead: make calls the sound decoder on the game thread.
        case asset_kind::sound:
            break;
        case asset_kind::font: {
            std::error_code ec;
            auto size = fs::file_size(it.path, ec);
            std::ifstream in(it.path, std::ios::binary);
            if (ec || !in || size > max_metrics_bytes) {
                out.error = "cannot read font '" + it.name + "'";
                break;
            }
            std::stringstream text;
            text << in.rdbuf();
            std::string err;
            // Parsed without an atlas, because textures are made on the game thread; make attaches
            // it later.
            out.metrics = font::parse(it.name, text.str(), nullptr, err);
            if (!out.metrics) {
                out.error = "damaged font '" + it.name + "': " + err;
                break;
            }
            const std::string& named = out.metrics->atlas_file();
            if (!named.empty() && !plain_picture_name(named)) {
                out.error = "font '" + it.name + "' names an atlas outside its folder";
                out.metrics.reset();
                break;
            }
            // Without a name in the metrics, "x.json" takes "x.png" beside it.
            const fs::path atlas =
                named.empty() ? fs::path(it.path).replace_extension(".png") : it.path.parent_path() / named;
            out.picture =
                picture_of(atlas, out.metrics->alpha_atlas() ? picture_use::alpha_mask : picture_use::color, false);
            break;
        }
    }
}

// Game thread side: textures are made and the store filled here only.
void asset_loader::make(const item& it, decoded& d) {
    // Items arrive here in queue order, so the name's first file is the one enqueue left unmarked.
    // The kind's number picks one of three maps, so a new kind needs a larger counts_.
    int& count = counts_[static_cast<int>(it.kind)][it.name];
    if (++count > 1) {
        std::fprintf(stderr, "wendrake: a second %s named '%s' (%s) is ignored\n", kind_name(it.kind), it.name.c_str(),
                     it.path.string().c_str());
        return;
    }
    if (!d.error.empty()) {
        std::fprintf(stderr, "wendrake: %s\n", d.error.c_str());
        return;
    }
    // The texture of a decoded picture, made once per file.
    auto texture_of = [&]() -> std::shared_ptr<const texture> {
        if (!d.picture) return nullptr;
        const fs::path file = d.picture->path();
        auto known = atlases_.find(file);
        if (known != atlases_.end()) return known->second;
        std::shared_ptr<const texture> t = textures_.make_lazy_texture(it.name, d.picture);
        // A second font naming this file gets the same texture, made under the first font's name.
        if (it.kind == asset_kind::font) atlases_[file] = t;
        return t;
    };
    switch (it.kind) {
        case asset_kind::texture:
            if (auto t = texture_of())
                store_.add_texture(it.name, std::const_pointer_cast<texture>(t));
            else
                std::fprintf(stderr, "wendrake: cannot read picture '%s' (%s)\n", it.name.c_str(),
                             it.path.string().c_str());
            break;
        case asset_kind::sound:
            // A null clip from the decoder is skipped without a message.
            if (auto s = sounds_(it.name, it.path.string())) store_.add_sound(it.name, std::move(s));
            break;
        case asset_kind::font:
            if (auto atlas = texture_of()) {
                d.metrics->set_atlas(std::move(atlas));
                store_.add_font(it.name, std::move(d.metrics));
            } else {
                std::fprintf(stderr, "wendrake: font '%s' has no readable atlas\n", it.name.c_str());
            }
            break;
    }
    d = decoded{};
}

// Takes items strictly in queue order, so a slow file holds up later ones that are ready.
void asset_loader::run(std::size_t max_files, std::chrono::steady_clock::time_point deadline,
                       const progress_fn& on_progress) {
    if (final_reported_) return;
    start();
    for (std::size_t n = 0; n < max_files && next_ < queue_.size(); ++n) {
        decoded d;
        std::unique_lock lock(mutex_);
        auto ready = [&] { return results_[next_].ready; };
        if (stopping_ && !ready()) {
            // No worker reads it any more.
            lock.unlock();
            read(queue_[next_], d);
        } else {
            if (deadline == std::chrono::steady_clock::time_point::max())
                changed_.wait(lock, ready);
            else if (!changed_.wait_until(lock, deadline, ready))
                break;
            d = std::move(results_[next_]);
            lock.unlock();
        }
        make(queue_[next_], d);
        ++next_;
        // The last file is left out, so that 1 comes only from the end of run: 4 files report
        // 0.25, 0.5, 0.75 and then 1.
        if (next_ < queue_.size() && on_progress)
            on_progress(static_cast<double>(next_) / static_cast<double>(queue_.size()));
        if (std::chrono::steady_clock::now() >= deadline) break;
    }
    // Also reached with an empty queue. The flag is set before the call, so a load started from
    // inside on_progress returns at once.
    if (next_ >= queue_.size()) {
        final_reported_ = true;
        if (on_progress) on_progress(1.0);
    }
}

void asset_loader::load_for(std::chrono::nanoseconds budget, const progress_fn& on_progress) {
    run(static_cast<std::size_t>(-1), std::chrono::steady_clock::now() + budget, on_progress);
}

// With max_files 0 it makes nothing but still starts the workers.
void asset_loader::load_some(std::size_t max_files, const progress_fn& on_progress) {
    run(max_files, std::chrono::steady_clock::time_point::max(), on_progress);
}

}  // namespace engine

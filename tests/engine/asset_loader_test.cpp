/*
 * Runs the asset loader over small folder trees written under the temp directory and checks what
 * ends up in the store, which progress values are reported and which threads did the work. The
 * plain cases use a factory that reads only sizes; the threaded ones use recording_factory or its
 * child lazy_factory, which log every decode and can hold it behind a gate. Those tests write
 * files, enqueue the folders, load, and then call wait_for_decoding before reading the logs,
 * because workers share the logs with the test until that point. The last tests check missing
 * names and damaged font metrics without any folder.
 */
#include "engine/assets/asset_loader.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "engine/text/font.hpp"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The first bytes of a PNG: what a loader without a renderer reads to learn the size.
void write_png_head(const fs::path& p, int w, int h) {
    // An output stream does not create folders, so the parents are made first; otherwise the write
    // would fail without a word.
    fs::create_directories(p.parent_path());
    unsigned char b[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Both numbers are stored with the highest byte first, width at 16 and height at 20. A width
    // of 300 is 0x12C, so bytes 16 to 19 become 0, 0, 1, 44.
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    // The temporary stream closes at the end of this statement, so the whole head is on disk
    // before a loader opens the file.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b), sizeof b);
}

void write_text(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << s;
}

// Tests build variants by inserting fields at index 1, directly after the opening brace, each
// ending in a comma. The text must therefore keep starting with a brace and go on with a field.
const char* tiny_font =
    R"({"size":10,"ascent":8,"descent":-2,"line_height":12,"glyphs":[{"c":65,"x":0,"y":0,"w":6,"h":8,"xo":0,"yo":0,"adv":7}]})";

// Notes which thread decodes and which makes textures, how often each file is decoded, and can
// hold every decode back until the test opens the gate.
struct recording_factory : sizes_only_texture_factory {
    // Guards the gate and all the logs below, which workers and the test's thread both reach.
    std::mutex m;
    std::condition_variable opened;
    // Open from the start, so a test that does not care about timing never blocks a worker.
    bool gate_open = true;
    // Keyed by file name without the folder, so two files called p3.png in different folders add
    // to the same count.
    std::map<std::string, int> decodes;
    std::set<std::thread::id> decode_threads, make_threads;
    std::map<std::string, picture_use> uses;

    // Logs under the lock but decodes after releasing it, so that several workers can decode at
    // the same time.
    std::optional<decoded_picture> decode_picture(const std::string& path, picture_use use) override {
        {
            std::unique_lock lock(m);
            // Waiting releases the mutex, which lets open_gate take it. The condition is tested
            // before sleeping and after every wakeup, so an open gate costs no wait and a spurious
            // wakeup lets nobody through.
            opened.wait(lock, [&] { return gate_open; });
            ++decodes[fs::path(path).filename().string()];
            decode_threads.insert(std::this_thread::get_id());
            uses[fs::path(path).filename().string()] = use;
        }
        return sizes_only_texture_factory::decode_picture(path, use);
    }
    // Does not look at the gate: textures can be made while every decode is held back, which the
    // time budget test depends on.
    std::shared_ptr<texture> make_lazy_texture(const std::string& name,
                                               const std::shared_ptr<pending_picture>& pixels) override {
        {
            std::lock_guard lock(m);
            make_threads.insert(std::this_thread::get_id());
        }
        return sizes_only_texture_factory::make_lazy_texture(name, pixels);
    }
    void open_gate() {
        {
            // The flag changes under the lock, so a worker that has just seen a closed gate is
            // already asleep when the notification comes and cannot miss it.
            std::lock_guard lock(m);
            gate_open = true;
        }
        opened.notify_all();
    }
};

struct folders : ::testing::Test {
    // The process id and the test's name keep runs and tests that go on side by side out of each
    // other's folders.
    fs::path root = fs::temp_directory_path() / ("wendrake_assets_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    asset_store store;
    sizes_only_texture_factory textures;
    // A run that was killed may have left its folder behind; removing one that does not exist is
    // no error.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
};

}  // namespace

TEST_F(folders, EveryFileIsKnownByItsBaseNameInItsOwnKind) {
    write_png_head(root / "textures/1x/ball.png", 120, 100);
    write_png_head(root / "textures/1x/panels/card.png", 300, 200);
    write_text(root / "fonts/1x/body_10.json", tiny_font);
    write_png_head(root / "fonts/1x/body_10.png", 64, 64);
    write_text(root / "audio/sfxStar1 v2.ogg", "not decoded here");
    write_text(root / "audio/sub/sfxCoin.wav", "x");
    write_text(root / "audio/readme.txt", "ignored");

    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    // ball, card, body_10 and the two sounds. A font's metrics and its atlas count as one, and
    // readme.txt is not counted.
    EXPECT_EQ(loader.total(), 5u);
    loader.load_all(nullptr);

    ASSERT_TRUE(store.get_texture("ball"));
    EXPECT_EQ(store.get_texture("ball")->width, 120);
    EXPECT_TRUE(store.has_texture("card"));
    EXPECT_FALSE(store.has_texture("body_10"));  // a font's atlas is the font's, not a texture
    ASSERT_TRUE(store.get_font("body_10"));
    EXPECT_EQ(store.get_font("body_10")->line_height(), 12);
    EXPECT_EQ(store.get_font("body_10")->atlas()->width, 64);
    ASSERT_TRUE(store.get_sound("sfxStar1 v2"));
    EXPECT_EQ(store.get_sound("sfxStar1 v2")->path, (root / "audio/sfxStar1 v2.ogg").string());
    EXPECT_TRUE(store.has_sound("sfxCoin"));
    EXPECT_FALSE(store.has_sound("readme"));
    // Names are looked up, never turned into paths.
    EXPECT_EQ(store.get_texture("../textures/1x/ball"), nullptr);
    EXPECT_EQ(store.get_texture("panels/card"), nullptr);
    EXPECT_EQ(store.get_sound("ball"), nullptr);  // one namespace per kind
}

TEST_F(folders, ProgressReachesOneExactlyOnceAlsoWhenFilesFailOrNoneExist) {
    write_png_head(root / "textures/1x/a.png", 4, 4);
    write_text(root / "textures/1x/broken.png", "no picture");
    write_text(root / "fonts/1x/bad.json", "{ not json");
    write_png_head(root / "fonts/1x/bad.png", 8, 8);
    write_text(root / "fonts/1x/lonely.json", tiny_font);  // no atlas beside it
    write_text(root / "audio/s.ogg", "x");

    std::vector<double> reports;
    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    // a, broken, bad, lonely and s. The files that will fail are counted too, so each failure must
    // still move the progress on or it would never reach 1.
    ASSERT_EQ(loader.total(), 5u);
    testing::internal::CaptureStderr();
    // Two of five files are handled here, which gives 0.2 and 0.4 and leaves three for load_all.
    loader.load_some(2, [&](double r) { reports.push_back(r); });
    EXPECT_FALSE(loader.finished());
    loader.load_all([&](double r) { reports.push_back(r); });
    loader.load_all([&](double r) { reports.push_back(r); });  // finished: reports nothing more
    std::string err = testing::internal::GetCapturedStderr();
    // Compared exactly, which holds when each value is a division such as 3/5. Adding 0.2 step by
    // step would give 0.6000000000000001 at the third file.
    EXPECT_EQ(reports, (std::vector<double>{0.2, 0.4, 0.6, 0.8, 1.0}));
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    EXPECT_TRUE(store.has_texture("a"));
    EXPECT_FALSE(store.has_texture("broken"));
    EXPECT_FALSE(store.has_font("bad"));
    EXPECT_FALSE(store.has_font("lonely"));
    EXPECT_NE(err.find("broken"), std::string::npos);
    EXPECT_NE(err.find("bad"), std::string::npos);

    asset_store empty_store;
    asset_loader none(empty_store, textures);
    testing::internal::CaptureStderr();
    none.enqueue_app_folders(root / "nowhere");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no asset folder"), std::string::npos);
    std::vector<double> r2;
    // With nothing queued the first call still reports 1.0, so a caller that waits for the end
    // gets it, and the second call stays silent.
    none.load_all([&](double r) { r2.push_back(r); });
    none.load_all([&](double r) { r2.push_back(r); });
    EXPECT_EQ(r2, (std::vector<double>{1.0}));
}

TEST_F(folders, ASecondFileOfTheSameNameAndKindIsCountedAndIgnored) {
    write_png_head(root / "textures/1x/a/same.png", 10, 10);
    write_png_head(root / "textures/1x/b/same.png", 20, 20);
    write_text(root / "audio/same.ogg", "x");
    asset_loader loader(store, textures);
    loader.enqueue_app_folders(root);
    testing::internal::CaptureStderr();
    loader.load_all(nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("second texture named 'same'"), std::string::npos);
    EXPECT_EQ(store.get_texture("same")->width, 10);  // the first in path order stays
    // The count includes the file that was ignored, so a count above 1 reveals a duplicate
    // although the store holds a single texture. Counts are kept per kind, so the sound of the
    // same name does not add to it.
    EXPECT_EQ(loader.name_counts(asset_kind::texture).at("same"), 2);
    EXPECT_EQ(loader.name_counts(asset_kind::sound).at("same"), 1);
}

TEST_F(folders, WorkersDecodeOnceAndTheCallerAloneMakesTextures) {
    for (int i = 0; i < 30; ++i) write_png_head(root / ("textures/1x/p" + std::to_string(i) + ".png"), 10 + i, 5);
    write_png_head(root / "textures/1x/zz/p3.png", 99, 99);  // same name: kept out, never decoded
    // Two faces baked alike: the second names the first one's atlas.
    std::string own = tiny_font;
    // Gives {"atlas_format":"alpha","size":10,...}, which makes the loader ask for the atlas as an
    // alpha mask.
    own.insert(1, R"("atlas_format":"alpha",)");
    write_text(root / "fonts/1x/body_10.json", own);
    write_png_head(root / "fonts/1x/body_10.png", 64, 32);
    std::string shared = tiny_font;
    shared.insert(1, R"("atlas":"body_10.png","atlas_format":"alpha",)");
    write_text(root / "fonts/1x/body_lead_10.json", shared);
    std::string outside = tiny_font;
    // p0.png does exist, so this font is refused for where its atlas lies and not because the file
    // is missing.
    outside.insert(1, R"("atlas":"../textures/1x/p0.png",)");
    write_text(root / "fonts/1x/sly.json", outside);

    recording_factory factory;
    asset_loader loader(store, factory, nullptr, 3);
    loader.enqueue_app_folders(root);
    testing::internal::CaptureStderr();
    std::vector<double> reports;
    loader.load_all([&](double r) { reports.push_back(r); });
    // load_all can return while workers are still decoding. Waiting here completes the error text
    // and lets the logs below be read without the lock.
    loader.wait_for_decoding();
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    EXPECT_EQ(reports.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    // Because the logs go by file name, a decode of zz/p3.png would show up here as a second
    // p3.png, not as a further entry in the size check below.
    for (const auto& [file, n] : factory.decodes) EXPECT_EQ(n, 1) << file;
    EXPECT_EQ(factory.decodes.size(), 31u);  // 30 pictures and one atlas
    EXPECT_FALSE(factory.decode_threads.count(std::this_thread::get_id()));
    // The set must hold the calling thread and no other, so a single texture made by a worker
    // fails the test.
    EXPECT_EQ(factory.make_threads, std::set<std::thread::id>{std::this_thread::get_id()});
    // 10 + 3: the picture directly in 1x comes before zz/p3.png in path order and is the one kept.
    EXPECT_EQ(store.get_texture("p3")->width, 13);

    auto a = store.get_font("body_10"), b = store.get_font("body_lead_10");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->atlas(), b->atlas());  // one texture for both
    EXPECT_EQ(factory.uses["body_10.png"], picture_use::alpha_mask);
    EXPECT_EQ(factory.uses["p0.png"], picture_use::color);
    EXPECT_TRUE(a->alpha_atlas() && b->alpha_atlas());
    // An atlas must stand beside its metrics.
    EXPECT_FALSE(store.has_font("sly"));
    EXPECT_NE(err.find("sly"), std::string::npos);
}

// Keeps the pixels of each lazily made texture, so that a test can draw it (take them) when
// it likes; notes the order of the decodings.
struct lazy_factory : recording_factory {
    // Has no lock of its own: it is filled in make_lazy_texture, which the loader calls on the
    // thread that loads, and the tests read it from that same thread.
    std::map<std::string, std::shared_ptr<pending_picture>> pending;
    std::vector<std::string> order;
    std::optional<decoded_picture> decode_picture(const std::string& path, picture_use use) override {
        auto p = recording_factory::decode_picture(path, use);
        // Taken only after the base call has returned. That call locks the same mutex, which is
        // not recursive, so holding it across the call would deadlock.
        std::lock_guard lock(m);
        order.push_back(fs::path(path).stem().string());
        return p;
    }
    std::shared_ptr<texture> make_lazy_texture(const std::string& name,
                                               const std::shared_ptr<pending_picture>& pixels) override {
        pending[name] = pixels;
        return recording_factory::make_lazy_texture(name, pixels);
    }
    // Takes the lock, so it can be asked while workers run. A file that was never decoded gives 0,
    // and the lookup adds an entry for it.
    int decoded(const std::string& file) {
        std::lock_guard lock(m);
        return decodes[file];
    }
};

TEST_F(folders, ALoadWithATimeBudgetMakesEveryTextureWithoutWaitingForItsPixels) {
    for (int i = 0; i < 6; ++i) write_png_head(root / ("textures/1x/p" + std::to_string(i) + ".png"), 4 + i, 4);
    lazy_factory factory;
    // Set before the loader exists, so no worker can be reading the flag yet and no lock is
    // needed.
    factory.gate_open = false;  // no picture can be decoded
    asset_loader loader(store, factory, nullptr, 2);
    loader.enqueue_app_folders(root);
    std::vector<double> reports;
    auto report = [&](double r) { reports.push_back(r); };

    const auto t0 = std::chrono::steady_clock::now();
    // At most 50 rounds of 20 ms, about one second. If the loader did wait for pixels, the loop
    // would still end and the checks below would fail instead of the test hanging.
    for (int i = 0; i < 50 && !loader.finished(); ++i) loader.load_for(std::chrono::milliseconds(20), report);
    const auto took = std::chrono::steady_clock::now() - t0;
    const auto made_while_closed = reports;
    // Falls back to 0 for a missing texture: a crash or an early return at this point would leave
    // the gate shut with workers waiting behind it.
    const int width = store.has_texture("p5") ? store.get_texture("p5")->width : 0;
    factory.open_gate();  // before any check, so that the workers can end

    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(made_while_closed, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
    EXPECT_EQ(width, 9);                                    // the header's size, before a pixel is decoded
    loader.load_for(std::chrono::milliseconds(5), report);  // finished: reports nothing more
    EXPECT_EQ(reports.size(), 6u);
    loader.wait_for_decoding();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(factory.decoded("p" + std::to_string(i) + ".png"), 1) << i;
}

TEST_F(folders, PicturesAskedForFirstAreDecodedFirstAndTheRestWaitOrAreDecodedWhenFirstDrawn) {
    for (int i = 0; i < 8; ++i) write_png_head(root / ("textures/1x/p" + std::to_string(i) + ".png"), 4, 4);
    write_text(root / "fonts/1x/body_10.json", tiny_font);
    write_png_head(root / "fonts/1x/body_10.png", 64, 32);
    lazy_factory factory;
    asset_loader loader(store, factory, nullptr, 1);
    loader.enqueue_app_folders(root);
    // Named in the order p6, p2 on purpose: the names choose which pictures go first but do not
    // set the order among them, as the check on the log shows.
    loader.decode_first({"p6", "p2"});
    std::vector<double> reports;
    // Progress counts assets made, not pictures decoded, so it reaches 1.0 while most pixels are
    // still undecoded.
    loader.load_all([&](double r) { reports.push_back(r); });
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 1.0), 1);
    loader.wait_for_decoding();
    EXPECT_EQ(factory.order, (std::vector<std::string>{"p2", "p6"}));  // in queue order; no other yet

    // Drawn before any worker got to it: decoded by the frame that draws it, once.
    ASSERT_TRUE(factory.pending["p4"]);
    // Nobody has decoded p4, so take() calls decode_picture on this thread. That is why this
    // thread's id turns up in decode_threads, unlike in the worker test above.
    auto pixels = factory.pending["p4"]->take();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 4);
    EXPECT_TRUE(factory.decode_threads.count(std::this_thread::get_id()));
    // Drawn after a worker decoded it: the pixels are there, nothing is decoded again.
    EXPECT_TRUE(factory.pending["p2"]->decoded());
    EXPECT_TRUE(factory.pending["p2"]->take());

    // Queues what is left. p2, p6 and p4 are done, so six decodes follow and the log grows from
    // three entries to nine, with p4 not repeated.
    loader.decode_rest();
    loader.wait_for_decoding();
    EXPECT_EQ(factory.order.size(), 9u);  // 8 pictures and the atlas
    for (const auto& [file, n] : factory.decodes) EXPECT_EQ(n, 1) << file;
    // These metrics name no atlas_format, so the atlas is decoded as a color picture, where the
    // alpha fonts above ask for a mask.
    EXPECT_EQ(factory.uses["body_10.png"], picture_use::color);
    EXPECT_TRUE(factory.pending["p7"]->decoded());
}

TEST_F(folders, APictureThatCannotBeDecodedGivesNoPixelsAndIsTriedOnce) {
    // A PNG header in front of no picture data: sized at once, unreadable when drawn.
    write_png_head(root / "textures/1x/cut.png", 30, 20);
    struct failing : lazy_factory {
        std::optional<decoded_picture> decode_picture(const std::string& path, picture_use use) override {
            // Called for its logging alone; the result is dropped and the loader sees a failed
            // decode.
            lazy_factory::decode_picture(path, use);
            return std::nullopt;
        }
    } factory;
    asset_loader loader(store, factory, nullptr, 1);
    loader.enqueue_app_folders(root);
    loader.load_all(nullptr);
    loader.wait_for_decoding();
    ASSERT_TRUE(store.has_texture("cut"));
    EXPECT_EQ(store.get_texture("cut")->width, 30);
    EXPECT_FALSE(factory.pending["cut"]->take());
    // The second take must find the failure remembered: the count below stays at 1, so a picture
    // drawn in every frame is not read from disk again each time.
    EXPECT_FALSE(factory.pending["cut"]->take());
    EXPECT_EQ(factory.decoded("cut.png"), 1);
}

TEST(asset_store, AMissingNameGivesNothingAndALine) {
    asset_store s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.get_texture("nothing"), nullptr);
    EXPECT_EQ(s.get_font("nothing"), nullptr);
    EXPECT_EQ(s.get_sound("nothing"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no texture named 'nothing'"), std::string::npos);
    EXPECT_NE(err.find("no font named 'nothing'"), std::string::npos);
    EXPECT_NE(err.find("no sound named 'nothing'"), std::string::npos);
}

TEST(font_metrics, DamagedMetricsAreRefusedWithAReason) {
    auto atlas = std::make_shared<texture>();
    atlas->width = atlas->height = 16;
    std::string err;
    for (const char* bad : {"", "[]", "{}", R"({"size":0,"ascent":1,"descent":0,"line_height":1,"glyphs":[]})",
                            R"({"size":10,"ascent":8,"descent":-2,"line_height":12,"glyphs":[{"c":"A"}]})"}) {
        // The rows share one string, so a reason left from the previous row would otherwise hide a
        // row that fails without giving any.
        err.clear();
        EXPECT_EQ(font::parse("f", bad, atlas, err), nullptr) << bad;
        EXPECT_FALSE(err.empty()) << bad;
    }
    // A glyph that points outside its atlas keeps its advance and loses its bitmap.
    auto f = font::parse("f", R"({"size":10,"ascent":8,"descent":-2,"line_height":12,
        "glyphs":[{"c":65,"x":10,"y":0,"w":20,"h":8,"xo":0,"yo":0,"adv":7}]})",
                         atlas, err);
    ASSERT_TRUE(f);
    // The glyph starts at x 10 and is 20 wide, so it would end at 30 in an atlas 16 wide. Its
    // width becomes 0 while the advance of 7 stays, so text keeps its spacing.
    EXPECT_EQ(f->find(U'A')->w, 0);
    EXPECT_EQ(f->find(U'A')->advance, 7);
}

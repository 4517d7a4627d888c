/*
 * Deals and runs a grid of scratch cells and lends them what they share: the cover and brush
 * pixels, the finger lock and the running flag. Joining the stage loads the pictures, builds the
 * cells and registers a frame listener that forwards each frame to them. After that, init resets
 * the prize counters in the data bag, shuffles the day's table and hands one entry to each cell.
 */
#include "display/elements/mc_board_scratch.hpp"

#include <algorithm>
#include <cmath>

#include "display/huds/hud_prize_ids.hpp"
#include "display/mc_image.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_vars_ids.hpp"

namespace {

// Null when no runtime exists, which sends load_pictures to the drawn substitutes instead of
// failing.
engine::texture_factory* run_textures() {
    return engine::runtime::exists() ? engine::runtime::current().services().textures : nullptr;
}

// The pixels of a packaged picture, when the backend can decode its file.
std::optional<engine::pixmap> picture_pixels(const std::string& name) {
    auto tex = mc_image_texture(name);
    auto* f = run_textures();
    if (!tex || !f || tex->source.empty()) return std::nullopt;
    auto p = f->decode_file(tex->source);
    if (p && p->empty()) return std::nullopt;
    return p;
}

// Where the pictures cannot be decoded (no renderer): a plain silver cover, and a round brush of
// the brush picture's size, soft at its rim.
engine::pixmap drawn_cover(int size) {
    return engine::pixmap(size, size, 0xFFC9D3D8);
}

engine::pixmap drawn_brush(int w, int h) {
    engine::pixmap b(w, h);
    const float cx = static_cast<float>(w) / 2, cy = static_cast<float>(h) / 2, r = std::min(cx, cy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Alpha falls from 1 to 0 over the outer 3 pixels. For a 48 x 48 brush r is 24: pixel
            // (0, 24) lies 23.51 from the centre, giving 0.49 / 3 = 0.165 and an alpha byte of 42.
            const float a = std::clamp((r - std::sqrt(dx * dx + dy * dy)) / 3.0f, 0.0f, 1.0f);
            b.at(x, y) = static_cast<std::uint32_t>(std::lround(a * 255)) << 24 | 0xFFFFFF;
        }
    return b;
}

}  // namespace

mc_board_scratch::mc_board_scratch(float x, float y) {
    set_position(x, y);
}

mc_board_scratch::~mc_board_scratch() {
    // The listener captures this, so it must go before the board does; an id of 0 means the board
    // never joined the stage.
    if (frame_ && engine::runtime::exists()) engine::runtime::current().remove_frame_listener(frame_);
}

void mc_board_scratch::on_added_to_stage() {
    load_pictures();
    constexpr float at[4] = {-225, -75, 75, 225};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells run row by row: i = 6 gives column 2 and row 1, so x = 75 and y = -75.
        cells[i] = engine::make<mc_scratch>(at[i % 4], at[i / 4], *this);
        add_child(cells[i]);
    }
    frame_ = engine::runtime::current().add_frame_listener([this](float) { on_frame(); });
}

void mc_board_scratch::load_pictures() {
    auto cover = picture_pixels("mask_bg");
    cover_picture_ = cover ? std::move(*cover) : drawn_cover(mc_scratch::cover_size);
    auto brush = picture_pixels("bonus_star_2");
    if (brush) {
        brush_ = std::move(*brush);
    } else {
        auto tex = mc_image_texture("bonus_star_2");
        brush_ = drawn_brush(tex && tex->width > 0 ? tex->width : 48, tex && tex->height > 0 ? tex->height : 48);
    }
}

std::vector<std::string> mc_board_scratch::shuffled(std::vector<std::string> table, engine::random_source& r) {
    std::vector<std::string> out;
    out.reserve(table.size());
    while (!table.empty()) {
        // Relies on next_double staying below 1, so the index is always inside what is left: 0.5
        // with 16 entries takes index 8.
        const auto i = static_cast<std::size_t>(r.next_double() * static_cast<double>(table.size()));
        out.push_back(std::move(table[i]));
        table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

void mc_board_scratch::init() {
    auto& d = GlobalObjects::datos;
    d.set(hud_prize_keys::items_scratchs, 0);
    d.set(hud_prize_keys::prize_coins_get, 0);
    // A deal starts with no win: a closed gate must not congratulate on an earlier game.
    d.set(hud_prize_keys::winner_of_bonus, false);
    running_ = false;
    finger_ = -1;

    std::vector<std::string> table;
    if (auto l = d.get_list(engine::key(manager_vars_keys::bonus_prizes_day_, d.get_int(hud_prize_keys::bonus_day, 1))))
        for (const auto& v : *l) table.push_back(v.as_text());
    table.resize(cells.size());  // a short table deals empty cells rather than none
    // Shuffled after the resize, so the empty entries of a short table spread over the card;
    // entries past the sixteenth of a long one are never dealt.
    const auto deal = shuffled(std::move(table), engine::runtime::current().random());

    auto& tw = engine::runtime::current().tweens();
    set_scale(0);
    tw.to(shared_from_this(), 0.3f, {{"scale", 1.0f}}, {.delay = 0.5f, .easing = engine::ease::expo_out});
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i]) cells[i]->init(deal[i]);
}

bool mc_board_scratch::take_finger(int id) {
    // -1 means no finger holds the card. The holder may ask again and still gets true.
    if (finger_ >= 0 && finger_ != id) return false;
    finger_ = id;
    return true;
}

void mc_board_scratch::release_finger(int id) {
    if (finger_ == id) finger_ = -1;
}

void mc_board_scratch::on_frame() {
    for (auto& c : cells)
        if (c) c->frame();
}

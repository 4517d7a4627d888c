/*
 * Hides a prize under a pixel canvas that finger strokes erase. on_touch sorts touches into down,
 * move and lift; move erases at the finger and queues the gap behind it, and frame draws the queue
 * and refreshes the texture. The cells share the board, which lends the card to one finger at a
 * time, and the items_scratchs count in the data bag. The node must be on the stage before init
 * deals it a prize, and frame has to be called regularly for erased pixels to show.
 */
#include "display/elements/mc_scratch.hpp"

#include <cmath>

#include "display/elements/mc_board_scratch.hpp"
#include "display/huds/hud_prize_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

namespace {

// Null when there is no runtime, which is why the canvas's texture is checked before use.
engine::texture_factory* run_textures() {
    return engine::runtime::exists() ? engine::runtime::current().services().textures : nullptr;
}

// An exact match: any other text, even "$10", is laid out as a letter.
bool is_coin(const std::string& prize) {
    return prize == "$25" || prize == "$50" || prize == "$100";
}

}  // namespace

mc_scratch::mc_scratch(float x, float y, mc_board_scratch& board)
    : board_(board), cover_("scratch_cover", cover_size, cover_size, run_textures()) {
    set_position(x, y);
}

void mc_scratch::on_added_to_stage() {
    letter_bg = engine::make<mc_rectangle>(-75.0f, -75.0f, 150.0f, 150.0f, 0x6BE0F4);
    coin_bg = engine::make<mc_image>(0.0f, 0.0f, "mask_coin_bg", true);
    txt_prize = engine::make<mc_texto_myriad_90>(0.0f, 0.0f);
    txt_prize->set_txt_ficha_prize();
    cover_.commit();
    cover = engine::make<engine::image>(cover_.get_texture());
    if (!cover_.get_texture()) cover->set_texture(nullptr);
    // Shifts the 140 px cover by -70 on both axes, so that it is centred on the cell.
    cover->set_position(-cover_size / 2.0f, -cover_size / 2.0f);
    marc = engine::make<mc_image>(0.0f, 0.0f, "scratch_marc", true);
    // The order sets the layers: the prize has to come before the cover to lie beneath it.
    for (const engine::node_ptr& c : {engine::node_ptr(letter_bg), engine::node_ptr(coin_bg),
                                      engine::node_ptr(txt_prize), engine::node_ptr(cover), engine::node_ptr(marc)})
        add_child(c);
    add_touch_listener([this](engine::touch_event& e) { on_touch(e); });
}

void mc_scratch::init(const std::string& prize) {
    set_visible(true);
    letter_bg->set_visible(false);
    coin_bg->set_visible(false);
    // Lets the cell count and credit once more in the new deal.
    counted_ = credited_ = false;
    prize_ = prize;
    // Points still queued from the last game would scratch the new cover.
    queue_.clear();
    stamps_drawn_ = 0;
    txt_prize->set_texto(prize);
    // A whole cover again, whatever the last game erased.
    cover_.clear();
    cover_.draw(board_.cover_picture(), 0, 0);
    cover_.commit();
    if (cover_.get_texture()) cover->set_texture(cover_.get_texture());
    const bool coin = is_coin(prize);
    txt_prize->set_scale(coin ? 0.7f : 1.0f);
    (coin ? static_cast<engine::node&>(*coin_bg) : *letter_bg).set_visible(true);
}

void mc_scratch::on_touch(engine::touch_event& e) {
    if (e.t.phase == engine::touch_phase::stationary) return;
    if (e.t.phase == engine::touch_phase::began) {
        if (!board_.take_finger(e.t.id)) return;  // another finger holds the card
        finger_ = e.t.id;
        down();
        return;
    }
    // Drops touches from any finger other than the one this cell took at its start.
    if (e.t.id != finger_) return;
    if (e.t.phase == engine::touch_phase::moved) {
        move(cover->global_to_local(e.t.global_x, e.t.global_y),
             cover->global_to_local(e.t.previous_x, e.t.previous_y));
    } else if (e.t.phase == engine::touch_phase::cancelled) {
        // The loop stopped under the finger: it lets go of the card, and the cell, counted
        // already, credits its prize at the lift of a later touch.
        board_.release_finger(finger_);
        finger_ = -1;
    } else {
        lift();
    }
}

void mc_scratch::down() {
    auto& d = GlobalObjects::datos;
    // Counts once per deal, however often the cell is touched. A touch while the board is not
    // running leaves counted_ false, so a later one can still count.
    if (!counted_ && board_.running()) {
        counted_ = true;
        d.set(hud_prize_keys::items_scratchs, d.get_int(hud_prize_keys::items_scratchs) + 1);
    }
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::set_sound,
                                     {{manager_sound_fields::sound, "sfxLetterTap1"}});
}

void mc_scratch::move(engine::point p, engine::point q) {
    // down has already counted this cell, so the touch that brings the count to 9 erases nothing,
    // and the cells begun earlier stop erasing too.
    if (!board_.running() || GlobalObjects::datos.get_int(hud_prize_keys::items_scratchs) >= touch_limit) return;
    const float dx = p.x - q.x, dy = p.y - q.y;
    const float d = std::round(std::sqrt(dx * dx + dy * dy));
    const float step = board_.brush_step();
    // A move of 20 px with a step of 6 gives n = 4: points at 5, 10 and 15 px are queued, and the
    // head is stamped at once below. A step of 0 queues nothing and avoids the division.
    const int n = step > 0 ? static_cast<int>(std::ceil(d / step)) : 0;
    for (int k = 1; k < n; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(n);
        queue_.push_back({q.x + dx * f, q.y + dy * f});
    }
    brush_at({p});
}

void mc_scratch::lift() {
    // Comes before the checks, so the card is free for the next finger even when no prize is
    // credited.
    board_.release_finger(finger_);
    finger_ = -1;
    if (!board_.running() || credited_ || GlobalObjects::datos.get_int(hud_prize_keys::items_scratchs) >= touch_limit)
        return;
    // Set for the rest of the deal, so later lifts send no second prize.
    credited_ = true;
    EventCentral::getInstance().send(ProjectEvent::CHANGE_SCREEN, hud_prize_ids::set_letter_prize_bonus,
                                     {{hud_prize_fields::letter, prize_}});
}

void mc_scratch::brush_at(const std::vector<engine::point>& centres) {
    const auto& brush = board_.brush();
    const float hw = static_cast<float>(brush.width) / 2, hh = static_cast<float>(brush.height) / 2;
    std::vector<engine::point> corners;
    corners.reserve(centres.size());
    // A stamp is placed by its top left corner: a brush 40 px square centred on (70, 70) goes to
    // (50, 50).
    for (const auto& c : centres) corners.push_back({c.x - hw, c.y - hh});
    cover_.stamp(brush, corners, engine::blend_mode::erase);
    stamps_drawn_ += centres.size();
}

// A queue of 25 points drains as 10, 10 and 5 over three calls, oldest first. It does not ask
// whether the board is running, so a stroke already queued is finished.
void mc_scratch::frame() {
    if (!queue_.empty()) {
        std::vector<engine::point> batch;
        while (!queue_.empty() && batch.size() < stamps_per_frame) {
            batch.push_back(queue_.front());
            queue_.pop_front();
        }
        brush_at(batch);
    }
    // One commit covers all stamps since the last frame, those made directly by move included.
    if (cover_.dirty()) {
        cover_.commit();
        // The image is pointed at the canvas's texture again only if commit left a different one.
        if (cover_.get_texture() && cover->get_texture() != cover_.get_texture())
            cover->set_texture(cover_.get_texture());
    }
}

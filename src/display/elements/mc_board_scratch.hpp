#pragma once
// The scratch card of the daily prize: 16 cells in a 4 x 4 grid, 150 apart around the card's
// centre, dealt from the day's table in a fresh random order at every `init`.
//
// A game runs from `start_game` (the Play button) to `end_game` (the tally's end); cells count,
// erase and credit only meanwhile, so a card dealt behind a closed gate stays covered. The card
// follows one finger at a time: a second finger is ignored until the first lifts, so the count
// can never pass the eighth credit and a game ends exactly once.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "display/elements/mc_scratch.hpp"
#include "engine/display/pixmap.hpp"
#include "engine/runtime.hpp"

class mc_board_scratch : public engine::node {
public:
    mc_board_scratch(float x, float y);
    ~mc_board_scratch() override;

    void init();
    void start_game() { running_ = true; }
    void end_game() { running_ = false; }
    bool running() const { return running_; }

    // One finger at a time: true when `id` may play (no other finger holds the card).
    bool take_finger(int id);
    void release_finger(int id);
    int finger() const { return finger_; }

    // The pictures drawn into every cover: the cover itself and the erasing brush.
    const engine::pixmap& cover_picture() const { return cover_picture_; }
    const engine::pixmap& brush() const { return brush_; }
    // The stamp spacing: 5 % of the brush's width.
    float brush_step() const { return 0.05f * static_cast<float>(brush_.width); }

    // The deal's order, shuffled: until the copy is empty, take the element at a uniform index.
    static std::vector<std::string> shuffled(std::vector<std::string> table, engine::random_source& r);

    std::array<std::shared_ptr<mc_scratch>, 16> cells{};

protected:
    void on_added_to_stage() override;

private:
    void load_pictures();
    void on_frame();

    engine::pixmap cover_picture_, brush_;
    bool running_ = false;
    int finger_ = -1;
    engine::runtime::frame_listener_id frame_ = 0;
};

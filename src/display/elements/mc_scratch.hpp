#pragma once
// One cell of the scratch card: a prize (a BONUS letter or a coin value) under a cover that the
// finger erases. The cell counts when a finger first goes down on it and hands its prize to the
// tally when that finger first lifts; erasing only shows the prize. A touch cancelled under the
// finger (the loop stopped) is no lift.
//
// A stroke's head is erased at once; the gap behind it is queued as brush points 5 % of the
// brush width apart and drawn over the next frames, at most `stamps_per_frame` a frame in one
// batch. Positions are in the cover's own space, so a stroke never erases another cell.
#include <deque>
#include <memory>
#include <string>

#include "display/mc_image.hpp"
#include "display/mc_rectangle.hpp"
#include "display/textos/mc_texto_myriad_90.hpp"
#include "engine/display/pixmap.hpp"
#include "engine/display/render_texture.hpp"

class mc_board_scratch;

class mc_scratch : public engine::node {
public:
    static constexpr int cover_size = 140;
    static constexpr std::size_t stamps_per_frame = 10;
    // Cells touched from which no cell erases or credits any more.
    static constexpr int touch_limit = 9;

    mc_scratch(float x, float y, mc_board_scratch& board);

    void init(const std::string& prize);
    // Draws the next queued brush points into the cover and uploads it when it changed.
    void frame();

    const std::string& prize() const { return prize_; }
    bool counted() const { return counted_; }
    bool credited() const { return credited_; }
    std::size_t queued() const { return queue_.size(); }
    const engine::render_texture& cover_pixels() const { return cover_; }
    // Brush stamps drawn so far in this deal (the one at the finger and the queued ones).
    std::size_t stamps_drawn() const { return stamps_drawn_; }

    std::shared_ptr<mc_rectangle> letter_bg;
    std::shared_ptr<mc_image> coin_bg;
    std::shared_ptr<mc_texto_myriad_90> txt_prize;
    std::shared_ptr<engine::image> cover;
    std::shared_ptr<mc_image> marc;

protected:
    void on_added_to_stage() override;

private:
    void on_touch(engine::touch_event& e);
    void down();
    void move(engine::point p, engine::point q);
    void lift();
    void brush_at(const std::vector<engine::point>& centres);

    mc_board_scratch& board_;
    engine::render_texture cover_;
    std::string prize_;
    bool counted_ = false, credited_ = false;
    int finger_ = -1;  // the touch this cell follows, -1 for none
    std::deque<engine::point> queue_;
    std::size_t stamps_drawn_ = 0;
};

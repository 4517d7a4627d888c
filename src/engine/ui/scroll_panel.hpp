#pragma once
// A scrolling container: a viewport of a given size over a content node that the user drags and
// throws, with elastic edges, optional paging, and its content clipped to the viewport.
//
// Items go into content() (not into the panel itself, whose last child ends the clip), placed by their own coordinates;
// the scroll range follows the content's bounds (or a size set with set_content_size). Scroll positions are what the
// viewport's top-left corner shows of the content, and they are tweenable as "horizontalScrollPosition" and
// "verticalScrollPosition" ("topInset" too).
//
// Touches bubble up from the item on which they began, so an item keeps seeing its own phases;
// is_scrolling() tells an item's listener whether the finger is dragging the list.
// Stepping: on the runtime's frames once on the stage, or by advance(dt) after
// set_frame_driven(false).
#include <functional>
#include <memory>
#include <vector>

#include "engine/display/node.hpp"

namespace engine {

class scroll_panel : public node {
public:
    scroll_panel(float viewport_width, float viewport_height);
    ~scroll_panel() override;

    const node_ptr& content() const { return content_; }

    float viewport_width() const { return viewport_w_; }
    float viewport_height() const { return viewport_h_; }
    void set_viewport_size(float w, float h);
    // Negative sizes (the default) measure the content's bounds whenever the range is needed.
    void set_content_size(float w, float h) { content_w_ = w, content_h_ = h; }

    // --- behaviour
    void set_horizontal_scrolling(bool on) { horizontal_ = on; }
    void set_vertical_scrolling(bool on) { vertical_ = on; }
    bool horizontal_scrolling() const { return horizontal_; }
    bool vertical_scrolling() const { return vertical_; }
    // Past an edge the content follows the finger by `elasticity` and springs back on release.
    void set_elastic(bool on) { elastic_ = on; }
    void set_elasticity(float k) { elasticity_ = k; }
    // Snaps to multiples of the page size on an axis after a drag or throw; 0 turns it off.
    void set_page_size(float w, float h) { page_w_ = w, page_h_ = h; }
    void set_pixel_snapping(bool on) { snap_pixels_ = on; }
    void set_clipping(bool on) { clip_ = on; }
    // The fraction of a throw's speed kept after each millisecond.
    void set_deceleration_rate(float r) { deceleration_ = r; }
    // How far a finger moves before it drags the panel rather than taps an item.
    void set_minimum_drag_distance(float px) { min_drag_ = px; }
    // Room above the content: it is drawn that much lower, and the range grows by as much.
    float top_inset() const { return top_inset_; }
    void set_top_inset(float v);

    // --- positions
    float horizontal_scroll_position() const { return h_; }
    float vertical_scroll_position() const { return v_; }
    // Set directly, without clamping and without touching a throw in progress.
    void set_horizontal_scroll_position(float h) { place(h, v_); }
    void set_vertical_scroll_position(float v) { place(h_, v); }
    float min_horizontal_scroll_position() const { return 0; }
    float min_vertical_scroll_position() const { return 0; }
    float max_horizontal_scroll_position() const;
    float max_vertical_scroll_position() const;
    // Page index of the horizontal or vertical position, truncated toward zero (0 without paging).
    int horizontal_page_index() const;
    int vertical_page_index() const;
    // Moves to the positions over `seconds` with an ease-out (at once for 0).
    void scroll_to(float h, float v, float seconds);
    void scroll_to_page(int h_page, int v_page, float seconds);
    // Ends a throw, a spring-back or a scroll_to where the content stands.
    void stop_scrolling();

    // The user drags the panel, or it still moves from the user's throw or from a scroll_to.
    bool is_scrolling() const { return dragging_ || moving(); }
    bool is_dragging() const { return dragging_; }

    // --- notifications
    using listener = std::function<void()>;
    // The finger starts dragging (past the minimum distance) and is lifted after a drag.
    void add_begin_interaction_listener(listener l) { begin_listeners_.push_back(std::move(l)); }
    void add_end_interaction_listener(listener l) { end_listeners_.push_back(std::move(l)); }
    // Every change of a scroll position, whatever moved it.
    void add_scroll_listener(listener l) { scroll_listeners_.push_back(std::move(l)); }
    // A throw, spring-back or scroll_to has come to rest.
    void add_scroll_complete_listener(listener l) { complete_listeners_.push_back(std::move(l)); }

    void set_frame_driven(bool on) { frame_driven_ = on; }
    void advance(float dt);

    // Whether a panel that holds `n` is scrolling: a touch on an item of a dragged list is no tap.
    static bool scrolls_under(const node& n);

    rect own_bounds() const override { return {0, 0, viewport_w_, viewport_h_}; }
    node* hit_test(float lx, float ly) override;
    bool get_property(std::string_view name, float& out) const override;
    bool set_property(std::string_view name, float v) override;

protected:
    void on_added_to_stage() override;
    void draw_self(render_target& target, const matrix& m, float alpha) const override;

private:
    struct axis_motion {
        bool active = false;
        float velocity = 0;  // px/s along the scroll position
    };
    struct animation {
        bool active = false;
        float from_h = 0, from_v = 0, to_h = 0, to_v = 0, duration = 0, elapsed = 0;
    };
    struct sample {
        double t;
        float h, v;
    };

    void on_touch(touch_event& e);
    void drag_to(const touch& t);
    void release();
    void place(float h, float v);
    bool moving() const { return throw_h_.active || throw_v_.active || anim_.active; }
    float measured_width() const;
    float measured_height() const;
    float clamp_h(float h) const;
    float clamp_v(float v) const;
    float rubber(float pos, float lo, float hi) const;
    void settle_axes();
    void animate_to(float h, float v, float seconds);
    void notify(std::vector<listener>& list);

    node_ptr content_;
    node_ptr clip_end_;
    float viewport_w_, viewport_h_;
    float content_w_ = -1, content_h_ = -1;
    bool horizontal_ = false, vertical_ = true, elastic_ = true, snap_pixels_ = false, clip_ = true;
    float elasticity_ = 0.33f, deceleration_ = 0.998f, min_drag_ = tap_slop, page_w_ = 0, page_h_ = 0, top_inset_ = 0;
    float h_ = 0, v_ = 0;

    // the touch that may drag the panel
    int touch_id_ = -1;
    bool dragging_ = false;
    point touch_start_{};
    float start_h_ = 0, start_v_ = 0;
    std::vector<sample> samples_;

    axis_motion throw_h_, throw_v_;
    animation anim_;
    double time_ = 0;

    std::vector<listener> begin_listeners_, end_listeners_, scroll_listeners_, complete_listeners_;
    bool frame_driven_ = true;
    std::uint64_t frame_listener_ = 0;
    // The clip is pushed by draw_self and lifted by the last child within the same render.
    mutable bool clip_pushed_ = false;
};

}  // namespace engine

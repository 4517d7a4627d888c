#pragma once
// The scene graph: reference-counted nodes with affine transforms, touch listeners and a
// one-time added-to-stage notification.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/geometry.hpp"
#include "engine/display/render.hpp"
#include "engine/tween/tweenable.hpp"

namespace engine {

class node;
class stage;
class display_cache;
using node_ptr = std::shared_ptr<node>;

// A touch ends either ended (the finger lifted) or cancelled (the loop stopped under it): a
// cancelled touch is no tap, and its owner only lets go of what it held.
enum class touch_phase { began, moved, stationary, ended, cancelled };

// How far a finger may stray before it is a drag rather than a tap, in stage units.
inline constexpr float tap_slop = 10;

struct touch {
    int id = 0;
    touch_phase phase = touch_phase::began;
    float global_x = 0, global_y = 0;
    float previous_x = 0, previous_y = 0;
};

struct touch_event {
    touch t;
    node* target = nullptr;          // where the touch began
    node* current_target = nullptr;  // the node whose listener runs now
    bool stopped = false;
    void stop_propagation() { stopped = true; }
    // The touch position in the space of `space`.
    point location_in(const node& space) const;
    // Whether the touch stands on what `n` draws, or within `slop` of it, measured on the stage.
    bool over(const node& n, float slop = tap_slop) const;
};

class node : public tweenable, public std::enable_shared_from_this<node> {
public:
    node();
    ~node() override;
    node(const node&) = delete;
    node& operator=(const node&) = delete;

    // --- transform and look
    float x() const { return x_; }
    float y() const { return y_; }
    void set_x(float v) { x_ = v; }
    void set_y(float v) { y_ = v; }
    void set_position(float px, float py) { x_ = px, y_ = py; }
    float pivot_x() const { return pivot_x_; }
    float pivot_y() const { return pivot_y_; }
    void set_pivot(float px, float py) { pivot_x_ = px, pivot_y_ = py; }
    void set_pivot_x(float v) { pivot_x_ = v; }
    void set_pivot_y(float v) { pivot_y_ = v; }
    float scale_x() const { return scale_x_; }
    float scale_y() const { return scale_y_; }
    void set_scale_x(float v) { scale_x_ = v; }
    void set_scale_y(float v) { scale_y_ = v; }
    void set_scale(float v) { scale_x_ = scale_y_ = v; }
    float rotation() const { return rotation_; }
    // Held within one turn: 10 reads back as 10 - 4 pi.
    void set_rotation(double r) { rotation_ = normalize_angle(r); }
    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool visible() const { return visible_; }
    void set_visible(bool v) { visible_ = v; }
    bool touchable() const { return touchable_; }
    void set_touchable(bool t) { touchable_ = t; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // Size of the bounds in the parent's space; setting it scales the node.
    float width() const;
    float height() const;
    void set_width(float w);
    void set_height(float h);

    // --- tree
    node* parent() const { return parent_; }
    const std::vector<node_ptr>& children() const { return children_; }
    std::size_t num_children() const { return children_.size(); }
    node_ptr add_child(node_ptr child);
    node_ptr add_child_at(node_ptr child, std::size_t index);
    void remove_child(const node_ptr& child);
    void remove_from_parent();
    void remove_children();
    node_ptr child_by_name(std::string_view n) const;
    void set_child_index(const node_ptr& child, std::size_t index);
    // The stage this node stands on, or null.
    stage* get_stage() const;
    bool on_stage() const { return get_stage() != nullptr; }
    // Whether the added-to-stage notification has fired.
    bool was_added_to_stage() const { return added_to_stage_; }

    // --- geometry
    matrix local_matrix() const;
    matrix global_matrix() const;
    point local_to_global(float lx, float ly) const;
    point global_to_local(float gx, float gy) const;
    // Bounds in the space of `space` (null: the parent's space).
    rect bounds_in(const node* space = nullptr) const;
    // The node's own drawn area in its local space (children excluded); empty for containers.
    virtual rect own_bounds() const { return {}; }
    // The topmost visible, touchable node under the point given in this node's local space.
    virtual node* hit_test(float lx, float ly);

    // --- touch
    using touch_listener = std::function<void(touch_event&)>;
    void add_touch_listener(touch_listener l) { touch_listeners_.push_back(std::move(l)); }
    bool has_touch_listeners() const { return !touch_listeners_.empty(); }
    // Runs this node's listeners, then its ancestors', until one stops the event. As on the bus,
    // a listener added meanwhile first hears the next event.
    void dispatch_touch(touch_event& e);

    // --- added to stage
    using stage_listener = std::function<void()>;
    void add_added_to_stage_listener(stage_listener l) { stage_listeners_.push_back(std::move(l)); }

    // --- drawing
    // Draws the node and its children with the given parent transform and alpha.
    void render(render_target& target, const matrix& parent, float parent_alpha) const;
    // From the next draw on, the node and its children are drawn from an image of how they look
    // then, until returned to live drawing: changes underneath do not show meanwhile. The node's
    // own transform and opacity still apply.
    void cache_as_image();
    void return_to_live();
    bool drawn_from_cache() const { return cache_ != nullptr; }

    // --- tweenable: x, y, pivotX, pivotY, scaleX, scaleY, scale, rotation, alpha, width, height
    bool get_property(std::string_view name, float& out) const override;
    bool set_property(std::string_view name, float v) override;

protected:
    // Called once, the first time the node joins the stage (also when it is hidden).
    virtual void on_added_to_stage() {}
    // Draws the node's own content (not its children).
    virtual void draw_self(render_target&, const matrix&, float) const {}

private:
    friend class stage;
    void notify_added_to_stage();

    float x_ = 0, y_ = 0, pivot_x_ = 0, pivot_y_ = 0, scale_x_ = 1, scale_y_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, added_to_stage_ = false;
    std::string name_;
    node* parent_ = nullptr;
    std::vector<node_ptr> children_;
    // A deque keeps each listener in place while one that runs adds another.
    std::deque<touch_listener> touch_listeners_;
    std::vector<stage_listener> stage_listeners_;
    mutable std::shared_ptr<display_cache> cache_;
};

// Make a node of any kind.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// The root of a scene: its size in design units and its clear colour.
class stage : public node {
public:
    stage(int width, int height) : stage_width_(width), stage_height_(height) {}
    int stage_width() const { return stage_width_; }
    int stage_height() const { return stage_height_; }
    void set_size(int w, int h) { stage_width_ = w, stage_height_ = h; }
    std::uint32_t color() const { return color_; }
    void set_color(std::uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    // The topmost touchable node at a stage point (the stage itself when nothing else is there).
    node* hit_test(float lx, float ly) override;
    // Draws the whole scene after clearing to the stage colour.
    void draw(render_target& target) const;

private:
    int stage_width_, stage_height_;
    std::uint32_t color_ = 0;
};

}  // namespace engine

/*
 * Implements the node tree: parent links, transforms, bounds, touch and drawing. Parents own their
 * children through shared pointers while children point back with a raw pointer, so each change to
 * the tree must update both sides. Matrices are worked out from the fields on demand, never
 * stored, so a changed position or scale shows in the next query. Drawing walks down the tree
 * multiplying transforms and opacity, hit testing walks down with inverted transforms, and touches
 * then travel up from the node that was hit.
 */
#include "engine/display/node.hpp"

#include <algorithm>
#include <cmath>

#include "engine/display/display_cache.hpp"

namespace engine {

point touch_event::location_in(const node& space) const {
    return space.global_to_local(t.global_x, t.global_y);
}

bool touch_event::over(const node& n, float slop) const {
    const rect b = n.bounds_in(n.get_stage());
    // Empty bounds never match, even within the slop. A 40 by 40 box at (100, 100) with slop 10
    // accepts x from 90 up to but not including 150.
    return !b.empty() &&
           rect{b.x - slop, b.y - slop, b.width + 2 * slop, b.height + 2 * slop}.contains(t.global_x, t.global_y);
}

node::node() = default;

node::~node() {
    // Children held elsewhere outlive this node, so their raw back pointers must not be left
    // dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

node_ptr node::add_child(node_ptr child) {
    return add_child_at(std::move(child), children_.size());
}

node_ptr node::add_child_at(node_ptr child, std::size_t index) {
    if (!child || child.get() == this) return child;
    if (child->parent_ == this) {
        set_child_index(child, index);
        return child;
    }
    if (child->parent_) child->remove_from_parent();
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->parent_ = this;
    // Comes last, so set-up code already finds the node under its parent and on the stage.
    if (on_stage()) child->notify_added_to_stage();
    return child;
}

void node::remove_child(const node_ptr& child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    // The parent link is cleared before this, since erasing may drop the last reference to the
    // child.
    children_.erase(it);
}

void node::remove_from_parent() {
    if (!parent_) return;
    // Keep ourselves alive while the parent lets go of its reference.
    auto self = shared_from_this();
    parent_->remove_child(self);
}

void node::remove_children() {
    auto old = std::move(children_);
    children_.clear();
    for (auto& c : old) c->parent_ = nullptr;
}

node_ptr node::child_by_name(std::string_view n) const {
    for (auto& c : children_)
        if (c->name_ == n) return c;
    return nullptr;
}

void node::set_child_index(const node_ptr& child, std::size_t index) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The index counts places after the removal: moving A to 1 in A B C gives B A C. Larger values
    // are cut to the end, which is how re-adding a present child brings it to the front.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
}

stage* node::get_stage() const {
    const node* n = this;
    while (n->parent_) n = n->parent_;
    // The root of a detached tree is no stage, so the cast gives null.
    return dynamic_cast<stage*>(const_cast<node*>(n));
}

void node::notify_added_to_stage() {
    auto keep = shared_from_this();
    // The flag is set before the callbacks so they cannot set this off again. Children are visited
    // even when it was already set, as a node put back on the stage may have gained new ones.
    if (!added_to_stage_) {
        added_to_stage_ = true;
        on_added_to_stage();
        for (std::size_t i = 0; i < stage_listeners_.size(); ++i) stage_listeners_[i]();
    }
    // A snapshot, since set-up code commonly adds children; those are notified as they are added.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->notify_added_to_stage();
}

// Scales, then rotates, then shifts so that the pivot lands on (x, y). With scale 2, pivot (10, 0)
// and x = 100, tx is 80, and local x = 10 maps to 100.
matrix node::local_matrix() const {
    float cs = 1, sn = 0;
    if (rotation_ != 0) {
        cs = std::cos(rotation_);
        sn = std::sin(rotation_);
    }
    matrix m;
    m.a = cs * scale_x_;
    m.b = sn * scale_x_;
    m.c = -sn * scale_y_;
    m.d = cs * scale_y_;
    m.tx = x_ - (m.a * pivot_x_ + m.c * pivot_y_);
    m.ty = y_ - (m.b * pivot_x_ + m.d * pivot_y_);
    return m;
}

matrix node::global_matrix() const {
    matrix m = local_matrix();
    for (const node* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
    return m;
}

point node::local_to_global(float lx, float ly) const {
    return global_matrix().apply(lx, ly);
}
point node::global_to_local(float gx, float gy) const {
    return global_matrix().inverted().apply(gx, gy);
}

namespace {
// `to_space` already includes the transform of `n` itself. Hidden nodes count towards the bounds
// too.
rect subtree_bounds(const node& n, const matrix& to_space) {
    rect r = to_space.transform_rect(n.own_bounds());
    // A strip with one zero side would gain an area when rotated, so emptiness is judged before
    // the transform.
    if (n.own_bounds().empty()) r = {};
    for (auto& c : n.children()) {
        rect cr = subtree_bounds(*c, to_space * c->local_matrix());
        r = r.united(cr);
    }
    return r;
}
}  // namespace

rect node::bounds_in(const node* space) const {
    matrix to_space;
    if (!space)
        to_space = local_matrix();
    else if (space == this)
        to_space = matrix{};
    else
        to_space = space->global_matrix().inverted() * global_matrix();
    return subtree_bounds(*this, to_space);
}

float node::width() const {
    return bounds_in(nullptr).width;
}
float node::height() const {
    return bounds_in(nullptr).height;
}

void node::set_width(float w) {
    float cur = width();
    // Scales by ratio: an unrotated node 50 wide at scale 0.5, asked for 100, ends at scale 1. At
    // scale 0 there is no ratio to use, so the unscaled width decides instead; if that is 0 as
    // well, nothing changes.
    if (cur != 0) {
        scale_x_ *= w / cur;
    } else {
        float own = bounds_in(this).width;
        if (own != 0) scale_x_ = w / own;
    }
}

void node::set_height(float h) {
    float cur = height();
    if (cur != 0) {
        scale_y_ *= h / cur;
    } else {
        float own = bounds_in(this).height;
        if (own != 0) scale_y_ = h / own;
    }
}

node* node::hit_test(float lx, float ly) {
    if (!visible_ || !touchable_) return nullptr;
    // Runs backwards because later children are drawn on top, and comes before the node's own area
    // because that is drawn beneath them.
    for (std::size_t i = children_.size(); i-- > 0;) {
        node& c = *children_[i];
        // A flattened node covers no area, so it takes no touch (inverting it would map every
        // point onto its origin).
        const matrix m = c.local_matrix();
        if (!m.invertible()) continue;
        point p = m.inverted().apply(lx, ly);
        if (node* hit = c.hit_test(p.x, p.y)) return hit;
    }
    rect own = own_bounds();
    if (!own.empty() && own.contains(lx, ly)) return this;
    return nullptr;
}

void node::dispatch_touch(touch_event& e) {
    // Hold the chain alive: a listener may remove nodes from the tree.
    std::vector<node_ptr> chain;
    for (node* n = this; n; n = n->parent_) chain.push_back(n->shared_from_this());
    for (auto& n : chain) {
        if (n->touch_listeners_.empty()) continue;
        e.current_target = n.get();
        auto& list = n->touch_listeners_;
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count && i < list.size(); ++i) list[i](e);
        // Checked only after the whole list, so stopping spares the ancestors but not the
        // remaining listeners of this node.
        if (e.stopped) break;
    }
}

void node::render(render_target& target, const matrix& parent, float parent_alpha) const {
    // Leaving here also skips the recording below, so a cached node is captured on the first draw
    // that really shows it.
    if (!visible_ || alpha_ <= 0 || scale_x_ == 0 || scale_y_ == 0) return;
    matrix m = parent * local_matrix();
    float a = parent_alpha * alpha_;
    if (cache_) {
        if (!cache_->recorded()) {
            // Recorded with no transform and full opacity, in the node's own space; replay then
            // applies the current ones.
            draw_self(*cache_, matrix{}, 1.0f);
            for (auto& c : children_) c->render(*cache_, matrix{}, 1.0f);
            cache_->mark_recorded();
        }
        cache_->replay(target, m, a);
        return;
    }
    draw_self(target, m, a);
    for (auto& c : children_) c->render(target, m, a);
}

void node::cache_as_image() {
    // A fresh, empty cache each time, so calling this again captures the current look at the next
    // draw.
    cache_ = std::make_shared<display_cache>();
}

void node::return_to_live() {
    cache_.reset();
}

// "scale" reads the horizontal scale only, whereas setting it writes both.
bool node::get_property(std::string_view n, float& out) const {
    if (n == "x")
        out = x_;
    else if (n == "y")
        out = y_;
    else if (n == "pivotX")
        out = pivot_x_;
    else if (n == "pivotY")
        out = pivot_y_;
    else if (n == "scaleX" || n == "scale")
        out = scale_x_;
    else if (n == "scaleY")
        out = scale_y_;
    else if (n == "rotation")
        out = rotation_;
    else if (n == "alpha")
        out = alpha_;
    else if (n == "width")
        out = width();
    else if (n == "height")
        out = height();
    else
        return false;
    return true;
}

bool node::set_property(std::string_view n, float v) {
    if (n == "x")
        x_ = v;
    else if (n == "y")
        y_ = v;
    else if (n == "pivotX")
        pivot_x_ = v;
    else if (n == "pivotY")
        pivot_y_ = v;
    else if (n == "scaleX")
        scale_x_ = v;
    else if (n == "scaleY")
        scale_y_ = v;
    else if (n == "scale")
        set_scale(v);
    else if (n == "rotation")
        set_rotation(v);
    else if (n == "alpha")
        set_alpha(v);
    else if (n == "width")
        set_width(v);
    else if (n == "height")
        set_height(v);
    else
        return false;
    return true;
}

node* stage::hit_test(float lx, float ly) {
    if (node* hit = node::hit_test(lx, ly)) return hit;
    // Limits only the fallback to the stage itself; nodes lying outside this rectangle can still
    // be hit above.
    if (lx < 0 || ly < 0 || lx >= static_cast<float>(stage_width_) || ly >= static_cast<float>(stage_height_))
        return nullptr;
    return this;
}

void stage::draw(render_target& target) const {
    target.clear(color_);
    matrix identity;
    for (auto& c : children()) c->render(target, identity, 1.0f);
}

}  // namespace engine

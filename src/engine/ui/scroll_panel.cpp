/*
 * Slides a content node under a fixed viewport; drags, throws, timed moves and the position
 * setters all change the scroll position through place. A touch must first travel the minimum
 * distance in drag_to; after that it moves the content and leaves samples, from which release
 * works out a throw speed or a page to snap to. advance then runs the timed move or the throw
 * frame by frame, and settle_axes brings the content back into range after a throw. Drawing pushes
 * a clip before the content, and the last child pops it.
 */
#include "engine/ui/scroll_panel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/runtime.hpp"

namespace engine {

namespace {

constexpr float spring_back_seconds = 0.5f;
constexpr float page_snap_seconds = 0.5f;
// Moves of the last tenth of a second make the speed of a throw.
constexpr double throw_window = 0.1;
// Slower throws end; a page flick needs more than this.
constexpr float rest_speed = 5;
constexpr float page_flick_speed = 200;
// Outside the range a throw loses speed fast, then springs back.
constexpr float outside_deceleration = 0.98f;

// The panel's last child: drawn after the content, it lifts the panel's clip.
class clip_closer : public node {
public:
    // It lies on top of the content, so it is kept out of touch handling.
    explicit clip_closer(std::function<void(render_target&)> fn) : fn_(std::move(fn)) { set_touchable(false); }

protected:
    void draw_self(render_target& t, const matrix&, float) const override { fn_(t); }

private:
    std::function<void(render_target&)> fn_;
};

// Half the time covers 1 - 0.5 * 0.5 = 0.75 of the way.
float ease_out(float k) {
    return 1 - (1 - k) * (1 - k);
}

}  // namespace

scroll_panel::scroll_panel(float viewport_width, float viewport_height)
    : viewport_w_(std::max(0.0f, viewport_width)), viewport_h_(std::max(0.0f, viewport_height)) {
    content_ = make<node>();
    add_child(content_);
    const scroll_panel* self = this;
    // The closure holds a plain pointer because the panel owns this child; a shared pointer here
    // would make the panel keep itself alive.
    clip_end_ = make<clip_closer>([self](render_target& t) {
        // Pops only what draw_self pushed, so push and pop stay paired when clipping is off.
        if (self->clip_pushed_) {
            self->clip_pushed_ = false;
            t.pop_clip();
        }
    });
    add_child(clip_end_);
    add_touch_listener([this](touch_event& e) { on_touch(e); });
}

scroll_panel::~scroll_panel() {
    // The runtime may already be gone when the panel is destroyed.
    if (frame_listener_ && runtime::exists()) runtime::current().remove_frame_listener(frame_listener_);
}

void scroll_panel::on_added_to_stage() {
    // Registers once; a later return to the stage finds the listener set. frame_driven_ is read
    // only here, so it has to be switched off before the panel reaches the stage.
    if (!frame_driven_ || frame_listener_ || !runtime::exists()) return;
    // The runtime's listener must not own the panel. While a step runs, the locked pointer keeps
    // the panel alive; a panel not held by a shared_ptr gets an empty pointer and no steps.
    std::weak_ptr<node> weak = weak_from_this();
    frame_listener_ = runtime::current().add_frame_listener([weak](float dt) {
        if (auto self = weak.lock()) static_cast<scroll_panel&>(*self).advance(dt);
    });
}

void scroll_panel::set_viewport_size(float w, float h) {
    viewport_w_ = std::max(0.0f, w);
    viewport_h_ = std::max(0.0f, h);
}

void scroll_panel::set_top_inset(float v) {
    if (!std::isfinite(v)) return;
    top_inset_ = v;
    // Only the drawn place shifts; the scroll position stays the same, so scroll listeners are not
    // called.
    content_->set_y(top_inset_ - v_);
}

float scroll_panel::measured_width() const {
    if (content_w_ >= 0) return content_w_;
    rect b = content_->bounds_in(content_.get());
    // The far edge counts, not the width alone, so a gap before the first item belongs to the
    // range: items from x 20 to 300 measure 300.
    return std::max(0.0f, b.x + b.width);
}

float scroll_panel::measured_height() const {
    if (content_h_ >= 0) return content_h_;
    rect b = content_->bounds_in(content_.get());
    return std::max(0.0f, b.y + b.height);
}

float scroll_panel::max_horizontal_scroll_position() const {
    return std::max(0.0f, measured_width() - viewport_w_);
}
float scroll_panel::max_vertical_scroll_position() const {
    // Content 900 high with an inset of 50 in a viewport of 600 scrolls to 350; content that fits
    // gives 0.
    return std::max(0.0f, measured_height() + top_inset_ - viewport_h_);
}

float scroll_panel::clamp_h(float h) const {
    return std::clamp(h, 0.0f, max_horizontal_scroll_position());
}
float scroll_panel::clamp_v(float v) const {
    return std::clamp(v, 0.0f, max_vertical_scroll_position());
}

int scroll_panel::horizontal_page_index() const {
    return page_w_ > 0 ? static_cast<int>(std::trunc(h_ / page_w_)) : 0;
}
int scroll_panel::vertical_page_index() const {
    // Truncation keeps a pull past the start on page 0: -30 with pages of 320 gives 0, where floor
    // would give -1.
    return page_h_ > 0 ? static_cast<int>(std::trunc(v_ / page_h_)) : 0;
}

// The sole writer of h_ and v_. It does not clamp, and one non-finite value drops the move on both
// axes. The content moves against the scroll position, hence the minus signs, and listeners run
// last, when position and content agree.
void scroll_panel::place(float h, float v) {
    if (!std::isfinite(h) || !std::isfinite(v)) return;
    if (snap_pixels_) {
        h = std::round(h);
        v = std::round(v);
    }
    bool changed = h != h_ || v != v_;
    h_ = h;
    v_ = v;
    content_->set_position(-h_, top_inset_ - v_);
    if (changed) notify(scroll_listeners_);
}

void scroll_panel::notify(std::vector<listener>& list) {
    // A listener may drop the last reference to the panel; this holds it until the loop is done.
    auto keep = weak_from_this().lock();  // null for a panel not held by a shared_ptr
    auto copy = list;                     // a listener may add listeners
    for (auto& l : copy)
        if (l) l();
}

void scroll_panel::stop_scrolling() {
    throw_h_ = {};
    throw_v_ = {};
    anim_ = {};
}

void scroll_panel::animate_to(float h, float v, float seconds) {
    throw_h_ = {};
    throw_v_ = {};
    // Written as a negation so that NaN, like zero or less, means an immediate jump. Completion is
    // then reported before this call returns; otherwise advance reports it at the end.
    if (!(seconds > 0)) {
        anim_ = {};
        place(h, v);
        notify(complete_listeners_);
        return;
    }
    anim_ = {true, h_, v_, h, v, seconds, 0};
}

void scroll_panel::scroll_to(float h, float v, float seconds) {
    if (!std::isfinite(h) || !std::isfinite(v)) return;
    // The target is not clamped: a position outside the range is reached and kept, with no
    // spring-back.
    animate_to(h, v, seconds);
}

void scroll_panel::scroll_to_page(int h_page, int v_page, float seconds) {
    // An axis without paging keeps its present position. With pages 320 wide, page 2 goes to 640.
    scroll_to(page_w_ > 0 ? static_cast<float>(h_page) * page_w_ : h_,
              page_h_ > 0 ? static_cast<float>(v_page) * page_h_ : v_, seconds);
}

// Only the elasticity_ share of the distance past an edge counts: at 0.33 a wanted -100 becomes
// -33 against an edge at 0.
float scroll_panel::rubber(float pos, float lo, float hi) const {
    hi = std::max(lo, hi);
    if (pos < lo) return elastic_ ? lo - (lo - pos) * elasticity_ : lo;
    if (pos > hi) return elastic_ ? hi + (pos - hi) * elasticity_ : hi;
    return pos;
}

bool scroll_panel::scrolls_under(const node& n) {
    // Starts at the parent, so a panel passed in is not asked about itself, and goes on to the
    // root, since an outer panel may scroll while an inner one rests.
    for (const node* p = n.parent(); p; p = p->parent())
        if (const auto* panel = dynamic_cast<const scroll_panel*>(p); panel && panel->is_scrolling()) return true;
    return false;
}

// touch_id_ is -1 while no finger is followed. The began phase claims it, ended and cancelled give
// it back, and the phases of other fingers change nothing.
void scroll_panel::on_touch(touch_event& e) {
    const touch& t = e.t;
    switch (t.phase) {
        case touch_phase::began: {
            if (touch_id_ != -1) return;  // one finger drives the panel
            touch_id_ = t.id;
            dragging_ = false;
            touch_start_ = global_to_local(t.global_x, t.global_y);
            // A finger on a gliding list stops it where it is.
            stop_scrolling();
            start_h_ = h_;
            start_v_ = v_;
            samples_.clear();
            break;
        }
        case touch_phase::moved:
            if (t.id == touch_id_) drag_to(t);
            break;
        case touch_phase::stationary:
            // A resting finger adds samples at an unchanged position, so a pause longer than
            // throw_window before lifting leaves no speed for a throw.
            if (t.id == touch_id_ && dragging_) samples_.push_back({time_, h_, v_});
            break;
        case touch_phase::ended:
            if (t.id != touch_id_) return;
            if (dragging_) {
                // The final position has to be in the samples before release measures the speed.
                drag_to(t);
                release();
            }
            touch_id_ = -1;
            break;
        case touch_phase::cancelled:
            if (t.id != touch_id_) return;
            if (dragging_) {
                // Where the finger went is unknown: no throw, the content settles where it stands.
                samples_.clear();
                release();
            }
            touch_id_ = -1;
            break;
    }
}

void scroll_panel::drag_to(const touch& t) {
    point p = global_to_local(t.global_x, t.global_y);
    float dx = p.x - touch_start_.x, dy = p.y - touch_start_.y;
    if (!dragging_) {
        // Distance counts only on an axis that scrolls, so a purely sideways swipe over a vertical
        // list never becomes a drag.
        bool past = (horizontal_ && std::abs(dx) > min_drag_) || (vertical_ && std::abs(dy) > min_drag_);
        if (!past) return;
        dragging_ = true;
        // The drag starts here, so the content does not jump by the minimum distance.
        touch_start_ = p;
        start_h_ = h_;
        start_v_ = v_;
        samples_.clear();
        samples_.push_back({time_, h_, v_});
        notify(begin_listeners_);
        return;
    }
    // Measured from the start of the drag, not from the last step, so the elastic share is not
    // applied twice. The position runs against the finger: from start_v_ 100, a dy of -30 gives
    // 130.
    float nh = horizontal_ ? rubber(start_h_ - dx, 0, max_horizontal_scroll_position()) : h_;
    float nv = vertical_ ? rubber(start_v_ - dy, 0, max_vertical_scroll_position()) : v_;
    place(nh, nv);
    samples_.push_back({time_, h_, v_});
    // Bounds the list in a long drag by dropping the oldest entries; release reads from the newest
    // backwards.
    if (samples_.size() > 64) samples_.erase(samples_.begin(), samples_.begin() + 32);
}

void scroll_panel::release() {
    // Cleared first, so that end listeners already see is_dragging() as false.
    dragging_ = false;
    notify(end_listeners_);
    float vh = 0, vv = 0;
    if (!samples_.empty()) {
        const sample& last = samples_.back();
        const sample* first = &last;
        // Finds the oldest sample within throw_window of the newest. The speed is the distance
        // between the two over their time: 60 px in 0.1 s is 600 px/s.
        for (auto it = samples_.rbegin(); it != samples_.rend() && last.t - it->t <= throw_window; ++it) first = &*it;
        double span = last.t - first->t;
        // Samples share one time stamp when no advance came between them; the speed then stays 0
        // and nothing is divided by zero.
        if (span > 1e-6) {
            vh = static_cast<float>((last.h - first->h) / span);
            vv = static_cast<float>((last.v - first->v) / span);
        }
    }
    samples_.clear();
    if (!horizontal_) vh = 0;
    if (!vertical_) vv = 0;
    bool paged_h = horizontal_ && page_w_ > 0, paged_v = vertical_ && page_h_ > 0;
    if (paged_h || paged_v) {
        auto page_target = [](float pos, float velocity, float page, float max) {
            float k = pos / page;
            // A flick goes to the next page in its direction, a slower release to the nearest. At
            // 350 with pages of 320, k is about 1.09: a speed above 200 leads to 640, anything
            // else to 320.
            float n = velocity > page_flick_speed    ? std::ceil(k)
                      : velocity < -page_flick_speed ? std::floor(k)
                                                     : std::round(k);
            return std::clamp(n * page, 0.0f, max);
        };
        // When one axis pages, the other gets no throw and is only brought back into range.
        float th = paged_h ? page_target(h_, vh, page_w_, max_horizontal_scroll_position()) : clamp_h(h_);
        float tv = paged_v ? page_target(v_, vv, page_h_, max_vertical_scroll_position()) : clamp_v(v_);
        animate_to(th, tv, page_snap_seconds);
        return;
    }
    throw_h_ = {std::abs(vh) > rest_speed, vh};
    throw_v_ = {std::abs(vv) > rest_speed, vv};
    // With no throw to run, advance would never settle the content, so it is done here.
    if (!throw_h_.active && !throw_v_.active) settle_axes();
}

// Completion is reported once on either path: animate_to does it when its move ends, and content
// already within 0.01 of the range reports it here.
void scroll_panel::settle_axes() {
    float th = clamp_h(h_), tv = clamp_v(v_);
    if (std::abs(th - h_) > 0.01f || std::abs(tv - v_) > 0.01f)
        animate_to(th, tv, elastic_ ? spring_back_seconds : 0);
    else
        notify(complete_listeners_);
}

void scroll_panel::advance(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    // Runs on during a drag too, because the samples are stamped with it.
    time_ += dt;
    if (dragging_) return;  // the finger wins over a scroll_to asked for during the drag
    if (anim_.active) {
        anim_.elapsed += dt;
        float k = std::min(1.0f, anim_.elapsed / anim_.duration);
        float e = ease_out(k);
        // place calls scroll listeners, and one of them may start a new move that overwrites
        // anim_. Hence the copy, and the flag cleared beforehand.
        animation a = anim_;
        if (k >= 1) anim_.active = false;
        place(a.from_h + (a.to_h - a.from_h) * e, a.from_v + (a.to_v - a.from_v) * e);
        // If a listener has just started another move, anim_ is active again and completion waits
        // for that one.
        if (k >= 1 && !anim_.active) notify(complete_listeners_);
        return;
    }
    if (!throw_h_.active && !throw_v_.active) return;
    float ms = dt * 1000;
    auto glide = [&](axis_motion& m, float pos, float lo, float hi) {
        if (!m.active) return pos;
        pos += m.velocity * dt;
        bool outside = pos < lo || pos > std::max(lo, hi);
        if (outside && !elastic_) {
            m = {};
            return std::clamp(pos, lo, std::max(lo, hi));
        }
        // The power makes the loss independent of frame length: 16 ms at 0.998 keeps about 97% of
        // the speed, at 0.98 outside the range about 72%.
        m.velocity *= std::pow(outside ? outside_deceleration : deceleration_, ms);
        if (std::abs(m.velocity) < rest_speed) m = {};
        return pos;
    };
    float nh = glide(throw_h_, h_, 0, max_horizontal_scroll_position());
    float nv = glide(throw_v_, v_, 0, max_vertical_scroll_position());
    place(nh, nv);
    // Waits for both axes, so one that stopped outside its range springs back only when the other
    // has stopped too.
    if (!throw_h_.active && !throw_v_.active) settle_axes();
}

node* scroll_panel::hit_test(float lx, float ly) {
    if (!visible() || !touchable()) return nullptr;
    // What the clip hides cannot be touched either.
    if (!own_bounds().contains(lx, ly)) return nullptr;
    return node::hit_test(lx, ly);
}

void scroll_panel::draw_self(render_target& target, const matrix& m, float) const {
    if (!clip_) return;
    target.push_clip(m.transform_rect(own_bounds()));
    clip_pushed_ = true;
}

bool scroll_panel::get_property(std::string_view n, float& out) const {
    if (n == "horizontalScrollPosition")
        out = h_;
    else if (n == "verticalScrollPosition")
        out = v_;
    else if (n == "topInset")
        out = top_inset_;
    else
        return node::get_property(n, out);
    return true;
}

bool scroll_panel::set_property(std::string_view n, float v) {
    if (n == "horizontalScrollPosition")
        set_horizontal_scroll_position(v);
    else if (n == "verticalScrollPosition")
        set_vertical_scroll_position(v);
    else if (n == "topInset")
        set_top_inset(v);
    else
        return node::set_property(n, v);
    // Names handled by the node base class returned above with its own result; the three names
    // here count as set even when a non-finite value was ignored.
    return true;
}

}  // namespace engine

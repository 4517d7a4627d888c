#include "engine/services/service_overlay.hpp"

#include <algorithm>

#include "engine/display/image.hpp"

namespace engine {

namespace {
constexpr std::uint32_t backdrop_rgb = 0x000000;
constexpr float backdrop_alpha = 0.55f;
constexpr std::uint32_t box_rgb = 0xF7F7F7, title_rgb = 0x1D1D1D, text_rgb = 0x4A4A4A;
constexpr std::uint32_t button_rgb = 0x2FA8DE, button_text_rgb = 0xFFFFFF, rule_rgb = 0xD6D6D6;
constexpr float title_size = 34, line_size = 26, button_size = 30;
constexpr float pad = 32, line_gap = 10, button_h = 84;
constexpr float styled_pad = 40, title_gap = 18, styled_button_h = 96;
}  // namespace

service_overlay::service_overlay(std::weak_ptr<engine::stage> on, label_maker labels)
    : stage_(std::move(on)), labels_(std::move(labels)) {
    set_name("service_overlay");
    add_touch_listener([this](touch_event& e) {
        e.stop_propagation();
        if (e.t.phase != touch_phase::ended || queue_.empty()) return;
        if (showing_picture()) return close_current();
        if (!button_) return;
        point p = e.location_in(*button_);
        rect b = button_->bounds_in(button_.get());
        if (p.x >= b.x && p.y >= b.y && p.x <= b.x + b.width && p.y <= b.y + b.height) close_current();
    });
}

void service_overlay::show_panel(panel p, std::function<void()> on_close) {
    queue_.push_back({std::move(p), nullptr, std::move(on_close)});
    if (queue_.size() == 1) present(queue_.front());
}

void service_overlay::show_picture(std::shared_ptr<const texture> picture, std::function<void()> on_close) {
    if (!picture) return;
    queue_.push_back({{}, std::move(picture), std::move(on_close)});
    if (queue_.size() == 1) present(queue_.front());
}

const service_overlay::panel* service_overlay::current() const {
    if (queue_.empty() || queue_.front().picture) return nullptr;
    return &queue_.front().p;
}

rect service_overlay::button_bounds() const {
    if (!button_ || !current()) return {};
    auto st = stage_.lock();
    return button_->bounds_in(st.get());
}

bool service_overlay::key_pressed(key) {
    if (queue_.empty()) return false;
    close_current();
    return true;
}

void service_overlay::close_current() {
    if (queue_.empty()) return;
    std::function<void()> done = std::move(queue_.front().on_close);
    queue_.pop_front();
    remove_children();
    button_.reset();
    if (!queue_.empty())
        present(queue_.front());
    else
        remove_from_parent();
    if (done) done();
}

void service_overlay::present(const item& it) {
    auto st = stage_.lock();
    if (!st) return;
    // Always on top, also of whatever was added since the last box.
    remove_from_parent();
    st->add_child(std::static_pointer_cast<node>(shared_from_this()));
    remove_children();
    button_.reset();
    auto backdrop =
        make<quad>(static_cast<float>(st->stage_width()), static_cast<float>(st->stage_height()), backdrop_rgb);
    backdrop->set_alpha(backdrop_alpha);
    add_child(backdrop);
    if (it.picture)
        build_picture(it.picture);
    else if (look_.card)
        build_styled_panel(it.p);
    else
        build_panel(it.p);
}

node_ptr service_overlay::label(const std::string& text, float size, std::uint32_t rgb, float center_x, float y,
                                const label_maker& maker, float max_width) {
    if (!maker || text.empty()) return nullptr;
    node_ptr l = maker(text, size, rgb);
    if (!l) return nullptr;
    l->set_touchable(false);
    if (max_width > 0 && l->width() > max_width) l->set_scale(max_width / l->width());
    l->set_position(center_x - l->width() / 2, y);
    add_child(l);
    return l;
}

void service_overlay::build_panel(const panel& p) {
    auto st = stage_.lock();
    const float sw = static_cast<float>(st->stage_width()), sh = static_cast<float>(st->stage_height());
    const float w = std::min(sw * 0.82f, 560.0f);
    const float text_h = title_size + line_gap + static_cast<float>(p.lines.size()) * (line_size + line_gap);
    const float h = pad + text_h + pad + button_h;
    const float x = (sw - w) / 2, y = (sh - h) / 2;

    auto box = make<quad>(w, h, box_rgb);
    box->set_position(x, y);
    add_child(box);
    float ty = y + pad;
    label(p.title, title_size, title_rgb, sw / 2, ty, w - 2 * pad);
    ty += title_size + line_gap;
    for (const auto& line : p.lines) {
        label(line, line_size, text_rgb, sw / 2, ty, w - 2 * pad);
        ty += line_size + line_gap;
    }
    auto rule = make<quad>(w, 2, rule_rgb);
    rule->set_position(x, y + h - button_h);
    add_child(rule);
    auto button = make<quad>(w, button_h - 2, button_rgb);
    button->set_position(x, y + h - button_h + 2);
    add_child(button);
    button_ = button;
    label(p.button, button_size, button_text_rgb, sw / 2, y + h - button_h + (button_h - button_size) / 2);
}

void service_overlay::build_styled_panel(const panel& p) {
    auto st = stage_.lock();
    const float sw = static_cast<float>(st->stage_width()), sh = static_cast<float>(st->stage_height());
    node_ptr button = look_.button ? look_.button(p.button) : nullptr;
    const float button_h = button ? button->height() : styled_button_h;
    const float w = std::min(sw * 0.86f, 600.0f);
    const float lines_h = static_cast<float>(p.lines.size()) * (look_.line_size + line_gap);
    const float h = styled_pad + look_.title_size + title_gap + lines_h + styled_pad + button_h + styled_pad;
    const float x = (sw - w) / 2, y = (sh - h) / 2;

    node_ptr card = look_.card(w, h);
    card->set_position(x, y);
    card->set_touchable(false);
    add_child(card);
    float ty = y + styled_pad;
    label(p.title, look_.title_size, look_.title_rgb, sw / 2, ty, look_.title_labels ? look_.title_labels : labels_,
          w - 2 * styled_pad);
    ty += look_.title_size + title_gap;
    for (const auto& line : p.lines) {
        label(line, look_.line_size, look_.text_rgb, sw / 2, ty, w - 2 * styled_pad);
        ty += look_.line_size + line_gap;
    }
    const float by = y + h - styled_pad - button_h;
    if (!button) {
        // No button picture lent: a plain bar, with the word on it.
        button = make<quad>(w - 2 * styled_pad, button_h, button_rgb);
        add_child(button);
        button->set_position(x + styled_pad, by);
        label(p.button, button_size, button_text_rgb, sw / 2, by + (button_h - button_size) / 2);
    } else {
        add_child(button);
        button->set_position((sw - button->width()) / 2, by);
    }
    button_ = button;
}

void service_overlay::build_picture(const std::shared_ptr<const texture>& picture) {
    auto st = stage_.lock();
    const float sw = static_cast<float>(st->stage_width()), sh = static_cast<float>(st->stage_height());
    auto img = make<image>(picture);
    const float pw = std::max(1.0f, img->frame_width()), ph = std::max(1.0f, img->frame_height());
    const float s = std::min(sw / pw, sh / ph);
    img->set_scale(s);
    img->set_position((sw - pw * s) / 2, (sh - ph * s) / 2);
    img->set_touchable(false);
    add_child(img);
}

}  // namespace engine

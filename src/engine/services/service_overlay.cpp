/*
 * Shows panels, choices and pictures one at a time over the game. The show_ methods append an item
 * to queue_, whose front is the one drawn; present rebuilds the children from that item, and a
 * toggled option is shown by calling it again. Closing touches and keys end in close_current,
 * which pops the front, draws the next item or leaves the stage, and then runs the callback.
 * button_ and rows_ point into the current drawing, so they are reset whenever the children are.
 */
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
constexpr std::uint32_t option_rgb = 0xEAF6FA, picked_rgb = 0x2FA8DE;
constexpr float option_h = 64, option_gap = 10, option_size = 30;

bool inside(const point& p, const rect& b) {
    return p.x >= b.x && p.y >= b.y && p.x <= b.x + b.width && p.y <= b.y + b.height;
}

// Each row brings a gap above it and the last one also a gap below: 3 rows take 3 * 74 + 10 = 232.
// Zero rows take no height, so panels without options keep their layout.
float options_height(std::size_t n) {
    return n == 0 ? 0 : static_cast<float>(n) * (option_h + option_gap) + option_gap;
}
}  // namespace

service_overlay::service_overlay(std::weak_ptr<engine::stage> on, label_maker labels)
    : stage_(std::move(on)), labels_(std::move(labels)) {
    set_name("service_overlay");
    add_touch_listener([this](touch_event& e) {
        e.stop_propagation();
        if (e.t.phase != touch_phase::ended || queue_.empty()) return;
        if (showing_picture()) return close_current();
        // toggle redraws the item and refills rows_, so the handler returns at once instead of
        // carrying on over rows that have been replaced.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (inside(e.location_in(*rows_[i]), rows_[i]->bounds_in(rows_[i].get()))) return toggle(i);
        if (!button_) return;
        if (!inside(e.location_in(*button_), button_->bounds_in(button_.get()))) return;
        if (queue_.front().is_choice)
            close_choice(true);
        else
            close_current();
    });
}

void service_overlay::show_choice(choice c, choice_fn on_close) {
    // on_close stays null, as the answer goes through on_choice; close_choice can then use
    // close_current without a second callback.
    item it{std::move(c.p), nullptr, nullptr, std::move(c.options), {}, std::move(on_close), true};
    // build_options reads picked at each option's index, so both lists must have the same length.
    it.picked.assign(it.options.size(), false);
    queue_.push_back(std::move(it));
    if (queue_.size() == 1) present(queue_.front());
}

std::vector<rect> service_overlay::option_bounds() const {
    std::vector<rect> out;
    auto st = stage_.lock();
    for (const auto& r : rows_) out.push_back(r->bounds_in(st.get()));
    return out;
}

std::vector<bool> service_overlay::picked() const {
    if (queue_.empty()) return {};
    return queue_.front().picked;
}

void service_overlay::toggle(std::size_t option) {
    if (queue_.empty() || option >= queue_.front().picked.size()) return;
    queue_.front().picked[option] = !queue_.front().picked[option];
    present(queue_.front());
}

// Collects the indices and copies the callback first, because close_current pops the item they
// come from. Flags of true, false, true give 0 and 2. The indices are passed on even when sent is
// false.
void service_overlay::close_choice(bool sent) {
    if (queue_.empty()) return;
    std::vector<std::size_t> chosen;
    const item& it = queue_.front();
    for (std::size_t i = 0; i < it.picked.size(); ++i)
        if (it.picked[i]) chosen.push_back(i);
    choice_fn done = it.on_choice;
    close_current();
    if (done) done(sent, chosen);
}

void service_overlay::show_panel(panel p, std::function<void()> on_close) {
    queue_.push_back({std::move(p), nullptr, std::move(on_close)});
    if (queue_.size() == 1) present(queue_.front());
}

void service_overlay::show_picture(std::shared_ptr<const texture> picture, std::function<void()> on_close) {
    // A picture item is told from a panel by its non-null picture, so a null one is not queued and
    // its on_close is not called.
    if (!picture) return;
    queue_.push_back({{}, std::move(picture), std::move(on_close)});
    if (queue_.size() == 1) present(queue_.front());
}

// The pointer leads into queue_ and holds until this item closes; adding further items at the back
// leaves it valid.
const service_overlay::panel* service_overlay::current() const {
    if (queue_.empty() || queue_.front().picture) return nullptr;
    return &queue_.front().p;
}

rect service_overlay::button_bounds() const {
    if (!button_ || !current()) return {};
    auto st = stage_.lock();
    return button_->bounds_in(st.get());
}

bool service_overlay::key_pressed(key k) {
    if (queue_.empty()) return false;
    if (queue_.front().is_choice)
        close_choice(k == key::confirm);
    else
        close_current();
    return true;
}

void service_overlay::close_current() {
    if (queue_.empty()) return;
    // The callback is moved out before the pop and run last, once the queue and the children are
    // settled. It may therefore show another box, which is presented at once if the queue is empty
    // and otherwise waits its turn.
    std::function<void()> done = std::move(queue_.front().on_close);
    queue_.pop_front();
    remove_children();
    button_.reset();
    rows_.clear();
    if (!queue_.empty())
        present(queue_.front());
    else
        remove_from_parent();
    if (done) done();
}

// Without a stage nothing is drawn, yet the item stays at the front and key_pressed can still
// close it.
void service_overlay::present(const item& it) {
    auto st = stage_.lock();
    if (!st) return;
    // Always on top, also of whatever was added since the last box.
    remove_from_parent();
    st->add_child(std::static_pointer_cast<node>(shared_from_this()));
    remove_children();
    button_.reset();
    rows_.clear();
    auto backdrop =
        make<quad>(static_cast<float>(st->stage_width()), static_cast<float>(st->stage_height()), backdrop_rgb);
    backdrop->set_alpha(backdrop_alpha);
    add_child(backdrop);
    if (it.picture)
        build_picture(it.picture);
    else if (look_.card)
        build_styled_panel(it);
    else
        build_panel(it);
}

node_ptr service_overlay::label(const std::string& text, float size, std::uint32_t rgb, float center_x, float y,
                                const label_maker& maker, float max_width) {
    if (!maker || text.empty()) return nullptr;
    node_ptr l = maker(text, size, rgb);
    if (!l) return nullptr;
    l->set_touchable(false);
    // Shrinks but never enlarges: a label 600 wide with a max_width of 480 gets scale 0.8. A
    // max_width of 0 means no limit.
    if (max_width > 0 && l->width() > max_width) l->set_scale(max_width / l->width());
    l->set_position(center_x - l->width() / 2, y);
    add_child(l);
    return l;
}

float service_overlay::build_options(const item& it, float x, float y, float w) {
    for (std::size_t i = 0; i < it.options.size(); ++i) {
        const bool on = it.picked[i];
        auto row = make<quad>(w, option_h, on ? picked_rgb : option_rgb);
        // Rows are 74 apart, so the third starts at y + 10 + 148 = y + 158. They enter rows_ in
        // option order, which lets the touch handler use a row's index as the option's.
        row->set_position(x, y + option_gap + static_cast<float>(i) * (option_h + option_gap));
        add_child(row);
        rows_.push_back(row);
        label(it.options[i], option_size, on ? button_text_rgb : text_rgb, x + w / 2,
              row->y() + (option_h - option_size) / 2, w - 2 * pad);
    }
    return options_height(it.options.size());
}

// The height is added up first so that the box can be centred, and the drawing below must advance
// by the same steps. A title and two lines without options give text_h 44 + 72 = 116 and h 32 +
// 116 + 32 + 84 = 264.
void service_overlay::build_panel(const item& it) {
    const panel& p = it.p;
    auto st = stage_.lock();
    const float sw = static_cast<float>(st->stage_width()), sh = static_cast<float>(st->stage_height());
    const float w = std::min(sw * 0.82f, 560.0f);
    const float text_h = title_size + line_gap + static_cast<float>(p.lines.size()) * (line_size + line_gap) +
                         options_height(it.options.size());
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
    build_options(it, x + pad, ty, w - 2 * pad);
    // The rule takes the top 2 units of the button strip, and the button fills the remaining 82.
    auto rule = make<quad>(w, 2, rule_rgb);
    rule->set_position(x, y + h - button_h);
    add_child(rule);
    auto button = make<quad>(w, button_h - 2, button_rgb);
    button->set_position(x, y + h - button_h + 2);
    add_child(button);
    button_ = button;
    label(p.button, button_size, button_text_rgb, sw / 2, y + h - button_h + (button_h - button_size) / 2);
}

void service_overlay::build_styled_panel(const item& it) {
    const panel& p = it.p;
    auto st = stage_.lock();
    const float sw = static_cast<float>(st->stage_width()), sh = static_cast<float>(st->stage_height());
    // Made before the layout is worked out, because the height of a lent button goes into the
    // height of the card.
    node_ptr button = look_.button ? look_.button(p.button) : nullptr;
    const float button_h = button ? button->height() : styled_button_h;
    const float w = std::min(sw * 0.86f, 600.0f);
    const float lines_h =
        static_cast<float>(p.lines.size()) * (look_.line_size + line_gap) + options_height(it.options.size());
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
    build_options(it, x + styled_pad, ty, w - 2 * styled_pad);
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
    // At least 1, so that an empty frame does not lead to a division by zero.
    const float pw = std::max(1.0f, img->frame_width()), ph = std::max(1.0f, img->frame_height());
    // The smaller ratio keeps the whole picture visible: 1200 by 400 on a 600 by 800 stage gives
    // min(0.5, 2) = 0.5, drawn 600 by 200 and starting at y 300.
    const float s = std::min(sw / pw, sh / ph);
    img->set_scale(s);
    img->set_position((sw - pw * s) / 2, (sh - ph * s) / 2);
    img->set_touchable(false);
    add_child(img);
}

}  // namespace engine

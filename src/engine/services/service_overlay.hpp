#pragma once
// The layer where the desktop's stand-ins for system windows appear: alert boxes, the leaderboard
// and house ads, drawn in the game window on top of everything. It never blocks: the game runs on
// underneath while it holds the input. One item shows at a time; the others wait in order.
//
// Words are drawn by a label maker that the text layer provides; without one the boxes are drawn
// without their words (the texts are still kept and readable through current()). The game may lend
// its look (card, title face, button) so that the boxes read as its own panels.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/node.hpp"
#include "engine/display/texture.hpp"

namespace engine {

class service_overlay : public node {
public:
    // A label of one line of text in the given size (design pixels) and colour, pivot top-left.
    using label_maker = std::function<node_ptr(const std::string& text, float size, std::uint32_t rgb)>;
    enum class key { confirm, back };

    // A box with a title, lines of text and one button.
    struct panel {
        std::string title;
        std::vector<std::string> lines;
        std::string button;
    };

    // How the game draws its own panels, lent to the boxes so that they look like the game's:
    // its card, its title face and its button. Without a card the boxes are drawn plain.
    struct look {
        // The card behind a box of w by h, its top-left corner at the origin.
        std::function<node_ptr(float w, float h)> card;
        // A button carrying the word, its top-left corner at the origin, at its own size.
        std::function<node_ptr(const std::string& word)> button;
        // Labels in the title face (the body's labels come from the label maker).
        label_maker title_labels;
        std::uint32_t title_rgb = 0x1D1D1D, text_rgb = 0x4A4A4A;
        float title_size = 34, line_size = 26;
    };

    // A box from which the player picks any of several options (a row each, tapped on and off)
    // and sends them with the button; the back key closes it unsent.
    struct choice {
        panel p;
        std::vector<std::string> options;
    };
    // `sent` false: closed without sending; `picked` holds the indices of the options, in order.
    using choice_fn = std::function<void(bool sent, const std::vector<std::size_t>& picked)>;

    explicit service_overlay(std::weak_ptr<engine::stage> on, label_maker labels = {});

    void set_label_maker(label_maker labels) { labels_ = std::move(labels); }
    bool has_label_maker() const { return static_cast<bool>(labels_); }
    void set_look(look l) { look_ = std::move(l); }

    void show_panel(panel p, std::function<void()> on_close);
    // A picture over the whole screen, fitted inside it; any tap or key closes it.
    void show_picture(std::shared_ptr<const texture> picture, std::function<void()> on_close);
    void show_choice(choice c, choice_fn on_close);

    bool showing() const { return !queue_.empty(); }
    std::size_t waiting() const { return queue_.empty() ? 0 : queue_.size() - 1; }
    // The panel on show, or null (nothing, or a picture).
    const panel* current() const;
    bool showing_picture() const { return !queue_.empty() && queue_.front().picture != nullptr; }
    // The button of the panel on show, in stage coordinates; empty when none is on show.
    rect button_bounds() const;
    // The option rows of the choice on show, in stage coordinates, and which are picked.
    std::vector<rect> option_bounds() const;
    std::vector<bool> picked() const;

    // Enter or the back key: closes what is on show (a choice: Enter sends it, the back key
    // does not). False when nothing was.
    bool key_pressed(key k);
    void close_current();

private:
    struct item {
        panel p;
        std::shared_ptr<const texture> picture;
        std::function<void()> on_close;
        std::vector<std::string> options;
        std::vector<bool> picked;
        choice_fn on_choice;
        bool is_choice = false;
    };
    void close_choice(bool sent);
    void toggle(std::size_t option);
    // The option rows of a choice, from the top y; their height.
    float build_options(const item& it, float x, float y, float w);
    void present(const item& it);
    void build_panel(const item& it);
    void build_styled_panel(const item& it);
    void build_picture(const std::shared_ptr<const texture>& picture);
    // A line of text centred on center_x; one wider than max_width (when given) is drawn smaller to fit.
    node_ptr label(const std::string& text, float size, std::uint32_t rgb, float center_x, float y,
                   const label_maker& maker, float max_width = 0);
    node_ptr label(const std::string& text, float size, std::uint32_t rgb, float center_x, float y,
                   float max_width = 0) {
        return label(text, size, rgb, center_x, y, labels_, max_width);
    }

    std::weak_ptr<engine::stage> stage_;
    label_maker labels_;
    look look_;
    std::deque<item> queue_;
    node_ptr button_;
    std::vector<node_ptr> rows_;
};

}  // namespace engine

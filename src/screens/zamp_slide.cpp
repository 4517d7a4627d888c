/*
 * Gives sliding panels their cover and their movement in and out. It keeps no state: the caller
 * passes the panel, its close button and the distances, and the tween engine carries the motion on
 * after the call returns. The completion callbacks capture weak pointers, so a node destroyed
 * during a slide is left alone.
 */
#include "screens/zamp_slide.hpp"

#include "display/mc_image.hpp"
#include "engine/runtime.hpp"

namespace zamp_slide {

void add_cover(engine::node& panel, float screen_w, float screen_h, const char* band, const char* title, float title_y,
               std::optional<std::uint32_t> tint) {
    auto curtain = engine::make<mc_image>(-5.0f, -5.0f, "fin_alert_bg", false);
    if (tint) curtain->Imagen->set_color(*tint);
    // With the start at -5, the extra 10 leaves 5 units beyond each edge.
    curtain->set_width(screen_w + 10);
    curtain->set_height(screen_h + 10);
    panel.add_child(curtain);
    auto top = engine::make<mc_image>(0.0f, 0.0f, band, false);
    top->set_width(screen_w);
    panel.add_child(top);
    panel.add_child(engine::make<mc_image>(screen_w / 2, title_y, title, true));
}

void slide_in(engine::node& panel, const std::shared_ptr<engine::node>& bot_close, float screen_h, float seconds) {
    bot_close->set_visible(false);
    // Set before the tween, so that the motion covers the full height down to 0.
    panel.set_y(screen_h);
    std::weak_ptr<engine::node> close = bot_close;
    engine::runtime::current().tweens().to(
        panel.shared_from_this(), seconds, {{"y", 0}},
        {.easing = engine::ease::expo_out, .on_complete = [close, seconds] {
             auto b = close.lock();
             if (!b) return;
             b->set_visible(true);
             b->set_scale(0);
             engine::runtime::current().tweens().to(b, seconds, {{"scale", 1}}, {.easing = engine::ease::elastic_out});
         }});
}

void slide_out(engine::node& panel, const std::shared_ptr<engine::node>& bot_close, float to_y, float seconds) {
    bot_close->set_visible(false);
    std::weak_ptr<engine::node> weak = panel.shared_from_this();
    engine::runtime::current().tweens().to(panel.shared_from_this(), seconds, {{"y", to_y}},
                                           {.easing = engine::ease::expo_out, .on_complete = [weak] {
                                                // Hidden only on arrival, so the whole exit can be
                                                // seen.
                                                if (auto self = weak.lock()) self->set_visible(false);
                                            }});
}

}  // namespace zamp_slide

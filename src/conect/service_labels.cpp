/*
 * Builds the parts of the service boxes as functions that the overlay calls later, so fonts and
 * textures are looked up at each call and not when the look is made. Each part has an answer for
 * assets that are not there: a plain white card of the same size, or null for a label or button.
 */
#include "conect/service_labels.hpp"

#include <cmath>

#include "engine/display/image.hpp"
#include "engine/display/text_field.hpp"
#include "engine/runtime.hpp"

namespace {

// One unwrapped line in the font of that name, scaled from its native size to the one asked for.
engine::node_ptr line_in(const std::string& font, int native, const std::string& text, float size, std::uint32_t rgb) {
    auto field = engine::make<engine::text_field>(engine::runtime::assets().get_font(font));
    field->set_box({0, 0, 0, 0});  // one line, unwrapped and unclipped
    field->set_color(rgb);
    field->set_text(text);
    // Asking for size 36 from a font of native size 40 gives a scale of 0.9.
    field->set_scale(size / static_cast<float>(native));
    return field;
}

// A picture of the packaged texture, or null while it is not there.
std::shared_ptr<engine::image> picture(const char* name) {
    if (!engine::runtime::assets().has_texture(name)) return nullptr;
    return engine::make<engine::image>(engine::runtime::assets().get_texture(name));
}

}  // namespace

engine::service_overlay::label_maker service_labels() {
    return [](const std::string& text, float size, std::uint32_t rgb) -> engine::node_ptr {
        static constexpr int sizes[] = {25, 30, 40, 50};
        auto& assets = engine::runtime::assets();
        // Zero means that no font has been found yet. The strict comparison below keeps the
        // earlier size on a tie: 35 lies as far from 30 as from 40, and 30 wins when both are
        // loaded.
        int best = 0;
        for (int s : sizes)
            if (assets.has_font("myriad_" + std::to_string(s)) &&
                (best == 0 || std::fabs(static_cast<float>(s) - size) < std::fabs(static_cast<float>(best) - size)))
                best = s;
        if (best == 0) return nullptr;
        return line_in("myriad_" + std::to_string(best), best, text, size, rgb);
    };
}

engine::service_overlay::look service_look() {
    engine::service_overlay::look l;
    l.title_rgb = service_title_rgb;
    l.text_rgb = service_text_rgb;
    l.title_size = 56;
    l.line_size = 30;
    l.card = [](float w, float h) -> engine::node_ptr {
        auto card = picture("service_box_bg");
        if (!card) return engine::make<engine::quad>(w, h, 0xFFFFFF);
        card->set_width(w);
        card->set_height(h);
        return card;
    };
    l.title_labels = [](const std::string& text, float size, std::uint32_t rgb) -> engine::node_ptr {
        if (!engine::runtime::assets().has_font("soopa_90")) return nullptr;
        return line_in("soopa_90", 90, text, size, rgb);
    };
    // The label maker is captured by value, so the button function owns its copy and can outlive
    // this call.
    l.button = [labels = service_labels()](const std::string& word) -> engine::node_ptr {
        auto face = picture("bot_box");
        if (!face) return nullptr;  // the plain bar
        auto button = engine::make<engine::node>();
        button->add_child(face);
        if (auto label = labels(word, 36, service_button_rgb)) {
            // The word lies over the face, so it is kept from taking touches itself.
            label->set_touchable(false);
            // Centred across, but over a height 6 units short, which lifts the word by 3: a face
            // 80 high with a word 30 high puts it at 22 instead of 25.
            label->set_position((face->width() - label->width()) / 2, (face->height() - 6 - label->height()) / 2);
            button->add_child(label);
        }
        return button;
    };
    return l;
}

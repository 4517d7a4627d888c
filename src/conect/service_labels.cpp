#include "conect/service_labels.hpp"

#include <cmath>

#include "Root_app.hpp"
#include "engine/display/text_field.hpp"

engine::service_overlay::label_maker service_labels() {
    return [](const std::string& text, float size, std::uint32_t rgb) -> engine::node_ptr {
        static constexpr int sizes[] = {25, 30, 40, 50};
        auto& assets = Root_app::assets();
        int best = 0;
        for (int s : sizes)
            if (assets.has_font("myriad_" + std::to_string(s)) &&
                (best == 0 || std::fabs(static_cast<float>(s) - size) < std::fabs(static_cast<float>(best) - size)))
                best = s;
        if (best == 0) return nullptr;
        auto field = engine::make<engine::text_field>(assets.get_font("myriad_" + std::to_string(best)));
        field->set_box({0, 0, 0, 0});  // one line, unwrapped and unclipped
        field->set_color(rgb);
        field->set_text(text);
        field->set_scale(size / static_cast<float>(best));
        return field;
    };
}

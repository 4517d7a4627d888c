/*
 * Makes the title and body labels of a panel and sets panels at mid-screen. Both builders add the
 * label to the panel, apply a text preset, then the colour and the text, and return the label so
 * the caller can change it later.
 */
#include "display/alertas/alert_panel_texts.hpp"

#include "Main_ids.hpp"
#include "events/GlobalObjects.hpp"

std::shared_ptr<mc_texto_soopa_90> add_alert_title(engine::node& panel, float x, float y, std::string_view text) {
    auto t = engine::make<mc_texto_soopa_90>(x, y);
    panel.add_child(t);
    t->set_txt_hud_score();
    t->set_color(0x2FC5DE);
    t->set_texto(text);
    return t;
}

std::shared_ptr<mc_texto_myriad_50> add_alert_body(engine::node& panel, float x, float y, std::string_view text) {
    auto t = engine::make<mc_texto_myriad_50>(x, y);
    panel.add_child(t);
    // Runs before set_box, or the preset's own box would replace the wider one.
    t->set_txt_init_info();
    // The card is wider than the preset's box: one line for "Unlock Time Mode:".
    t->txt_campo->set_box({-260.0f, -150.0f, 520.0f, 300.0f});
    t->set_color(0x84C64D);
    t->set_texto(text);
    return t;
}

void centre_alert_panel(engine::node& panel) {
    const auto& d = GlobalObjects::datos;
    // With neither size in the bag the fallbacks give (327, 581.5).
    panel.set_position(static_cast<float>(d.get_real(Main_keys::screenWidth, 654)) / 2,
                       static_cast<float>(d.get_real(Main_keys::screenHeight, 1163)) / 2);
}

/*
 * Draws a translucent white card with the module's name on it, sized from the stored screen
 * measures.
 */
#include "screens/placeholder_module.hpp"

#include "Main_ids.hpp"
#include "display/textos/mc_texto_myriad_50.hpp"
#include "engine/display/image.hpp"
#include "events/GlobalObjects.hpp"

void placeholder_module::on_added_to_stage() {
    const auto w = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenWidth, 654));
    const auto h = static_cast<float>(GlobalObjects::datos.get_int(Main_keys::screenHeight, 1163));
    auto card = engine::make<engine::quad>(w * 0.8f, h * 0.3f, 0xFFFFFF);
    // The card is centred on the label's point: 0.1 + 0.8 / 2 and 0.35 + 0.3 / 2 both give 0.5.
    card->set_position(w * 0.1f, h * 0.35f);
    card->set_alpha(0.9f);
    add_child(card);
    auto label = std::make_shared<mc_texto_myriad_50>(w / 2, h / 2);
    add_child(label);
    label->set_txt_total();
    label->set_color(0x2FC5DE);
    label->set_texto(module_name());
}

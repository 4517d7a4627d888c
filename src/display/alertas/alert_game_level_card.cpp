/*
 * Builds the card's pictures and its two text fields once, then rewrites only the texts at each
 * opening. A panel calls build_card while joining the stage and fill from its own init, in that
 * order, because fill writes through the text pointers that build_card creates.
 */
#include "display/alertas/alert_game_level_card.hpp"

#include "display/mc_image.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/level_tables_keys.hpp"
#include "managers/manager_levels_ids.hpp"

void alert_game_level_card::build_card() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, -130.0f, "prompt_line", true));
    add_child(engine::make<mc_image>(0.0f, 70.0f, "prompt_line", true));
    add_child(engine::make<mc_image>(0.0f, -186.0f, "prompt_underline", true));
    txt_title = engine::make<mc_texto_soopa_90>(0.0f, -245.0f);
    txt_title->set_txt_hud_score();
    txt_title->set_color(0x2FC5DE);
    add_child(txt_title);
    txt_info = engine::make<mc_texto_myriad>(0.0f, -32.0f);
    txt_info->set_txt_init_info();
    add_child(txt_info);
}

void alert_game_level_card::fill(std::string_view title) {
    const auto& datos = GlobalObjects::datos;
    txt_title->set_texto(title);
    // The path is part of the key because level numbers repeat from path to path: path 2, level 7
    // asks for of("2", _txt_, "7").
    txt_info->set_texto(datos.get_text(level_tables_keys::of(datos.get(manager_levels_keys::current_path).as_text(),
                                                             level_tables_keys::_txt_,
                                                             datos.get(manager_levels_keys::current_level).as_text())));
}

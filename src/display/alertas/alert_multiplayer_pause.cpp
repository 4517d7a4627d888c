/*
 * Builds the pause panel's images, buttons and labels when it joins the stage, then fills in the
 * texts when init runs. That order matters, because init writes through label pointers that stay
 * null until the stage step has created them. The match's letter count and turn time are read from
 * the shared bag on each init, so the panel keeps no copy of them.
 */
#include "display/alertas/alert_multiplayer_pause.hpp"

#include "display/alertas/alert_multiplayer_pause_ids.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "display/alertas/challenge_rules_text.hpp"
#include "display/mc_image.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/match_keys.hpp"

void alert_multiplayer_pause::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, -130.0f, "prompt_line", true));
    add_child(engine::make<mc_image>(0.0f, 70.0f, "prompt_line", true));
    add_child(engine::make<mc_image>(0.0f, -186.0f, "prompt_underline", true));
    bot_delete = engine::make<mc_boton>(-170.0f, 200.0f, "bot_delete", alert_multiplayer_status_ids::delete_match);
    // Never offered during a turn: shown dimmed, as a disabled button, and deaf to touches.
    bot_delete->set_alpha(0.4f);
    // The alpha changes only the look; this is what keeps a tap from asking for delete_match.
    bot_delete->set_touchable(false);
    bot_play = engine::make<mc_boton>(0.0f, 200.0f, "bot_play", alert_multiplayer_pause_ids::resume_game);
    bot_resign = engine::make<mc_boton>(170.0f, 200.0f, "bot_resign", alert_multiplayer_pause_ids::resign_game);
    for (auto& b : {bot_delete, bot_play, bot_resign}) add_child(b);
    txt_title = engine::make<mc_texto_soopa_90>(0.0f, -245.0f);
    txt_title->set_txt_hud_score();
    txt_title->set_color(0x2FC5DE);
    add_child(txt_title);
    txt_info = engine::make<mc_texto_myriad>(0.0f, -30.0f);
    txt_info->set_txt_init_info();
    add_child(txt_info);
}

void alert_multiplayer_pause::init() {
    const auto& datos = GlobalObjects::datos;
    txt_title->set_texto("Paused");
    // With 5 letters and 60 seconds, the second line reads "5 letters in 60 sec."
    txt_info->set_texto(
        challenge_rules_text(datos.get_int(match_keys::challenge_letters), datos.get_int(match_keys::challenge_time)));
    // The rules keep their two lines: drawn smaller rather than broken onto a third.
    txt_info->fit_lines_to_box();
}

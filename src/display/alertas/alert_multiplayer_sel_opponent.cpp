/*
 * Builds both ways to a known opponent, friends and login, and shows one of them according to the
 * login flag in the shared bag. init() decides at each opening, and an event from the connector
 * can switch to the friends button while the panel is open.
 */
#include "display/alertas/alert_multiplayer_sel_opponent.hpp"

#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_facebook_ids.hpp"
#include "display/mc_image.hpp"
#include "events/GlobalObjects.hpp"
#include "events/listen.hpp"
#include "screens/zamp_challenges_ids.hpp"
#include "screens/zamp_home_ids.hpp"

void alert_multiplayer_sel_opponent::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, -186.0f, "prompt_underline", true));
    bot_close = engine::make<mc_boton>(270.0f, -325.0f, "bot_close", app_stage_wendrake_ids::open_challenges);
    bot_random = engine::make<mc_boton>(0.0f, 0.0f, "bot_random", zamp_challenges_ids::bot_random);
    bot_friends = engine::make<mc_boton>(0.0f, 150.0f, "bot_friends", app_stage_wendrake_ids::open_friends);
    bot_connect_facebook = engine::make<mc_boton>(0.0f, 265.0f, "bot_connect_facebook", zamp_home_ids::bot_facebook);
    for (auto& b : {bot_close, bot_random, bot_friends, bot_connect_facebook}) add_child(b);
    txt_title = engine::make<mc_texto_soopa_90>(0.0f, -245.0f);
    txt_title->set_txt_hud_score();
    txt_title->set_color(0x2FC5DE);
    add_child(txt_title);
    txt_info = engine::make<mc_texto_myriad>(0.0f, -125.0f);
    txt_info->set_txt_init_info();
    add_child(txt_info);

    // The cast of shared_from_this() requires the panel to be owned by a shared_ptr. Other screen
    // changes arrive here as well and are passed over.
    events::listen(ProjectEvent::CHANGE_SCREEN,
                   std::static_pointer_cast<alert_multiplayer_sel_opponent>(shared_from_this()),
                   [](alert_multiplayer_sel_opponent& panel, const ProjectEvent& e) {
                       if (e.id_text() == mc_app42_ids::hide_bot_facebook) panel.hide_bot_facebook();
                   });
}

void alert_multiplayer_sel_opponent::init() {
    // Both start hidden, so a choice left by an earlier opening cannot remain beside the new one.
    bot_connect_facebook->set_visible(false);
    bot_friends->set_visible(false);
    txt_title->set_texto("Challenge!");
    txt_info->set_texto("Find match with:");
    if (!GlobalObjects::datos.get(mc_facebook_keys::connect_facebook).truthy())
        bot_connect_facebook->set_visible(true);
    else
        bot_friends->set_visible(true);
}

// Ends in the same state as the logged-in branch of init(), without reading the flag. Calling it
// again changes nothing.
void alert_multiplayer_sel_opponent::hide_bot_facebook() {
    bot_connect_facebook->set_visible(false);
    bot_friends->set_visible(true);
}

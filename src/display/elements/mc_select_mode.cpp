/*
 * Offers relaxed or timed play on a card that springs open over a dark curtain. Everything is
 * built once, when the node joins the stage, and init then opens the card; later calls to init
 * reopen it with the lock state read afresh.
 */
#include "display/elements/mc_select_mode.hpp"

#include "Main_ids.hpp"
#include "display/shown_on_stage.hpp"
#include "engine/runtime.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_coins_ids.hpp"
#include "screens/zamp_home_ids.hpp"

mc_select_mode::mc_select_mode(float x, float y) {
    set_position(x, y);
}

void mc_select_mode::on_added_to_stage() {
    const auto& d = GlobalObjects::datos;
    const auto sw = static_cast<float>(d.get_real(Main_keys::screenWidth, 654));
    const auto sh = static_cast<float>(d.get_real(Main_keys::screenHeight, 1163));
    // The curtain takes every touch that misses the card's buttons.
    curtain = engine::make<engine::quad>(sw, sh, 0x000000);
    // Covers the stage only if this node sits at its centre: at 654 by 1163 the corner goes to
    // (-327, -581.5).
    curtain->set_position(-sw / 2, -sh / 2);
    curtain->set_alpha(0.6f);
    add_child(curtain);
    holder = engine::make<engine::node>();
    // The curtain stays outside the holder, so it keeps full size while the card scales.
    add_child(holder);
    dots = engine::make<mc_image>(0.0f, 0.0f, "select_mode_dots", true);
    holder->add_child(dots);
    holder->add_child(engine::make<mc_image>(0.0f, 0.0f, "select_mode_bg", true));
    bot_relaxed = engine::make<mc_boton>(0.0f, -20.0f, "bot_relaxed", zamp_home_ids::relaxed_mode);
    bot_timed = engine::make<mc_boton>(0.0f, 100.0f, "bot_timed", zamp_home_ids::timed_mode);
    // Shares its place with bot_timed; init shows exactly one of the two.
    bot_timed_locked = engine::make<mc_boton>(0.0f, 100.0f, "bot_timed_locked", zamp_home_ids::timed_locked);
    holder->add_child(bot_relaxed);
    holder->add_child(bot_timed);
    holder->add_child(bot_timed_locked);
    std::weak_ptr<node> self = shared_from_this();
    engine::runtime::current().add_frame_listener([this, self](float) {
        if (!self.expired() && shown_on_stage(*this)) dots->set_rotation(dots->rotation() + 0.002);
    });
    // Must come last, as it uses the holder and both timed buttons.
    init();
}

void mc_select_mode::init() {
    // Before the stage there is nothing to open; joining it calls init anyway.
    if (!holder) return;
    set_visible(true);
    const bool locked = GlobalObjects::datos.get_bool(manager_coins_keys::timemode_locked);
    bot_timed_locked->set_visible(locked);
    bot_timed->set_visible(!locked);
    // Back to nothing first, so that a reopened card springs out again.
    holder->set_scale(0);
    engine::runtime::current().tweens().to(holder, 1.0f, {{"scale", 1.0f}}, {.easing = engine::ease::elastic_out});
}

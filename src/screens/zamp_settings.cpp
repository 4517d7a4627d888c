/*
 * Builds the settings panel and slides it in and out by tweening its y between 0 and the screen
 * height, which is just below the visible area. bot_close doubles as the sign that the panel has
 * been built: init and close_settings test it before they animate. Each slide ends in a callback
 * that finishes the change, showing the close button after the entrance or hiding the panel after
 * the exit.
 */
#include "screens/zamp_settings.hpp"

#include "Main_ids.hpp"
#include "app_stage_wendrake_ids.hpp"
#include "conect/mc_apprate_ids.hpp"
#include "engine/runtime.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/manager_sound_ids.hpp"

namespace {
float screen_height() {
    return static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenHeight, 1163));
}
}  // namespace

void zamp_settings::on_added_to_stage() {
    const auto sw = static_cast<float>(GlobalObjects::datos.get_real(Main_keys::screenWidth, 654));
    const float sh = screen_height();
    // Starts 5 units outside the corner and is 10 larger than the screen, so it overlaps each edge
    // by 5: a width of 654 covers -5 to 659.
    auto bg = engine::make<mc_image>(-5.0f, -5.0f, "fin_alert_bg", false);
    bg->Imagen->set_color(0x20B6CF);
    bg->set_width(sw + 10);
    bg->set_height(sh + 10);
    add_child(bg);
    auto title_bar = engine::make<mc_image>(-2.0f, -5.0f, "title_bg", false);
    title_bar->set_width(sw + 4);
    add_child(title_bar);
    add_child(engine::make<mc_image>(sw / 2, 100.0f, "txt_settings", true));
    sound_switch = engine::make<mc_boton_sound>(static_cast<int>(sw / 2), 300);
    add_child(sound_switch);
    sound_switch->init_sound();
    bot_help = engine::make<mc_boton>(sw / 2, 500.0f, "bot_help", app_stage_wendrake_ids::open_tutorial);
    bot_rate = engine::make<mc_boton>(sw / 2, 700.0f, "bot_rate", mc_apprate_ids::rate_app_game);
    bot_close = engine::make<mc_boton>(sw - 50, 50.0f, "bot_close", app_stage_wendrake_ids::close_settings);
    add_child(bot_help);
    add_child(bot_rate);
    add_child(bot_close);
}

void zamp_settings::init() {
    if (!bot_close) return;
    auto& tw = engine::runtime::current().tweens();
    set_visible(true);
    bot_close->set_visible(false);
    // The tween starts from the current y, so the panel is put below the screen first.
    set_y(screen_height());
    // The callback works through this, so it asks the weak pointer whether the panel still exists.
    std::weak_ptr<node> self = shared_from_this();
    tw.to(shared_from_this(), 0.6f, {{"y", 0.0f}}, {.easing = engine::ease::expo_out, .on_complete = [this, self] {
                                                        if (self.expired()) return;
                                                        bot_close->set_visible(true);
                                                        // Without the reset to 0 the button would already be
                                                        // at full size and there would be no pop.
                                                        bot_close->set_scale(0);
                                                        engine::runtime::current().tweens().to(
                                                            bot_close, 0.6f, {{"scale", 1.0f}},
                                                            {.easing = engine::ease::elastic_out});
                                                    }});
    EventCentral::getInstance().send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::intro);
}

void zamp_settings::close_settings() {
    if (!bot_close) {
        set_visible(false);
        return;
    }
    bot_close->set_visible(false);
    std::weak_ptr<node> self = shared_from_this();
    // The panel stays visible until the tween ends; hiding it now would hide the slide too.
    engine::runtime::current().tweens().to(shared_from_this(), 0.6f, {{"y", screen_height()}},
                                           {.easing = engine::ease::expo_out, .on_complete = [this, self] {
                                                if (!self.expired()) set_visible(false);
                                            }});
}

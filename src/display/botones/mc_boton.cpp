#include "display/botones/mc_boton.hpp"

#include "engine/ui/scroll_panel.hpp"
#include "events/EventCentral.hpp"
#include "managers/manager_sound_ids.hpp"

mc_boton::mc_boton(float x, float y, const std::string& texture, std::string link) : Link(std::move(link)) {
    set_position(x, y);
    Imagen = engine::make<mc_image>(0.0f, 0.0f, texture, true);
    add_child(Imagen);
    add_touch_listener([this](engine::touch_event& e) {
        // A finger lifted away from the button, or one that dragged the list the button lies in (a
        // swipe that began on it), presses nothing; a cancelled touch is no press at all.
        if (e.t.phase != engine::touch_phase::ended || !e.over(*this) || engine::scroll_panel::scrolls_under(*this))
            return;
        auto& bus = EventCentral::getInstance();
        bus.send(ProjectEvent::SOUNDS_ACTIONS, manager_sound_ids::click);
        // An empty link goes out too; nobody answers it, so only the click sounds.
        bus.send(ProjectEvent::CHANGE_SCREEN, Link);
    });
}

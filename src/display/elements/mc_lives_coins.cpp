#include "display/elements/mc_lives_coins.hpp"

#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

void mc_lives_coins::on_added_to_stage() {
    const auto w = static_cast<float>(GlobalObjects::datos.get_real("screenWidth"));
    icon_coins = engine::make<mc_image>(w - 30, 0.0f, "icon_coins", true);
    add_child(icon_coins);
    txt_coins = engine::make<mc_texto_myriad_50>(w - 60, 1.0f);
    txt_coins->set_txt_coins();
    add_child(txt_coins);
    std::weak_ptr<node> self = shared_from_this();
    EventCentral::getInstance().addEventListener(ProjectEvent::LIVES_EVENT, [this, self](const ProjectEvent& e) {
        if (self.expired() || e.id_text() != "update_coins") return;
        txt_coins->set_texto(std::to_string(GlobalObjects::datos.get_int("coins")));
    });
}

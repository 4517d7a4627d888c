#include "screens/zamp_challenges.hpp"

#include "conect/mc_app42_ids.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"

void zamp_challenges::init() {
    namespace keys = mc_app42_keys;
    const auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    if (datos.get_bool(keys::serverconect)) {
        bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_turnos);
        return;
    }
    bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::conect_App42,
             {{keys::key, datos.get_text(keys::key)},
              {keys::nombre, datos.get_text("username")},
              {keys::email, datos.get_text(keys::email)},
              {keys::foto, datos.get_text("photo")}});
}

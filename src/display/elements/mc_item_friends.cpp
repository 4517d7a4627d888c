/*
 * Builds one row of a list, fills it with a friend and turns a tap into the choice of that friend.
 * The row's pictures and texts are made when it joins the stage, so it must be added before
 * set_item is called. What set_item keeps is copied by a tap into the shared GlobalObjects::datos,
 * and EventCentral then announces the choice.
 */
#include "display/elements/mc_item_friends.hpp"

#include "conect/mc_app42_ids.hpp"
#include "conect/mc_flurry_ids.hpp"
#include "conect/social_profile.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "screens/zamp_friends_ids.hpp"

namespace {
constexpr float picture_x = -300, play_x = 255, name_x = -180;
constexpr float pressed_scale = 0.95f;
}  // namespace

mc_item_friends::mc_item_friends(float x, float y) {
    set_position(x, y);
}

void mc_item_friends::on_added_to_stage() {
    bg = engine::make<mc_image>(0.0f, 0.0f, "chall_line", true);
    bg->Imagen->set_color(row_tint);
    add_child(bg);
    // The picture's origin is its top-left corner: y = -100 / 2 = -50 centres it on the row, and
    // it spans x from -300 to -200.
    picture = std::make_shared<mc_player_levels>(picture_x, -static_cast<float>(mc_player_levels::size) / 2);
    picture->set_touchable(false);
    add_child(picture);
    play = engine::make<mc_image>(play_x, 0.0f, "chall_play", true);
    add_child(play);
    txt_name = engine::make<mc_texto_myriad_40>(name_x, 0.0f);
    txt_name->set_txt_item_challenge();
    txt_name->set_texto("");
    add_child(txt_name);
    add_touch_listener([this](engine::touch_event& e) { on_touch(e); });
}

void mc_item_friends::set_item(const std::string& id, const std::string& first_name, const std::string& picture_url) {
    id_ = id;
    // Names come from the social network: kept and shown cleaned and within the store's cap, and
    // drawn on the one line between the picture and the play arrow.
    first_name_ = social_profile::clean_name(first_name);
    picture_ = picture_url;
    txt_name->set_texto_fitted(first_name_);
    // An empty address starts no load, so a new row keeps the badge.
    picture->set_foto(picture_url);
}

void mc_item_friends::on_touch(engine::touch_event& e) {
    if (tap_.follow_pressed(e, *this, pressed_scale)) choose();
}

void mc_item_friends::choose() const {
    namespace keys = mc_app42_keys;
    auto& datos = GlobalObjects::datos;
    auto& bus = EventCentral::getInstance();
    // The friend is stored before the sends, so a listener finds the new values in place.
    datos.set(keys::match_friend_id, id_);
    datos.set(keys::match_friend_name, first_name_);
    datos.set(keys::match_friend_pic, picture_);
    bus.send(ProjectEvent::APP42_EVENTS, mc_app42_ids::cargar_oponente_amigo);
    bus.send(ProjectEvent::CHANGE_SCREEN, zamp_friends_ids::close_friends);
    bus.send(ProjectEvent::FLURRY, mc_flurry_ids::set_flurry, {{mc_flurry_fields::user_info, "MATCH_FRIEND"}});
}

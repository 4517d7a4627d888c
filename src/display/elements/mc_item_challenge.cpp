#include "display/elements/mc_item_challenge.hpp"

#include "conect/mc_app42_ids.hpp"
#include "conect/social_profile.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "managers/match_keys.hpp"
#include "menus/menu_challenges_ids.hpp"

namespace {

constexpr float row_half_width = 310;

// Two ids are the same player only when both are given: an unknown local player owns nothing,
// and a waiting match's empty `Turno` is nobody's turn.
bool same_player(const engine::value& a, const engine::value& b) {
    const std::string ta = a.as_text(), tb = b.as_text();
    return !ta.empty() && ta == tb;
}

std::string score_text(const char* verdict, std::int64_t own, std::int64_t opponent) {
    return std::string(verdict) + std::to_string(own) + "-" + std::to_string(opponent);
}

}  // namespace

mc_item_challenge::look mc_item_challenge::look_of(const engine::value& match, const engine::value& local_player_id) {
    namespace k = match_keys;
    // Whoever is not player 1 is taken for player 2. With 7 words for player 1 and 5 for player 2,
    // a local player 2 reads "You Lose  5-7": the own score comes first.
    const bool player_1 = same_player(local_player_id, match.field(k::player_1_id));
    const std::int64_t words_1 = match.field(k::player_1_words).as_int(0);
    const std::int64_t words_2 = match.field(k::player_2_words).as_int(0);
    const std::int64_t own = player_1 ? words_1 : words_2, opponent = player_1 ? words_2 : words_1;
    const engine::value winner = match.field(k::Ganador);
    look l;
    // Tested before the turn, so a finished match shows its result whatever `Turno` still holds.
    if (match.field(k::isMatchEnded).truthy()) {
        if (same_player(winner, local_player_id)) {
            l = {score_text("You Won  ", own, opponent), true, 0x0B60A8, false, true};
        } else if (winner.as_text() == cloud::tie) {
            l = {score_text("Tied  ", own, opponent), false, 0x4F5C61};
        } else {
            // Any winner that is neither the local player nor the tie mark ends up here.
            l = {score_text("You Lose  ", own, opponent), false, 0x4F5C61};
        }
    } else if (same_player(match.field(k::Turno), local_player_id)) {
        l = {"Your Turn", true, 0x27CFEA, true};
    } else {
        // A waiting match with an empty `Turno` also lands here, because an empty id matches
        // nobody.
        l = {"Their Turn", true, 0x0F98AF};
    }
    return l;
}

mc_item_challenge::mc_item_challenge(float x, float y) {
    set_position(x, y);
}

void mc_item_challenge::on_added_to_stage() {
    chall_line = engine::make<mc_image>(0.0f, 0.0f, "chall_line", true);
    add_child(chall_line);
    set_tint(tint_unset);
    chall_aro = engine::make<mc_image>(-240.0f, 0.0f, "chall_aro", true);
    add_child(chall_aro);
    icon_smile = engine::make<mc_image>(-240.0f, 0.0f, "chall_icon_smile", true);
    icon_sad = engine::make<mc_image>(-240.0f, 0.0f, "chall_icon_sad", true);
    icon_sad->set_visible(false);
    add_child(icon_smile);
    add_child(icon_sad);
    // The picture's origin is its top-left corner: centred where the ring stands.
    player = engine::make<mc_player_levels>(-240.0f - mc_player_levels::size / 2.0f, -mc_player_levels::size / 2.0f);
    // The ring and the face are this row's placeholder: they stay until a photo has arrived, so a
    // photo that never comes leaves the same face as a player who has none.
    player->set_placeholder(false);
    player->set_visible(false);
    std::weak_ptr<node> self = shared_from_this();
    player->on_picture([this, self] {
        if (!self.expired()) show_photo();
    });
    add_child(player);
    txt_name = engine::make<mc_texto_myriad_25>(-165.0f, -28.0f);
    txt_name->set_txt_item_challenge();
    txt_name->set_texto("");
    add_child(txt_name);
    txt_status = engine::make<mc_texto_myriad_40>(-165.0f, 16.0f);
    txt_status->set_txt_item_challenge();
    txt_status->set_texto("");
    add_child(txt_status);
    chall_play = engine::make<mc_image>(row_half_width - 60, 0.0f, "chall_play", true);
    add_child(chall_play);
    // A touch on any picture of the row bubbles up to the row.
    add_touch_listener([this](engine::touch_event& e) { on_touch(e); });
}

void mc_item_challenge::set_tint(std::uint32_t rgb) {
    // Recorded even when the band does not exist yet, so `tint()` answers before the row is on the
    // stage.
    tint_ = rgb;
    if (chall_line) chall_line->Imagen->set_color(rgb);
}

void mc_item_challenge::set_item(const engine::value& match) {
    namespace k = match_keys;
    match_ = match;
    const engine::value local = GlobalObjects::datos.get(mc_app42_keys::localPlayer_id);
    const bool player_1 = same_player(local, match.field(k::player_1_id));
    // The other player's alias is what their device wrote: shown cleaned, on one line of the row.
    txt_name->set_texto_fitted(
        social_profile::clean_name(match.field(player_1 ? k::player_2_alias : k::player_1_alias).as_text()));
    const look l = look_of(match, local);
    txt_status->set_texto(l.status);
    icon_smile->set_visible(l.smile);
    icon_sad->set_visible(!l.smile);
    chall_aro->set_visible(true);
    set_tint(l.tint);
    your_turn_ = l.your_turn;
    const std::string photo = match.field(player_1 ? k::player_2_photo : k::player_1_photo).as_text();
    player->set_foto(photo);
    if (player->has_picture()) show_photo();
}

void mc_item_challenge::show_photo() {
    player->set_visible(true);
    chall_aro->set_visible(false);
    icon_smile->set_visible(false);
    icon_sad->set_visible(false);
}

void mc_item_challenge::on_touch(engine::touch_event& e) {
    if (!tap_.follow_pressed(e, *this, 0.95f) || !active_) return;
    if (your_turn_) active_ = false;
    EventCentral::getInstance().send(ProjectEvent::APP42_EVENTS, mc_app42_ids::start_Match,
                                     {{mc_app42_keys::room, match_}});
}

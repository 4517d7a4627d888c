#include "display/alertas/alert_multiplayer_status.hpp"

#include <string>

#include "app_stage_wendrake_ids.hpp"
#include "cloud/cloud_model.hpp"
#include "conect/mc_app42_ids.hpp"
#include "conect/mc_chartboost_ids.hpp"
#include "display/alertas/alert_multiplayer_status_ids.hpp"
#include "display/alertas/panel_place.hpp"
#include "events/EventCentral.hpp"
#include "events/GlobalObjects.hpp"
#include "events/id_table.hpp"
#include "events/listen.hpp"
#include "managers/manager_multiplayer_ids.hpp"
#include "managers/match_keys.hpp"
#include "screens/zamp_game_single_ids.hpp"

namespace k = match_keys;
namespace ids = alert_multiplayer_status_ids;

namespace {

constexpr std::uint32_t title_colour = 0x2FC5DE;
constexpr float title_y = -245, underline_y = -186, info_y = -125, cards_x = 113, cards_y = 40;
// The close button stands inside the card's top right corner, beside the title: on the card's
// edge it would cover the board's opponent count under the top bar. The title keeps clear of it.
constexpr float buttons_y = 230, close_x = 250, close_y = -282, pair_x = 90, rematch_x = 125;
constexpr float close_half = 40, title_gap = 8, title_room = 2 * (close_x - close_half - title_gap);
// The two layouts: a match under way or over, and a new match with its rules.
constexpr float cards_y_played = -20, info_y_played = -150, cards_y_new = 30, info_y_new = -120;

engine::bag& datos() {
    return GlobalObjects::datos;
}
std::string text(const char* key) {
    return datos().get_text(key);
}

// Tells which seat the local player holds. The bag stores names and words by seat, so this decides
// which of them belong on the left card.
bool local_is_first() {
    return text(mc_app42_keys::localPlayer_id) == text(k::player_1_id);
}

// With 7 letters and 60 seconds it reads "Spell as many words with 7 letters in 60 sec.", broken
// after "with" and with both figures in green.
std::string rules_text() {
    const std::string green = "<font color=\"#84c64d\">";
    return "Spell as many words with \n" + green + datos().get(k::challenge_letters).as_text() + " letters </font>in " +
           green + datos().get(k::challenge_time).as_text() + " sec</font>.";
}

// A title wider than the room between the close button and its mirror is drawn smaller.
void show_title(mc_texto& title, const std::string& text) {
    title.set_texto(text);
    title.set_text_scale(1);
    const float w = title.unwrapped_width();
    if (w > title_room) title.set_text_scale(title_room / w);
}

// Every info text keeps the lines it is written in: a line wider than the box is drawn smaller,
// never broken, so that the text stays between the title's underline and the players (the
// rules would take three lines and reach up into the underline).
void show_info(mc_texto& info, const std::string& text) {
    info.set_texto(text);
    info.fit_lines_to_box();
}

// Takes an x because a button's place depends on its company: rematch stands at 90 beside delete
// but at 0 when alone.
void show_at(mc_boton& b, float x) {
    b.set_x(x);
    b.set_visible(true);
}

}  // namespace

alert_multiplayer_status::alert_multiplayer_status() {
    place_at_screen_centre(*this);
}

void alert_multiplayer_status::on_added_to_stage() {
    add_child(engine::make<mc_image>(0.0f, 0.0f, "prompts_bg", true));
    add_child(engine::make<mc_image>(0.0f, underline_y, "prompt_underline", true));

    txt_title = engine::make<mc_texto_soopa_90>(0.0f, title_y);
    txt_title->set_txt_hud_score();
    txt_title->set_color(title_colour);
    add_child(txt_title);

    txt_info = engine::make<mc_texto_myriad>(0.0f, info_y);
    txt_info->set_txt_init_info();
    add_child(txt_info);

    player_left = engine::make<mc_player>(-cards_x, cards_y);
    player_right = engine::make<mc_player>(cards_x, cards_y);
    add_child(player_left);
    add_child(player_right);

    bot_close = engine::make<mc_boton>(close_x, close_y, "bot_close", app_stage_wendrake_ids::open_challenges);
    bot_continue = engine::make<mc_boton>(0.0f, buttons_y, "bot_continue", app_stage_wendrake_ids::open_challenges);
    bot_play = engine::make<mc_boton>(0.0f, buttons_y, "bot_play_chall", zamp_game_single_ids::init_game);
    bot_delete = engine::make<mc_boton>(-rematch_x, buttons_y, "bot_delete", ids::delete_match);
    bot_rematch = engine::make<mc_boton>(rematch_x, buttons_y, "bot_reset_match", ids::rematch_game);
    for (const auto& b : {bot_close, bot_continue, bot_play, bot_delete, bot_rematch}) add_child(b);
    hide_buttons();
    events::listen(ProjectEvent::TURN_BASED, this, &alert_multiplayer_status::on_record);
}

void alert_multiplayer_status::on_record(const ProjectEvent& e) {
    namespace c = mc_app42_ids;
    const std::string record = e.param(mc_app42_keys::record).as_text();
    if (e.id_text() == c::match_record_asked) {
        // Asked for from inside this panel's `fin`: the record whose fate the panel waits for.
        if (asking_) record_ = record;
        return;
    }
    // Any other word on the record the panel waits for ends the wait.
    if (record.empty() || record != record_) return;
    record_.clear();
    // A kept record is on this device and goes to the store at a later load: the turn stands.
    auto stands = [](alert_multiplayer_status& panel, const ProjectEvent&) {
        if (auto result = std::move(panel.result_)) result();
    };
    static const events::id_table<alert_multiplayer_status> fates = {
        {c::match_record_refused, events::route<&alert_multiplayer_status::show_gone>},
        {c::match_record_stored, stands},
        {c::match_record_kept, stands},
    };
    events::dispatch(fates, *this, e);
    result_ = nullptr;
}

void alert_multiplayer_status::show_gone() {
    // The store refused the turn for good (most often: the other player deleted the match while
    // this turn ran). Nothing of it was stored, so no result is shown; the challenges list follows.
    player_left->init_smile();
    player_right->init_smile();
    show_info(*txt_info, "This match is no longer available");
    hide_buttons();
    bot_close->set_visible(false);
    bot_continue->set_visible(true);
    lay_out(cards_y_played, info_y_played);
}

void alert_multiplayer_status::ask_for_record(const char* id) {
    // The result shows once the store has confirmed the record; until then the info is blank.
    record_.clear();
    asking_ = true;
    EventCentral::getInstance().send(ProjectEvent::TURN_BASED, id);
    asking_ = false;
    if (record_.empty() && result_) {
        // No record went out (the connector refused it before asking): nothing was stored.
        result_ = nullptr;
        show_gone();
    }
}

void alert_multiplayer_status::lay_out(float cy, float iy) {
    player_left->set_y(cy);
    player_right->set_y(cy);
    txt_info->set_y(iy);
}

// The common starting point of init() and fin(): just the close button. Each case then adds its
// own buttons, so none remain from an earlier opening.
void alert_multiplayer_status::hide_buttons() {
    for (const auto& b : {bot_continue, bot_play, bot_delete, bot_rematch}) b->set_visible(false);
    bot_close->set_visible(true);
}

void alert_multiplayer_status::init() {
    // An answer to an earlier turn's record no longer changes what the panel shows.
    record_.clear();
    result_ = nullptr;
    const bool first = local_is_first();
    const std::string me = text(mc_app42_keys::localPlayer_id);
    player_left->init_smile();
    player_right->init_smile();
    show_title(*txt_title, "Challenge!");
    player_left->init("You");
    player_left->set_words(datos().get(first ? k::player_1_words : k::player_2_words));
    player_right->init(text(first ? k::player_2_alias : k::player_1_alias));
    player_right->set_words(datos().get(first ? k::player_2_words : k::player_1_words));
    hide_buttons();
    bot_rematch->set_x(rematch_x);

    const std::string winner = text(k::Ganador);
    if (datos().get_bool(k::isMatchEnded)) {
        if (winner == cloud::tie) {
            show_info(*txt_info, "TIE");
            player_left->init_sad();
            player_right->init_sad();
        } else if (winner == me) {
            show_info(*txt_info, "You Won!");
            player_right->init_sad();
        } else {
            show_info(*txt_info, "You Lose");
            player_left->init_sad();
        }
        show_at(*bot_delete, -pair_x);
        show_at(*bot_rematch, pair_x);
        lay_out(cards_y_played, info_y_played);
    } else if (datos().get_bool(k::isNewMatch)) {
        show_info(*txt_info, rules_text());
        player_left->set_words(engine::value(""));
        player_right->set_words(engine::value(""));
        show_at(*bot_play, 0);
        lay_out(cards_y_new, info_y_new);
    } else if (text(k::Turno) == me) {
        show_info(*txt_info, "Your Turn");
        show_at(*bot_play, 0);
        lay_out(cards_y_played, info_y_played);
    } else {
        show_info(*txt_info, "Opponent's Turn");
        show_at(*bot_delete, 0);
        lay_out(cards_y_played, info_y_played);
    }
}

void alert_multiplayer_status::fin() {
    auto& d = datos();
    auto& bus = EventCentral::getInstance();
    player_left->init_smile();
    player_right->init_smile();
    show_title(*txt_title, text(k::info_status_game));
    hide_buttons();
    d.set(k::show_ads_challenges, false);

    show_info(*txt_info, "");
    lay_out(cards_y_played, info_y_played);

    if (local_is_first()) {
        d.set(k::pushNot_mensaje, text(k::player_1_alias) + " has challenged you!");
        d.set(k::player_1_words, d.get_int(k::multiplayer_score));
        result_ = [this] { show_info(*txt_info, "Opponent's Turn"); };
        ask_for_record(manager_multiplayer_ids::advance);
        player_left->set_words(d.get(k::player_1_words));
        player_right->set_words(engine::value("0"));
        bot_continue->set_visible(true);
        bot_close->set_visible(false);
        d.set(k::show_ads_challenges, true);
        bus.send(ProjectEvent::SET_ADS, mc_chartboost_ids::ads_banner);
        return;
    }

    const std::int64_t mine = d.get_int(k::multiplayer_score), theirs = d.get_int(k::player_1_words);
    d.set(k::player_2_words, mine);
    const std::string winner = theirs > mine   ? text(k::player_1_id)
                               : mine > theirs ? text(k::player_2_id)
                                               : std::string(cloud::tie);
    d.set(k::Ganador, winner);
    player_left->init("You");
    player_left->set_words(engine::value(mine));
    player_right->init(text(k::player_1_alias));
    player_right->set_words(engine::value(theirs));
    if (winner == cloud::tie)
        d.set(k::pushNot_mensaje, text(k::player_2_alias) + " tied with you.");
    else if (winner == text(k::player_2_id))
        d.set(k::pushNot_mensaje, text(k::player_2_alias) + " has beaten you.");
    else
        d.set(k::pushNot_mensaje, "You Won!");
    // The win is counted once the store has the ended match (the connector does it).
    result_ = [this, winner, won = winner == text(k::player_2_id)] {
        if (winner == cloud::tie) {
            show_info(*txt_info, "TIED");
            player_left->init_sad();
            player_right->init_sad();
        } else if (won) {
            show_info(*txt_info, "You Won!");
            player_right->init_sad();
        } else {
            show_info(*txt_info, "You Lose");
            player_left->init_sad();
        }
        show_at(*bot_rematch, 0);
    };
    ask_for_record(manager_multiplayer_ids::end_match);
}

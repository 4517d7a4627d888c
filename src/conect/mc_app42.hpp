#pragma once
// The cloud connector: the only component that talks to the cloud store. It makes the player's
// user key, signs in once per run, keeps the player and level-progress documents, registers the
// device for push messages, and carries every match: the list, the random search and its claim,
// friend matches and rematches, the inserts, end writes and deletes, and the push that tells the
// other player. Every answer arrives on a later frame; its handlers turn it into bus events.
//
// Every record and call is made by the user the client acts as, and the records name that user:
// a social-network login (from the map or the challenges) moves the player to the new key in one
// switch, and until the switch is made, or where it cannot be, the old key stays the player's.
//
// The connector makes each call once; the cloud client alone tries a call again when the store
// cannot be reached. A match write goes under its idempotency key, so a retry that follows a
// write which did land (the client's own, or the outbox's below) gets that write's first answer
// and changes nothing. A failure the player is not shown says one line on stderr.
// An insert or end write is kept in the local store (its outbox) from the moment it is asked for
// until the store answers it, and goes again at each later list load and sign-in: a finished turn
// is never lost. Only the store's refusal of the write itself drops it; a store that cannot be
// reached, or gives no session, leaves it waiting. Its push message and its win wait for the
// store's confirmation and ride on the entry: the push goes under the write's key, and the win is
// counted in the same local commit that removes the entry, so each happens once.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cloud/cloud_setup.hpp"
#include "engine/display/node.hpp"
#include "engine/value.hpp"
#include "events/ProjectEvent.hpp"

class mc_app42 : public engine::node {
public:
    // The symbols of a user key: a to z, 1 to 9 (never 0) and A to Z.
    static constexpr std::string_view key_alphabet = "abcdefghijklmnopqrstuvwxyz123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr std::size_t key_length = 70;
    // Searches after refused claims.
    static constexpr int claim_searches = 3;
    // Waiting matches one search looks past when it cannot read them.
    static constexpr int unreadable_skips = 16;

    // A user key from the system's secure random source.
    static std::string make_user_key();

    // One match write and what follows its confirmation.
    struct match_write {
        // Making one may allocate (its document), so its making is not promised never to throw.
        match_write() noexcept(false) = default;
        bool insert = true;  // else an update of `match_id`
        bool claim = false;  // the claim of a random search: never kept, no push
        nlohmann::json doc;
        std::string match_id;
        std::string idempotency_key;
        std::string player;  // the user the write is made as
        std::string push_to, push_text;
        bool counts_win = false;
    };

    // The run's cloud store; it belongs to the executable, which closes it before the runtime.
    explicit mc_app42(std::weak_ptr<cloud::cloud_services> cloud = {}) : cloud_(std::move(cloud)) {}
    std::shared_ptr<cloud::cloud_services> cloud() const { return cloud_.lock(); }

    // Sends a match write (the bus ids "save_new_match" and "save_current_match" come here).
    void store_match(match_write w);
    // The creator of the last match this device claimed in this run.
    const std::string& user_temp() const { return user_temp_; }

    // What became of the match records asked for in this run (claims and the outbox's replays of
    // earlier runs aside): confirmed by the store, refused by it, or kept in the outbox for the
    // next sign-in because the store could not be reached. For a caller that waits on a turn.
    struct write_tally {
        int asked = 0, stored = 0, refused = 0, kept = 0;
    };
    const write_tally& writes() const { return writes_; }

protected:
    void on_added_to_stage() override;

private:
    void handle(const ProjectEvent& e);
    std::shared_ptr<mc_app42> self() { return std::static_pointer_cast<mc_app42>(shared_from_this()); }
    cloud::cloud_client* client() const;
    // A result handler that reaches this connector only while it exists.
    template <class Ok, class Fail>
    cloud::result_handler answer(Ok ok, Fail fail);
    // Answers `h` on a later frame with a failure, where the call cannot be made at all.
    void fail_later(const cloud::result_handler& h, cloud::failure_kind kind, const char* why);

    // identity, sign-in and push
    void create_new_player(const ProjectEvent& e);
    void conect_App42(const ProjectEvent& e);
    void crear_perfil_usuario(const ProjectEvent& e);
    void actualizar_usuario(const ProjectEvent& e);
    void crear_device_token(const ProjectEvent& e);
    void change_username_to_facebook(const ProjectEvent& e);
    void actualizar_player_level(const ProjectEvent& e);
    void crear_player_level(const ProjectEvent& e);
    void load_progress_friends(const ProjectEvent& e);
    void enviar_notificacion_level(const ProjectEvent& e);
    void write_progress();
    void progress_written();

    // The player's cloud identity: the client acts as the player's key, the one the records name,
    // or, where the social-network switch cannot be made, keeps acting as the old key.
    void sign_in(const std::string& key, const std::string& name, const std::string& email, const std::string& photo);
    void act_as(const std::string& user, const std::string& alias, const std::string& photo);
    void settle_identity();
    void identity_settled();
    void identity_step_done();
    void sign_in_quietly(const std::string& user);
    void write_player_document();
    void switch_identity();
    void switch_one_step_made();
    void switch_in_steps(cloud::cloud_client& c);
    void take_new_identity();
    void keep_old_identity(const cloud::cloud_error& e);

    // matches
    void cargar_turnos(const ProjectEvent& e);
    // `for_push`: a reload that a received message causes; those are coalesced.
    void load_list(bool close_alerts, bool for_push = false);
    void reload_for_push();
    void crear_turnos(const cloud::answer& a);
    void list_failed(const cloud::cloud_error& e);
    void cargar_random(const ProjectEvent& e);
    // `skipped`: the oldest waiting matches this search could not read and looks past.
    void search(std::int64_t skipped = 0);
    void found_open_match(const cloud::stored_document& d, std::int64_t skipped);
    void claimed(const match_write& w);
    void claim_failed(const cloud::cloud_error& e);
    void new_waiting_match();
    void cargar_oponente_amigo(const ProjectEvent& e);
    void start_Rematch(const ProjectEvent& e);
    void start_Match(const ProjectEvent& e);
    void save_new_match(const ProjectEvent& e);
    void save_current_match(const ProjectEvent& e);
    void delete_match(const ProjectEvent& e);
    void enviar_notificacion(const ProjectEvent& e);
    void attempt(const match_write& w);
    // The write's one call: an insert or an update of its match, under its idempotency key.
    static void send_write(cloud::cloud_client& c, const match_write& w, cloud::result_handler done);
    void write_failed(const match_write& w, const cloud::cloud_error& e);
    void written(const match_write& w);
    void count_win();
    // Tells the others what became of a record asked for in this run (`id` of the ids below).
    void tell_record(const char* id, const std::string& idempotency_key);
    void push(const std::string& to, const std::string& text, const std::string& idempotency_key = {});

    // the outbox in the local store
    void outbox_keep(const match_write& w);
    void outbox_drop(const std::string& idempotency_key);
    void send_outbox();
    // The outbox's writes made as `player` (none for "").
    std::vector<match_write> outbox_of_player(const std::string& player);
    // Settles the outbox's end writes whose match a list shows as they made it.
    void settle_listed(const std::vector<cloud::stored_document>& listed);
    // At the social-network switch: the old key's waiting writes go under the old key first, and
    // what is still waiting once the switch is made moves to the new key.
    void outbox_send_before_switch(std::function<void(mc_app42&)> then);
    void outbox_move(const std::string& from, const std::string& to);
    // Every full-screen switch away from the challenges: a search, claim or list asked for
    // before it is stale when its answer comes.
    void screen_changed(const ProjectEvent& e);
    bool still_on_search() const { return search_visit_ == visit_; }

    std::weak_ptr<cloud::cloud_services> cloud_;
    std::string user_temp_;
    int searches_ = 0;
    // Counts the times the player left the challenges; the count when the search began.
    std::uint64_t visit_ = 0, search_visit_ = 0;
    // Writes whose win has been counted in this run: a replayed write counts once.
    std::set<std::string> counted_;
    // The idempotency keys of the records asked for in this run, until the store settles them.
    std::set<std::string> asked_;
    // The records on their way to the store now, so that a later load does not send them again.
    std::set<std::string> in_flight_;
    write_tally writes_;
    bool progress_in_flight_ = false, progress_again_ = false;
    // A list load caused by messages is out; more messages came while it was.
    bool push_reload_in_flight_ = false, push_reload_again_ = false;
    // The user the client acts as in this run ("" before any sign-in), and what waits for the
    // identity to settle while a sign-in or a switch is on its way.
    std::string acting_;
    bool identity_busy_ = false;
    bool close_when_settled_ = false, progress_when_settled_ = false, connect_when_settled_ = false;
};

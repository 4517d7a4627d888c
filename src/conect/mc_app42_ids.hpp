#pragma once
// The cloud connector's ids on "ProjectEvent.APP42_EVENTS", and those it sends that no other
// component owns yet.
namespace mc_app42_ids {
inline constexpr const char* actualizar_player_level = "actualizar_player_level";
inline constexpr const char* actualizar_usuario = "actualizar_usuario";
inline constexpr const char* cargar_oponente_amigo = "cargar_oponente_amigo";
inline constexpr const char* cargar_random = "cargar_random";
inline constexpr const char* cargar_turnos = "cargar_turnos";
inline constexpr const char* change_username_to_facebook = "change_username_to_facebook";
inline constexpr const char* conect_App42 = "conect_App42";
inline constexpr const char* create_new_player = "create_new_player";
inline constexpr const char* crear_device_token = "crear_device_token";
inline constexpr const char* crear_perfil_usuario = "crear_perfil_usuario";
inline constexpr const char* crear_player_level = "crear_player_level";
inline constexpr const char* crear_turnos = "crear_turnos";
inline constexpr const char* delete_match = "delete_match";
inline constexpr const char* enviar_notificacion = "enviar_notificacion";
inline constexpr const char* enviar_notificacion_level = "enviar_notificacion_level";
inline constexpr const char* hide_bot_facebook = "hide_bot_facebook";
inline constexpr const char* load_progress_friends = "load_progress_friends";
// On "ProjectEvent.TURN_BASED", with `record` (the record's idempotency key): a match record of
// this run was asked for; confirmed by the store; refused by it for good; kept for a later try.
inline constexpr const char* match_record_asked = "match_record_asked";
inline constexpr const char* match_record_kept = "match_record_kept";
inline constexpr const char* match_record_refused = "match_record_refused";
inline constexpr const char* match_record_stored = "match_record_stored";
inline constexpr const char* save_cloud_outbox = "save_cloud_outbox";
inline constexpr const char* save_current_match = "save_current_match";
inline constexpr const char* save_new_match = "save_new_match";
inline constexpr const char* set_friends_progress = "set_friends_progress";
inline constexpr const char* set_loader = "set_loader";
inline constexpr const char* sin_turnos = "sin_turnos";
inline constexpr const char* start_Match = "start_Match";
inline constexpr const char* start_Rematch = "start_Rematch";
inline constexpr const char* turnos = "turnos";
inline constexpr const char* turnos_fallidos = "turnos_fallidos";
inline constexpr const char* update_wins = "update_wins";
}  // namespace mc_app42_ids

// The bag keys it owns or reads, and the fields of its events.
namespace mc_app42_keys {
// text, stored: the outbox, the match writes still waiting for the store's answer, as a JSON array
inline constexpr const char* cloud_outbox = "cloud_outbox";
// event field: the list of the player's friends, for their progress
inline constexpr const char* datos = "datos";
// text: the name of the cloud store's database
inline constexpr const char* dbName = "dbName";
// text: the last push token the push service gave in this run
inline constexpr const char* device_token = "device_token";
// text, stored: the player's e-mail address; also the event field of a sign-in
inline constexpr const char* email = "email";
// event field: the picture address of a sign-in or an opponent
inline constexpr const char* foto = "foto";
// text: the user key of the friend just passed on the map
inline constexpr const char* friend_to_send_notification = "friend_to_send_notification";
// text, stored: the player's user key; also the event field of a sign-in
inline constexpr const char* key = "key";
// text: the display name of the player signed in to the cloud in this run
inline constexpr const char* localPlayer_alias = "localPlayer_alias";
// text: the user key of the player signed in to the cloud in this run; every match uses it
inline constexpr const char* localPlayer_id = "localPlayer_id";
// text: the picture address of the player signed in to the cloud in this run
inline constexpr const char* localPlayer_photo = "localPlayer_photo";
// text: the social-network id of the friend picked for a new match
inline constexpr const char* match_friend_id = "match_friend_id";
// text: the first name of the friend picked for a new match
inline constexpr const char* match_friend_name = "match_friend_name";
// text: the picture address of the friend picked for a new match
inline constexpr const char* match_friend_pic = "match_friend_pic";
// event field: the display name of a sign-in or an opponent
inline constexpr const char* nombre = "nombre";
// text: the user key before the social-network sign-in replaced it
inline constexpr const char* old_key = "old_key";
// event field: the friends' level progress documents, a list
inline constexpr const char* progress = "progress";
// event field: the idempotency key of the match write just confirmed
inline constexpr const char* record = "record";
// event field: the listed match a tap opens
inline constexpr const char* room = "room";
// boolean: the cloud sign-in of this run has been made
inline constexpr const char* serverconect = "serverconect";
// event field: the loaded matches of the challenges list, each with its `id`
inline constexpr const char* turnos = "turnos";
}  // namespace mc_app42_keys

// The fields of a match write waiting in `cloud_outbox`: stored, so they never change.
namespace mc_app42_outbox_fields {
// Saved with the write because the win is counted only after the store confirms it, which may
// happen in a later run.
inline constexpr const char* counts_win = "counts_win";
inline constexpr const char* doc = "doc";
// True for a new record, false for an update of `match_id`. There is no field for `claim`, as
// claims are never kept.
inline constexpr const char* insert = "insert";
inline constexpr const char* match_id = "match_id";
inline constexpr const char* player = "player";
inline constexpr const char* push_text = "push_text";
inline constexpr const char* push_to = "push_to";
}  // namespace mc_app42_outbox_fields

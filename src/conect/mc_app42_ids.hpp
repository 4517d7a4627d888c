#pragma once
// Ids of the cloud connector on "ProjectEvent.APP42_EVENTS".
namespace mc_app42_ids {
inline constexpr const char* cargar_oponente_amigo = "cargar_oponente_amigo";
inline constexpr const char* change_username_to_facebook = "change_username_to_facebook";
inline constexpr const char* load_progress_friends = "load_progress_friends";
}  // namespace mc_app42_ids

#pragma once
// The ids mc_aro answers on "ProjectEvent.SELECT_FICHA": a ring of the answer row.
namespace mc_aro_ids {
inline constexpr const char* set_aro_letter = "set_aro_letter";
}  // namespace mc_aro_ids

#pragma once
// The id a picked ball sends on "ProjectEvent.EXPLODE_FICHA"; mc_sel_ficha hears any id there.
namespace mc_sel_ficha_ids {
inline constexpr const char* explode = "explode";
}  // namespace mc_sel_ficha_ids

#pragma once
// The ids manager_achieves answers on "ProjectEvent.CHANGE_SCREEN": the achievements' check.
namespace manager_achieves_ids {
inline constexpr const char* set_achieves = "set_achieves";
}  // namespace manager_achieves_ids

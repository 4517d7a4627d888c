#pragma once
// The ids manager_dailytime answers on "ProjectEvent.TIME_DAILY_EVENT": the daily prize's clock.
namespace manager_dailytime_ids {
inline constexpr const char* check_time_daily = "check_time_daily";
}  // namespace manager_dailytime_ids

// The bag keys manager_dailytime keeps.
namespace manager_dailytime_keys {
// real: milliseconds from `time_save_lives` to now, set by the daily timer
inline constexpr const char* time_trans = "time_trans";
}  // namespace manager_dailytime_keys

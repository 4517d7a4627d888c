#pragma once
// The ids mc_chartboost answers on "ProjectEvent.SET_ADS" and "ProjectEvent.CHANGE_SCREEN": the ads service.
namespace mc_chartboost_ids {
inline constexpr const char* ads_banner = "ads_banner";
inline constexpr const char* showMoreApp = "showMoreApp";
}  // namespace mc_chartboost_ids

// The bag keys mc_chartboost reads: whether ads are shown at all.
namespace mc_chartboost_keys {
// boolean, loaded from the store and never saved: interstitial ads are allowed
inline constexpr const char* show_ads = "show_ads";
}  // namespace mc_chartboost_keys

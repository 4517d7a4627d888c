/*
 * Turns fetch and show calls into ad notices, backed by one picture loaded from disk. A fetch gets
 * the picture, then sets a ready flag and notifies the listener from a deferred call; a show does
 * nothing until its flag is set, and clears it. Deferred and closing callbacks hold the object
 * weakly, so it must be owned by a shared_ptr for them to reach the listener.
 */
#include "engine/services/house_ads.hpp"

namespace engine {

house_ads::house_ads(std::string picture_path, texture_factory* textures, defer_fn defer,
                     std::shared_ptr<service_overlay> overlay)
    : picture_path_(std::move(picture_path)),
      textures_(textures),
      defer_(std::move(defer)),
      overlay_(std::move(overlay)) {}

// The listener is not owned and must stay alive while notices can arrive.
void house_ads::start(const std::string&, const std::string&, ad_listener* listener) {
    started_ = true;
    listener_ = listener;
}

// A failed load is remembered too, so later fetches fail without touching the disk again.
std::shared_ptr<const texture> house_ads::picture() {
    if (!picture_tried_) {
        picture_tried_ = true;
        // The factory says on stderr why a picture could not be read.
        if (!picture_path_.empty() && textures_) picture_ = textures_->load_file("house_ad", picture_path_);
    }
    return picture_;
}

void house_ads::notify(ad_notice n, const std::string& location) {
    if (listener_) listener_->ad_notified(n, location);
}

void house_ads::fetch(bool& ready, ad_notice cached, ad_notice failed, const std::string& location) {
    if (!started_ || !defer_) return;
    const bool have = picture() != nullptr;
    std::weak_ptr<house_ads> self = weak_from_this();
    // The flag is a member of this object, so the pointer is used only after the lock below has
    // shown the object alive.
    bool* flag = &ready;
    defer_([self, flag, have, cached, failed, location] {
        auto me = self.lock();
        if (!me) return;
        if (have) *flag = true;
        me->notify(have ? cached : failed, location);
    });
}

void house_ads::cache_interstitial(const std::string& location) {
    fetch(interstitial_ready_, ad_notice::interstitial_cached, ad_notice::interstitial_failed, location);
}

void house_ads::cache_more_apps(const std::string& location) {
    fetch(more_apps_ready_, ad_notice::more_apps_cached, ad_notice::more_apps_failed, location);
}

void house_ads::present(ad_notice shown, ad_notice closed, const std::string& location) {
    std::weak_ptr<house_ads> self = weak_from_this();
    if (overlay_)
        overlay_->show_picture(picture(), [self, closed, location] {
            if (auto me = self.lock()) me->notify(closed, location);
        });
    notify(shown, location);
}

void house_ads::show_interstitial(const std::string& location) {
    if (!interstitial_ready_) return;
    interstitial_ready_ = false;  // one fetch, one showing
    present(ad_notice::interstitial_shown, ad_notice::interstitial_closed, location);
}

void house_ads::show_more_apps(const std::string& location) {
    if (!more_apps_ready_) return;
    // Asked before the flag is cleared, so a refusal leaves the fetched ad ready for a later show.
    if (listener_ && !listener_->should_display_more_apps(location)) return;
    more_apps_ready_ = false;
    present(ad_notice::more_apps_shown, ad_notice::more_apps_closed, location);
}

}  // namespace engine

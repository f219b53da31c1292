/*
 * Compile-time text constants without behaviour, grouped by ad format, so that senders share one
 * spelling of each name. The text on the right is what a sender passes to the platform; the
 * identifier on the left exists only in C++.
 */
#pragma once
// The names of the analytics events that the ad handlers send, and of the user properties.

namespace Tovan::Firebase::Analytics {

// Changing a text starts a new series under the new name in the analytics data, while renaming an
// identifier affects only the code that uses it.
struct GACommonEvents {
    static constexpr const char* ad_appopen_impression = "ad_appopen_impression";
    static constexpr const char* ad_banner_impression = "ad_banner_impression";
    // Interstitial names follow the life of one ad: the call, the load result, the show result,
    // then click and impression. App-open, banner and mrec ads have an impression name only.
    static constexpr const char* ad_inter_call = "ad_inter_call";
    static constexpr const char* ad_inter_load_fail = "ad_inter_load_fail";
    static constexpr const char* ad_inter_load_success = "ad_inter_load_success";
    static constexpr const char* ad_inter_show_success = "ad_inter_show_success";
    static constexpr const char* ad_inter_show_fail = "ad_inter_show_fail";
    static constexpr const char* ad_inter_click = "ad_inter_click";
    static constexpr const char* ad_inter_impression = "ad_inter_impression";
    static constexpr const char* ad_mrec_impression = "ad_mrec_impression";
    static constexpr const char* ad_rewarded_call = "ad_rewarded_call";
    static constexpr const char* ad_rewarded_load_success = "ad_rewarded_load_success";
    static constexpr const char* ad_rewarded_load_fail = "ad_rewarded_load_fail";
    static constexpr const char* ad_rewarded_click = "ad_rewarded_click";
    static constexpr const char* ad_rewarded_show_success = "ad_rewarded_show_success";
    static constexpr const char* ad_rewarded_show_fail = "ad_rewarded_show_fail";
    // Rewarded ads have this extra step, which the interstitial group lacks.
    static constexpr const char* ad_rewarded_complete = "ad_rewarded_complete";
    static constexpr const char* ad_rewarded_impression = "ad_rewarded_impression";
    static constexpr const char* ad_native_load_success = "ad_native_load_success";
    static constexpr const char* ad_native_load_fail = "ad_native_load_fail";
    static constexpr const char* ad_native_click = "ad_native_complete";
    static constexpr const char* ad_native_impression = "ad_native_impression";
};

/// No code sets these yet.
struct GACommonProperties {
    // User properties travel as text: GAManager::SetUserProperty turns a count of 3 into "3" and a
    // bool into "True" or "False".
    static constexpr const char* user_level = "user_level";
    static constexpr const char* count_rewarded_ad_viewed = "count_rewarded_ad_viewed";
    static constexpr const char* user_sound_on = "user_sound_on";
};

}  // namespace Tovan::Firebase::Analytics

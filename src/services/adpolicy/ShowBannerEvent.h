#pragma once
// ShowBannerEvent: raised on the typed event bus when the ad layer hides the banner (false) and when it
// actually shows it (true).

struct ShowBannerEvent {
    bool active = false;

    /// The one instance, reused for every raise.
    static ShowBannerEvent e;
    /// Writes `active` into the instance and raises it on the current world's bus.
    static void ShowBanner(bool active);
};

inline ShowBannerEvent ShowBannerEvent::e;

#pragma once
// The two popups that answer a refused rewarded ad: no connection (open the Wi-Fi settings, then ask for
// the same ad again) and no video. A screen that answers the refusal itself wires them to its own
// fields; a scene whose screens don't gets the chooser with them, so that a refusal shows one popup.

#include "engine/core/Node.h"

class CheckingInternetManager;
class RetryInternet;

namespace scenes {

struct ConnectionPopups {
    RetryInternet& lostInternet;  // on the popup's root, which starts hidden
    eng::Node& noVideo;           // the popup's root, hidden
};

/// Both popups on `canvas`. The Wi-Fi button hides its popup before it retries: a retry that is
/// refused again brings the popup back.
ConnectionPopups BuildConnectionPopups(eng::Node& canvas);

/// A canvas above the scene's screens with both popups and the chooser that shows them.
CheckingInternetManager& BuildCheckingInternetManager(eng::Scene& scene);

}  // namespace scenes

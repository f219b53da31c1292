#pragma once
// What a screen answers when the ad layer refuses a rewarded ad ("OnRewardedAdNotAvailable"). The
// connection is checked afresh first, so that an online player is never told they are offline. Online,
// the no-video popup shows; offline, the no-connection popup shows, and its retry asks for a rewarded
// ad again with the refused request's success action, so the retried ad grants the same reward.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "foundation/messaging/Notification.h"

class RetryInternet;

/// `screen` owns the answer: gone before the check ends, it shows nothing.
void AnswerRewardedAdNotAvailable(eng::Component& screen, const Tovan::Utilities::Notification& message,
                                  eng::Ref<RetryInternet> lostInternet, eng::Ref<eng::Node> noVideo);

/// The popup chooser for scenes without a screen controller of their own for this.
class CheckingInternetManager : public eng::Component {
  public:
    eng::Ref<RetryInternet> lostInternet;
    eng::Ref<eng::Node> noVideo;

    CheckingInternetManager();
    void OnRewardedAdNotAvailable(const Tovan::Utilities::Notification& message);
    void ShowPopupNoVideo(bool isShow);

  protected:
    /// Registers on the ad hub each time; the hub keeps one registration.
    void OnEnable() override;
};

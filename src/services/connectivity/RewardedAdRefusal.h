#pragma once
// What a screen answers when the ad layer refuses a rewarded ad ("OnRewardedAdNotAvailable"), chosen by
// the last connectivity check (`InternetConnectionCheck::hasConnection`, checked when the service starts
// and each time the app comes back to the front, as from the Wi-Fi settings), so the popup shows in the
// frame the refusal arrives. Online, the no-video popup shows; offline, the no-connection popup shows,
// and its retry asks for a rewarded ad again with the refused request's success action, so the retried
// ad grants the same reward.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "foundation/messaging/Notification.h"

class RetryInternet;

enum class RefusalPopup { NoVideo, LostInternet };

/// Chooses the popup and logs the choice; for the no-connection popup, gives `lostInternet` (when there
/// is one) its retry action. The caller shows the popup.
RefusalPopup AnswerRewardedAdNotAvailable(const Tovan::Utilities::Notification& message,
                                          RetryInternet* lostInternet);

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

#pragma once
// RetryInternet: the no-connection popup. Its retry button opens the Wi-Fi settings and then runs the
// stored retry action, if any; its close button hides the popup.

#include <functional>

#include "engine/core/Component.h"

class RetryInternet : public eng::Component {
  public:
    std::function<void()> retryAction;

    void SetRetryAction(std::function<void()> action) { retryAction = std::move(action); }
    void OnClickRetryInternet();
    void OnClickClose();
};

#include "services/connectivity/RetryInternet.h"

#include "engine/core/Node.h"
#include "foundation/util/Utils.h"

void RetryInternet::OnClickRetryInternet() {
    Utils::OpenWiFiSettings(world());
    // A copy: the action may store another one.
    if (std::function<void()> action = retryAction) action();
}

void RetryInternet::OnClickClose() { node().SetActive(false); }
